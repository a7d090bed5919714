#include "layout/template_x_scale.h"

#include "platform/db/block_reference.h"

int getTemplateXScale(const AcDbObjectId& blockReferenceId, double& xScale) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, blockReferenceId, AcDb::kForRead) != Acad::eOk) return 0;
  xScale = ref->scaleFactors().sx;
  ref->close();
  return 1;
}
