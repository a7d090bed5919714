#pragma once
// The WKB shape library and the geometry conversion between lightweight polylines and
// polygons, on GEOS.
//
// A shape is a block of real WKB (2D, little-endian) that this library allocated; the
// caller releases every shape it is given with qnWKB_shape_free, whether or not a later
// call succeeded. The byte count travels with the shape (qnWKB_shape_size), so a shape can
// be handed on as one pointer. Pointers that did not come from this library must not be
// passed in; wrap foreign WKB with qnWKB_shape_from_bytes first.
#include <cstddef>

class AcDbPolyline;

// Bulged segments become chords whose distance from the arc is at most this many drawing
// units (and at most kWkbMaxArcSegments chords per arc).
constexpr double kWkbArcChordTolerance = 0.001;
constexpr int kWkbMaxArcSegments = 512;
// Corners of a buffer are mitred, so the outline follows the outer edge of a wide
// polyline, whose corners are drawn sharp; a corner sharper than about 11.5 degrees would
// reach further than this many distances and is cut off there.
constexpr double kWkbBufferMitreLimit = 10.0;

// The area a closed lightweight polyline (the caller has it open for read) encloses, as a
// WKB polygon. A polyline counts as closed when it is marked closed or its last vertex
// lies on its first. Non-zero on success with *wkb set; 0 (and *wkb null) for an open
// polyline, one out of the XY plane (a normal other than +Z), one enclosing no area, or a
// self-crossing one.
int CreateWKBPolygonFromPolyLineExt(const AcDbPolyline* pl, unsigned char** wkb);

// The polygon (or multipolygon) buffered by distance: outwards when positive, inwards when
// negative, with mitred corners. Vertices of the result lying within tolerance of the line
// through their neighbours are dropped (tolerance <= 0 keeps all). Non-zero with *out set
// to a new shape; 0 (and *out null) for a shape that is not an area, a distance that is
// not finite, or a result that is empty.
int qnWKB_shape_generate_buffer(const void* wkb, double distance, char** out, double tolerance);

// Releases a shape of this library; null is ignored.
void qnWKB_shape_free(void* shape);

// The outer ring of a WKB polygon (of a multipolygon: of its largest part) as a new,
// closed lightweight polyline that is in no database, vertices counter-clockwise, at
// elevation 0 in the XY plane; the caller owns it. option is reserved: pass 0. Non-zero
// on success; 0 with pl null otherwise.
int CreatePolyLineFromWKBExt(AcDbPolyline*& pl, const void* wkb, int option);

// The number of WKB bytes of a shape of this library (0 for null).
std::size_t qnWKB_shape_size(const void* shape);
// A shape holding a copy of size bytes of WKB (null for none).
unsigned char* qnWKB_shape_from_bytes(const unsigned char* bytes, std::size_t size);
