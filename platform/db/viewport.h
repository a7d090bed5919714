#pragma once
#include <vector>
#include "platform/db/entity.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_vector3d.h"

// A window of a paper-space layout onto model space.
//
// On paper it is a rectangle: a centre, a width and a height (paper units). What it shows
// is a view of model space: the view's centre (in the view's own plane), the height of
// model space it spans, the view direction and target and the twist. The custom scale is
// paper units per model unit: height / view height.
//
// A new viewport is 1 x 1 at the origin, on, unlocked, number 0 (the overall viewport of a
// layout is number 1), looking down at the world XY plane. Until a view height or a custom
// scale is given, the view height follows the paper height, so the viewport shows model
// space at scale 1.
//
// Each viewport keeps its own list of frozen layers and may be clipped by another entity
// (its non-rectangular clip boundary).
class AcDbViewport : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbViewport);

 public:
  AcDbViewport();
  ~AcDbViewport() override;

  // Paper rectangle.
  double width() const;
  Acad::ErrorStatus setWidth(double w);  // > 0, finite
  double height() const;
  Acad::ErrorStatus setHeight(double h);  // > 0, finite
  AcGePoint3d centerPoint() const;
  Acad::ErrorStatus setCenterPoint(const AcGePoint3d& p);

  // The view.
  AcGePoint2d viewCenter() const;
  Acad::ErrorStatus setViewCenter(const AcGePoint2d& p);
  double viewHeight() const;
  Acad::ErrorStatus setViewHeight(double h);  // > 0, finite
  double customScale() const;
  // Sets the view height to height / scale. Refused (nothing changed) for a scale that is
  // not positive and finite, or by the fault plan.
  Acad::ErrorStatus setCustomScale(double scale);
  double twistAngle() const;
  Acad::ErrorStatus setTwistAngle(double radians);  // finite; kept in [0, 2*pi)
  AcGeVector3d viewDirection() const;
  Acad::ErrorStatus setViewDirection(const AcGeVector3d& v);  // not zero
  AcGePoint3d viewTarget() const;
  Acad::ErrorStatus setViewTarget(const AcGePoint3d& p);

  // State.
  bool isLocked() const;
  Acad::ErrorStatus setLocked();
  Acad::ErrorStatus setUnlocked();
  bool isOn() const;
  Acad::ErrorStatus setOn();
  Acad::ErrorStatus setOff();
  int number() const;
  Acad::ErrorStatus setNumber(int n);  // >= 0

  // Layers frozen in this viewport only. Every id must name a layer of the viewport's
  // database (any layer for a viewport not yet added); otherwise eInvalidInput and nothing
  // changes. A layer is listed once however often it is frozen.
  Acad::ErrorStatus freezeLayersInViewport(const AcDbObjectIdArray& layerIds);
  Acad::ErrorStatus thawLayersInViewport(const AcDbObjectIdArray& layerIds);
  Acad::ErrorStatus thawAllLayersInViewport();
  bool isLayerFrozenInViewport(AcDbObjectId layerId) const;
  Acad::ErrorStatus getFrozenLayerList(AcDbObjectIdArray& ids) const;  // in order of freezing

  // Non-rectangular clipping by an entity (null: none). A non-null id must name an entity.
  Acad::ErrorStatus setNonRectClipEntityId(AcDbObjectId id);
  AcDbObjectId nonRectClipEntityId() const;
  Acad::ErrorStatus setNonRectClipOn();
  Acad::ErrorStatus setNonRectClipOff();
  bool isNonRectClipOn() const;

  // The paper rectangle.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Translations and uniform scalings (factor > 0, no rotation) move the centre and scale
  // the rectangle; the view stays, so the custom scale grows with the factor. Other
  // transforms give eNotApplicable.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  void remapIds(const AcDbIdMapping& mapping) override;
  TZ_DEFINE_CLONE(AcDbViewport)

 protected:
  AcDbViewport(const AcDbViewport&) = default;

 private:
  Acad::ErrorStatus checkLayers(const AcDbObjectIdArray& ids, bool allowErased) const;

  AcGePoint3d m_center;
  double m_width = 1.0;
  double m_height = 1.0;
  AcGePoint2d m_viewCenter;
  double m_viewHeight = 1.0;
  double m_twist = 0.0;
  AcGeVector3d m_viewDirection;
  AcGePoint3d m_viewTarget;
  std::vector<AcDbObjectId> m_frozenLayers;
  AcDbObjectId m_clipEntity;
  int m_number = 0;
  bool m_viewHeightSet = false;  // false: the view height follows the paper height
  bool m_locked = false;
  bool m_on = true;
  bool m_clipOn = false;
};
