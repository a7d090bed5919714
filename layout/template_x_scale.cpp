/*
 * Reads one scale factor from a block reference that is open for read only during the call.
 */
#include "layout/template_x_scale.h"

#include "platform/db/block_reference.h"
#include "platform/db/object_pointer.h"

int getTemplateXScale(const AcDbObjectId& blockReferenceId, double& xScale) {
  AcDbObjectPointer<AcDbBlockReference> ref(blockReferenceId, AcDb::kForRead);
  if (ref.openStatus() != Acad::eOk) return 0;
  xScale = ref->scaleFactors().sx;
  return 1;
}
