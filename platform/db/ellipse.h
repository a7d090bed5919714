#pragma once
#include "platform/db/entity.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// An ellipse or elliptic arc: world centre, the major semi-axis as a world vector, the
// normal of its plane, the ratio of minor to major radius, and the parameters t it runs
// between (counter-clockwise about the normal): P(t) = centre + cos t * major +
// sin t * minor, with minor = ratio * (normal x major).
class AcDbEllipse : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbEllipse);

 public:
  AcDbEllipse();
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
              double radiusRatio, double startParam = 0, double endParam = 6.283185307179586476925);
  ~AcDbEllipse() override;

  // All at once: a normal and a major axis that are not perpendicular, a zero vector or
  // a ratio outside (0, 1] give eInvalidInput and change nothing.
  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                        double radiusRatio, double startParam = 0, double endParam = 6.283185307179586476925);
  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& p);
  AcGeVector3d majorAxis() const;
  Acad::ErrorStatus setMajorAxis(const AcGeVector3d& v);  // perpendicular to the normal
  AcGeVector3d minorAxis() const;
  AcGeVector3d normal() const;
  double radiusRatio() const;
  Acad::ErrorStatus setRadiusRatio(double r);  // in (0, 1]
  // Parameters: the start kept in [0, 2pi), the end in (0, 2pi]; equal ones make the
  // whole ellipse.
  double startParam() const;
  Acad::ErrorStatus setStartParam(double t);
  double endParam() const;
  Acad::ErrorStatus setEndParam(double t);
  // The same ends as angles from the major axis.
  double startAngle() const;
  Acad::ErrorStatus setStartAngle(double a);
  double endAngle() const;
  Acad::ErrorStatus setEndAngle(double a);
  double sweep() const;   // of the parameter, in (0, 2pi]
  bool isClosed() const;  // the whole ellipse

  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;  // exact
  // Any affine transform that keeps the plane from collapsing: the image of an ellipse
  // is an ellipse, whose axes are found again.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  TZ_DEFINE_CLONE(AcDbEllipse)

 protected:
  AcDbEllipse(const AcDbEllipse&) = default;

 private:
  AcGePoint3d m_center;
  AcGeVector3d m_major = AcGeVector3d::kXAxis, m_normal = AcGeVector3d::kZAxis;
  double m_ratio = 1, m_start = 0, m_end = 6.283185307179586476925;
};
