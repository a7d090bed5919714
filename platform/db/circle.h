#pragma once
#include "platform/db/entity.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// A circle: world centre, radius, and the normal of its plane.
class AcDbCircle : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbCircle);

 public:
  AcDbCircle();
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  ~AcDbCircle() override;

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  double radius() const;
  Acad::ErrorStatus setRadius(double r);  // > 0
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // stored as a unit vector
  double thickness() const;
  Acad::ErrorStatus setThickness(double t);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // A scaling that is not uniform in the circle's plane gives eNotApplicable.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  TZ_DEFINE_CLONE(AcDbCircle)

 protected:
  AcDbCircle(const AcDbCircle&) = default;

 private:
  AcGePoint3d m_center;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_radius = 1, m_thickness = 0;
};
