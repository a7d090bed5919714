#pragma once
#include "platform/db/error_status.h"
#include "platform/db/hatch_loop.h"
#include "platform/db/object_id.h"
#include "platform/db/plane_frame.h"

// Reads the boundary of a hatch loop from entities into loop (vertices, bulges and the ids
// as its sources), in the hatch's plane given by its axes: a single closed entity, or
// curves joined end to end. Each entity is opened for read and closed again. eInvalidInput when an id cannot be
// opened, names no boundary kind, is not parallel to the plane, or the curves do not close.
Acad::ErrorStatus tzBuildHatchLoop(const AcDbObjectIdArray& ids, const TzPlaneAxes& plane, TzHatchLoop& loop);
