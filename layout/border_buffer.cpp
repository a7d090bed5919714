/*
 * Widens a border polyline by a round trip through the WKB shape library: polyline to polygon,
 * polygon to buffered shape, shape back to a new polyline.
 */
#include "layout/border_buffer.h"

#include "platform/db/polyline.h"
#include "services/wkb_shape.h"

double BorderBufferDistance(const AcDbPolyline* border) {
  double width = 0;
  if (border == nullptr || border->getConstantWidth(width) != Acad::eOk) return 0;
  const double d = width * 0.5;
  // The comparison also turns a NaN width into 0. A width of 0.6 gives 0.3.
  return d > 0 ? d : 0;
}

AcDbPolyline* NewBufferedOutline(const AcDbPolyline* border, double distance) {
  unsigned char* polygon = nullptr;
  if (CreateWKBPolygonFromPolyLineExt(border, &polygon) == 0) return nullptr;
  char* buffered = nullptr;
  const int made = qnWKB_shape_generate_buffer(polygon, distance, &buffered, kBorderBufferTolerance);
  // Released before the result is tested, so a failed buffer does not leak it.
  qnWKB_shape_free(polygon);
  if (made == 0) return nullptr;
  AcDbPolyline* outline = nullptr;
  CreatePolyLineFromWKBExt(outline, buffered, 0);
  qnWKB_shape_free(buffered);  // the shape library's rule: every shape it returns is released
  return outline;
}
