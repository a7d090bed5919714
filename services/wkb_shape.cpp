/*
 * Converts closed polylines to WKB polygons, buffers such polygons and turns them back into
 * polylines, with GEOS doing the geometry. Between calls a polygon travels as a pointer to WKB
 * bytes with a hidden header just in front, which carries a tag and the byte count. Each
 * conversion opens its own GEOS context, reads or builds a geometry, checks it and writes a new
 * shape or polyline. Failures come back as 0 or null with the output pointer cleared, and
 * geometries are released by guards on every return path.
 */
#include "services/wkb_shape.h"

#include <geos_c.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/db/polyline.h"
#include "services/bulge_arc.h"

namespace {

// A shape is this header followed by the WKB bytes; callers see the pointer to the bytes.
struct ShapeHeader {
  std::uint32_t magic;
  std::uint32_t reserved;
  // Counts the WKB bytes alone, without this header.
  std::uint64_t size;
};
constexpr std::uint32_t kShapeMagic = 0x57'4B'42'53;  // "WKBS"

// Steps back from the bytes to the header and checks its tag. This reads memory in front of the
// pointer, so the pointer must be one that newShape returned.
const ShapeHeader* headerOf(const void* shape) {
  if (shape == nullptr) return nullptr;
  const ShapeHeader* h =
      reinterpret_cast<const ShapeHeader*>(static_cast<const unsigned char*>(shape) - sizeof(ShapeHeader));
  return h->magic == kShapeMagic ? h : nullptr;
}

// Header and bytes share one malloc block, and the result points past the header. It must
// therefore be released through qnWKB_shape_free, not with free directly.
unsigned char* newShape(const unsigned char* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return nullptr;
  unsigned char* block = static_cast<unsigned char*>(std::malloc(sizeof(ShapeHeader) + size));
  if (block == nullptr) return nullptr;
  ShapeHeader h{kShapeMagic, 0, size};
  std::memcpy(block, &h, sizeof h);
  std::memcpy(block + sizeof h, bytes, size);
  return block + sizeof h;
}

// GEOS messages are dropped here; the callers learn of a failure from the return values.
void quietHandler(const char*, ...) {}

// One GEOS context per call: the library keeps no state between calls.
class Geos {
 public:
  Geos() : h(GEOS_init_r()) {
    GEOSContext_setErrorHandler_r(h, quietHandler);
    GEOSContext_setNoticeHandler_r(h, quietHandler);
  }
  ~Geos() { GEOS_finish_r(h); }
  Geos(const Geos&) = delete;
  Geos& operator=(const Geos&) = delete;

  // Reads a shape of this library; null when it is not one or is not WKB.
  GEOSGeometry* read(const void* shape) const {
    const ShapeHeader* hd = headerOf(shape);
    if (hd == nullptr) return nullptr;
    GEOSWKBReader* r = GEOSWKBReader_create_r(h);
    GEOSGeometry* g =
        GEOSWKBReader_read_r(h, r, static_cast<const unsigned char*>(shape), static_cast<std::size_t>(hd->size));
    GEOSWKBReader_destroy_r(h, r);
    return g;
  }

  // Writes g as a new shape (2D, little-endian).
  unsigned char* write(const GEOSGeometry* g) const {
    GEOSWKBWriter* w = GEOSWKBWriter_create_r(h);
    GEOSWKBWriter_setOutputDimension_r(h, w, 2);
    GEOSWKBWriter_setByteOrder_r(h, w, GEOS_WKB_NDR);
    std::size_t size = 0;
    unsigned char* bytes = GEOSWKBWriter_write_r(h, w, g, &size);
    GEOSWKBWriter_destroy_r(h, w);
    if (bytes == nullptr) return nullptr;
    // The bytes are copied into a block with a header, so the buffer GEOS allocated is released
    // right after.
    unsigned char* shape = newShape(bytes, size);
    GEOSFree_r(h, bytes);
    return shape;
  }

  GEOSContextHandle_t h;
};

// Deletes a geometry on every path.
struct GeomGuard {
  // The context must outlive the geometry. Guards are declared after the Geos object, so they are
  // destroyed before it.
  GEOSContextHandle_t h;
  GEOSGeometry* g;
  ~GeomGuard() {
    if (g != nullptr) GEOSGeom_destroy_r(h, g);
  }
};

bool isArea(GEOSContextHandle_t h, const GEOSGeometry* g) {
  const int type = GEOSGeomTypeId_r(h, g);
  return type == GEOS_POLYGON || type == GEOS_MULTIPOLYGON;
}

}  // namespace

