#pragma once
// The walk shared by the viewport operations of a composed sheet: the viewports of a
// layout block on one layer, in block order.
#include <functional>

#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

class AcDbViewport;

// Opens the block for write and visits each viewport on the layer (name compared ignoring
// case) that is not erased, open for write; visit answers true to end the walk. Every
// entity is closed after its visit, the block at the end. false when the block does not open.
bool WalkViewportCandidates(const AcDbObjectId& blockId, const CString& layerName,
                            const std::function<bool(AcDbViewport*)>& visit);
