#pragma once
#include <vector>
#include "platform/db/entity.h"
#include "platform/db/handle.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
}

// One vertex of an old-style 2D polyline, held inside the polyline.
struct Tz2dVertex {
  // Vertex flags of drawing files.
  enum Flag { kExtraVertex = 1, kTangentDefined = 2, kSplineFitVertex = 8, kSplineFrameControl = 16 };
  AcGePoint2d position;  // plane coordinates
  double bulge = 0;
  double startWidth = -1;  // -1: the polyline's default widths when added
  double endWidth = -1;
  double tangent = 0;  // curve-fit tangent direction, with kTangentDefined
  int flags = 0;
};

// The older 2D polyline. Its vertices live in the polyline rather than as objects of
// their own; the handles their VERTEX entities and the closing SEQEND carry in drawing
// files are kept, and a vertex (or SEQEND) without one is given the database's next
// handle when a write open of the resident polyline ends; handles set from a file count
// as in use from then on.
class AcDb2dPolyline : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);

 public:
  AcDb2dPolyline();
  ~AcDb2dPolyline() override;

  int numVerts() const;
  Acad::ErrorStatus appendVertex(const Tz2dVertex& v);
  Acad::ErrorStatus insertVertexAt(int index, const Tz2dVertex& v);  // before index
  Acad::ErrorStatus removeVertexAt(int index);
  Acad::ErrorStatus getVertexAt(int index, Tz2dVertex& v) const;
  Acad::ErrorStatus setVertexAt(int index, const Tz2dVertex& v);
  Acad::ErrorStatus getPointAt(int index, AcGePoint3d& pt) const;  // world coordinates

  AcDb::Poly2dType polyType() const;
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
  bool isClosed() const;
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  bool hasPlinegen() const;
  Acad::ErrorStatus setPlinegen(bool on);
  double defaultStartWidth() const;
  Acad::ErrorStatus setDefaultStartWidth(double w);  // >= 0
  double defaultEndWidth() const;
  Acad::ErrorStatus setDefaultEndWidth(double w);  // >= 0
  double elevation() const;
  Acad::ErrorStatus setElevation(double z);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // stored as a unit vector
  double thickness() const;
  Acad::ErrorStatus setThickness(double t);

  // Drawing-file handles: null until given.
  AcDbHandle vertexHandleAt(int index) const;
  Acad::ErrorStatus setVertexHandleAt(int index, const AcDbHandle& h);
  AcDbHandle seqendHandle() const;
  Acad::ErrorStatus setSeqendHandle(const AcDbHandle& h);

  // The drawn outline: every vertex but the control points of a spline frame.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // As the lightweight polyline: bulges allow only uniform scaling in the plane.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  void subClose() override;
  // The copy has no handles: they name the original's entities in the file.
  AcDbObject* clone() const override;

 protected:
  AcDb2dPolyline(const AcDb2dPolyline& other);

 private:
  bool validVertex(const Tz2dVertex& v) const;
  Tz2dVertex withDefaults(const Tz2dVertex& v) const;
  bool drawn(const Tz2dVertex& v) const;

  std::vector<Tz2dVertex> m_vertices;
  std::vector<AcDbHandle> m_vertexHandles;  // one per vertex
  AcDbHandle m_seqend;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_elevation = 0, m_startWidth = 0, m_endWidth = 0, m_thickness = 0;
  unsigned char m_type = AcDb::k2dSimplePoly;
  bool m_closed = false, m_plinegen = false;
};