int CreateWKBPolygonFromPolyLineExt(const AcDbPolyline* pl, unsigned char** wkb) {
  if (wkb == nullptr) return 0;
  *wkb = nullptr;
  if (pl == nullptr) return 0;
  const AcGeVector3d normal = pl->normal();
  // Vertices are stored in the polyline's own plane; only with a +Z normal are they the drawing's
  // X and Y.
  if (!normal.isEqualTo(AcGeVector3d::kZAxis)) return 0;
  unsigned int count = pl->numVerts();
  if (count < 2) return 0;
  AcGePoint2d first, last;
  pl->getPointAt(0, first);
  pl->getPointAt(count - 1, last);
  if (!pl->isClosed()) {
    if (!first.isEqualTo(last)) return 0;
    // A square drawn with five vertices, the last on the first, leaves count at 4, and (i + 1) %
    // count then joins vertex 3 back to vertex 0.
    --count;  // the last vertex repeats the first; its segment has no length
  }
  std::vector<AcGePoint2d> pts;
  pts.reserve(count + 1);
  for (unsigned int i = 0; i < count; ++i) {
    AcGePoint2d p, q;
    double bulge = 0;
    pl->getPointAt(i, p);
    pl->getPointAt((i + 1) % count, q);
    pl->getBulgeAt(i, bulge);
    // Skips a vertex equal to the last point kept, so repeated vertices add no zero-length edge.
    if (pts.empty() || !pts.back().isEqualTo(p)) pts.push_back(p);
    if (bulge != 0.0 && std::isfinite(bulge)) AppendBulgeArcPoints(p, q, bulge, pts);
  }
  while (pts.size() > 1 && pts.back().isEqualTo(pts.front())) pts.pop_back();
  if (pts.size() < 3) return 0;

  Geos geos;
  GEOSContextHandle_t h = geos.h;
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned int>(pts.size() + 1), 2);
  if (seq == nullptr) return 0;
  // Runs one step past the end so that the modulo repeats the first point: with 4 points, i = 4
  // reads point 0 and closes the ring.
  for (std::size_t i = 0; i <= pts.size(); ++i) {
    const AcGePoint2d& p = pts[i % pts.size()];
    GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned int>(i), p.x, p.y);
  }
  GEOSGeometry* ring = GEOSGeom_createLinearRing_r(h, seq);  // takes the sequence
  if (ring == nullptr) return 0;
  GeomGuard poly{h, GEOSGeom_createPolygon_r(h, ring, nullptr, 0)};  // takes the ring
  if (poly.g == nullptr) return 0;
  double area = 0;
  // GEOSisValid_r returns 2 on an exception, so comparing with 1 refuses both an invalid polygon
  // and a failed test. The negated comparison also refuses a NaN area.
  if (GEOSisValid_r(h, poly.g) != 1 || GEOSArea_r(h, poly.g, &area) != 1 || !(area > 0)) return 0;
  *wkb = geos.write(poly.g);
  return *wkb != nullptr ? 1 : 0;
}

