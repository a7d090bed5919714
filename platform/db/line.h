/*
 * Declares the line entity: two end points with an optional extrusion, changed through setters
 * that report a status.
 */
#pragma once
#include "platform/db/entity.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// A straight line between two world points.
class AcDbLine : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbLine);

 public:
  AcDbLine();
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
  ~AcDbLine() override;

  AcGePoint3d startPoint() const;
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  AcGePoint3d endPoint() const;
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);
  AcGeVector3d normal() const;                         // the extrusion direction
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // stored as a unit vector
  double thickness() const;
  Acad::ErrorStatus setThickness(double t);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;  // any affine transform
  TZ_DEFINE_CLONE(AcDbLine)

 protected:
  // Protected so that copies are made through clone(), which checks the read state first.
  AcDbLine(const AcDbLine&) = default;

 private:
  AcGePoint3d m_start, m_end;
  // Must stay of unit length: transformBy multiplies it by the thickness and projects back onto
  // it.
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  // Any finite value is accepted, negative ones included.
  double m_thickness = 0;
};
