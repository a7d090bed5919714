#pragma once
#include "platform/db/object_id.h"

// The x scale factor of a block reference (for the host, which places templates with it).
// 1 with the factor; 0, xScale untouched, when the id does not open or is no reference.
int getTemplateXScale(const AcDbObjectId& blockReferenceId, double& xScale);