int qnWKB_shape_generate_buffer(const void* wkb, double distance, char** out, double tolerance) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (!std::isfinite(distance)) return 0;
  Geos geos;
  GEOSContextHandle_t h = geos.h;
  GeomGuard in{h, geos.read(wkb)};
  if (in.g == nullptr || !isArea(h, in.g)) return 0;
  GEOSBufferParams* params = GEOSBufferParams_create_r(h);
  GEOSBufferParams_setJoinStyle_r(h, params, GEOSBUF_JOIN_MITRE);
  GEOSBufferParams_setMitreLimit_r(h, params, kWkbBufferMitreLimit);
  GEOSBufferParams_setEndCapStyle_r(h, params, GEOSBUF_CAP_FLAT);
  GeomGuard buffered{h, GEOSBufferWithParams_r(h, in.g, params, distance)};
  GEOSBufferParams_destroy_r(h, params);
  // An inward distance can use up the whole area: a 10 by 10 square buffered by -6 is empty, and
  // the call returns 0.
  if (buffered.g == nullptr || GEOSisEmpty_r(h, buffered.g) != 0 || !isArea(h, buffered.g)) return 0;
  GeomGuard simplified{h, nullptr};
  if (tolerance > 0 && std::isfinite(tolerance)) {
    simplified.g = GEOSTopologyPreserveSimplify_r(h, buffered.g, tolerance);
    // If simplifying leaves nothing usable, the result is discarded and the unsimplified buffer is
    // written instead.
    if (simplified.g != nullptr && (GEOSisEmpty_r(h, simplified.g) != 0 || !isArea(h, simplified.g))) {
      GEOSGeom_destroy_r(h, simplified.g);
      simplified.g = nullptr;
    }
  }
  unsigned char* shape = geos.write(simplified.g != nullptr ? simplified.g : buffered.g);
  *out = reinterpret_cast<char*>(shape);
  return shape != nullptr ? 1 : 0;
}

void qnWKB_shape_free(void* shape) {
  const ShapeHeader* h = headerOf(shape);
  if (h == nullptr) return;
  // free needs the start of the block, which lies one header before the pointer the caller holds.
  unsigned char* block = static_cast<unsigned char*>(shape) - sizeof(ShapeHeader);
  std::memset(block, 0, sizeof(ShapeHeader));  // a second free finds no header
  std::free(block);
}

// Takes only the outer ring, so holes are lost. pl is set at the very end, once the polyline is
// complete, and stays null on every earlier return.
int CreatePolyLineFromWKBExt(AcDbPolyline*& pl, const void* wkb, int option) {
  (void)option;
  pl = nullptr;
  Geos geos;
  GEOSContextHandle_t h = geos.h;
  GeomGuard g{h, geos.read(wkb)};
  if (g.g == nullptr || !isArea(h, g.g)) return 0;
  // The polygon itself, or the largest part of a multipolygon.
  const GEOSGeometry* poly = g.g;
  if (GEOSGeomTypeId_r(h, g.g) == GEOS_MULTIPOLYGON) {
    poly = nullptr;
    // Starts below zero so that even a part with zero area can be chosen; on a tie the earlier
    // part stays.
    double best = -1;
    const int parts = GEOSGetNumGeometries_r(h, g.g);
    for (int i = 0; i < parts; ++i) {
      const GEOSGeometry* part = GEOSGetGeometryN_r(h, g.g, i);
      double area = 0;
      if (part != nullptr && GEOSArea_r(h, part, &area) == 1 && area > best) {
        best = area;
        poly = part;
      }
    }
    if (poly == nullptr) return 0;
  }
  const GEOSGeometry* ring = GEOSGetExteriorRing_r(h, poly);
  const GEOSCoordSequence* seq = ring != nullptr ? GEOSGeom_getCoordSeq_r(h, ring) : nullptr;
  unsigned int size = 0;
  // The smallest closed ring is a triangle with its first point repeated, which makes 4
  // coordinates.
  if (seq == nullptr || GEOSCoordSeq_getSize_r(h, seq, &size) == 0 || size < 4) return 0;
  char ccw = 1;
  GEOSCoordSeq_isCCW_r(h, seq, &ccw);
  const unsigned int n = size - 1;  // the ring repeats its first point at the end
  AcDbPolyline* out = new AcDbPolyline(n);
  for (unsigned int i = 0; i < n; ++i) {
    double x = 0, y = 0;
    // A clockwise ring is read backwards to come out counter-clockwise: with n = 4 the order is 3,
    // 2, 1, 0.
    GEOSCoordSeq_getXY_r(h, seq, ccw ? i : n - 1 - i, &x, &y);
    out->addVertexAt(i, AcGePoint2d(x, y));
  }
  out->setClosed(true);
  pl = out;
  return 1;
}

std::size_t qnWKB_shape_size(const void* shape) {
  const ShapeHeader* h = headerOf(shape);
  return h != nullptr ? static_cast<std::size_t>(h->size) : 0;
}

// The bytes are copied without being parsed, so bytes that are not WKB are noticed only when a
// later call reads the shape.
unsigned char* qnWKB_shape_from_bytes(const unsigned char* bytes, std::size_t size) {
  return newShape(bytes, size);
}
