#pragma once
#include <vector>
#include "platform/db/entity.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// The lightweight polyline: vertices in the plane of its normal at its elevation, each
// with the bulge and the start and end widths of the segment that begins there.
//
// Kept lean: the vertices are one array of 2D points; bulges and widths take a second
// array only once some bulge is not 0 or some width differs from the constant width.
class AcDbPolyline : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbPolyline);

 public:
  AcDbPolyline();
  explicit AcDbPolyline(unsigned int reserve);
  ~AcDbPolyline() override;

  unsigned int numVerts() const;
  // Inserts before index (numVerts() appends). A width of -1 means the constant width.
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0,
                                double startWidth = -1, double endWidth = -1);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  // Plane coordinates, or the point in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);  // >= 0
  // eOk only when every segment starts and ends with one same width, which is reported;
  // otherwise eNotApplicable, reporting the start width of the first segment. Without
  // widths the constant width is 0; without segments it is the width last set.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);  // >= 0, every segment
  double minimumWidth() const;                       // the least width of any segment
  bool isClosed() const;
  Acad::ErrorStatus setClosed(bool closed);
  bool isOnlyLines() const;  // no bulged segment
  bool hasPlinegen() const;  // linetype generated over the whole outline
  Acad::ErrorStatus setPlinegen(bool on);
  double elevation() const;
  Acad::ErrorStatus setElevation(double z);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // stored as a unit vector
  double thickness() const;
  Acad::ErrorStatus setThickness(double t);
  // With reuse the first n vertices stay and the others go; without, all go.
  Acad::ErrorStatus reset(bool reuse, unsigned int numVerts);

  // The centre line: vertices and the arcs of bulged segments, not the widths.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Any transform that keeps the plane from collapsing; widths scale with the square
  // root of the change of area. Bulged segments allow only uniform scaling in the
  // plane (else eNotApplicable); a mirror negates the bulges.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  TZ_DEFINE_CLONE(AcDbPolyline)

 protected:
  AcDbPolyline(const AcDbPolyline&) = default;

 private:
  struct Segment {
    double bulge, startWidth, endWidth;
  };
  void expandSegments();   // gives every vertex its own segment data
  void compactSegments();  // drops them when they say nothing
  double bulge(unsigned int i) const { return m_segments.empty() ? 0 : m_segments[i].bulge; }
  unsigned int segmentCount() const;

  std::vector<AcGePoint2d> m_points;
  std::vector<Segment> m_segments;  // empty, or one per vertex
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_elevation = 0, m_constantWidth = 0, m_thickness = 0;
  bool m_closed = false, m_plinegen = false;
};
