/*
 * Declares a point entity with a position, a unit normal and a thickness. The setters return a
 * status, and the getters return plain values.
 */
#pragma once
#include "platform/db/entity.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// A point entity.
class AcDbPoint : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbPoint);

 public:
  AcDbPoint();
  explicit AcDbPoint(const AcGePoint3d& position);
  ~AcDbPoint() override;

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);  // stored as a unit vector
  double thickness() const;
  Acad::ErrorStatus setThickness(double t);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;  // any affine transform
  TZ_DEFINE_CLONE(AcDbPoint)

 protected:
  // Protected, so outside code cannot copy a point by value.
  AcDbPoint(const AcDbPoint&) = default;

 private:
  AcGePoint3d m_position;
  // World Z until set, so a new point is already valid without a call to setNormal.
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  // Signed distance along m_normal; 0 means no extrusion.
  double m_thickness = 0;
};
