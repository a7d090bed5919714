#pragma once
#include "platform/db/entity.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// A circular arc: world centre, radius, the normal of its plane, and the angles (in the
// plane's own coordinate system) it runs between counter-clockwise.
class AcDbArc : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbArc);

 public:
  AcDbArc();
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  ~AcDbArc() override;

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  double radius() const;
  Acad::ErrorStatus setRadius(double r);  // > 0
  double startAngle() const;
  Acad::ErrorStatus setStartAngle(double a);  // kept in [0, 2pi)
  double endAngle() const;
  Acad::ErrorStatus setEndAngle(double a);  // kept in [0, 2pi)
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // stored as a unit vector
  double thickness() const;
  Acad::ErrorStatus setThickness(double t);
  // The included angle, in (0, 2pi]: equal angles make a full turn.
  double sweep() const;
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;

  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;  // of the true arc
  // A mirror keeps the normal and runs the arc the other way; a scaling that is not
  // uniform in the arc's plane gives eNotApplicable.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  TZ_DEFINE_CLONE(AcDbArc)

 protected:
  AcDbArc(const AcDbArc&) = default;

 private:
  AcGePoint3d m_center;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_radius = 1, m_start = 0, m_end = 0, m_thickness = 0;
};
