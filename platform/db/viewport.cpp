/*
 * Holds a rectangle on the paper together with the model view shown in it, the layers frozen in it
 * and an optional clipping entity. The scale is not stored: it is the paper height divided by the
 * view height, so a change to either shifts it. Getters assert read access; setters check write
 * access first, then their input, and assign last, so a refused call changes nothing. Layers and
 * the clipping entity are held as ids, which remapIds translates through an id mapping.
 */
#include "platform/db/viewport.h"

#include <algorithm>
#include <cmath>
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/object_peek.h"
#include "platform/db/arc_extents.h"
#include "platform/db/entity_checks.h"

ACRX_DEFINE_MEMBERS(AcDbViewport, AcDbEntity, "VIEWPORT")

namespace {

bool positive(double v) { return tzFinite(v) && v > 0.0; }

}  // namespace

AcDbViewport::AcDbViewport() : m_viewDirection(AcGeVector3d::kZAxis) {}

AcDbViewport::~AcDbViewport() = default;

double AcDbViewport::width() const {
  assertReadEnabled();
  return m_width;
}

Acad::ErrorStatus AcDbViewport::setWidth(double w) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!positive(w)) return Acad::eInvalidInput;
  m_width = w;
  return Acad::eOk;
}

double AcDbViewport::height() const {
  assertReadEnabled();
  return m_height;
}

Acad::ErrorStatus AcDbViewport::setHeight(double h) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!positive(h)) return Acad::eInvalidInput;
  m_height = h;
  // Until a view height has been set it follows the paper height, which keeps the scale at 1.
  // Afterwards only the paper height moves: with a view height of 100, going from 100 to 200 takes
  // customScale() from 1 to 2.
  if (!m_viewHeightSet) m_viewHeight = h;
  return Acad::eOk;
}

AcGePoint3d AcDbViewport::centerPoint() const {
  assertReadEnabled();
  return m_center;
}

Acad::ErrorStatus AcDbViewport::setCenterPoint(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_center = p;
  return Acad::eOk;
}

AcGePoint2d AcDbViewport::viewCenter() const {
  assertReadEnabled();
  return m_viewCenter;
}

Acad::ErrorStatus AcDbViewport::setViewCenter(const AcGePoint2d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p.x) || !tzFinite(p.y)) return Acad::eInvalidInput;
  m_viewCenter = p;
  return Acad::eOk;
}

double AcDbViewport::viewHeight() const {
  assertReadEnabled();
  return m_viewHeight;
}

Acad::ErrorStatus AcDbViewport::setViewHeight(double h) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!positive(h)) return Acad::eInvalidInput;
  m_viewHeight = h;
  m_viewHeightSet = true;
  return Acad::eOk;
}

// Paper units per model unit: a height of 200 showing a view height of 10000 gives 0.02, that is
// 1:50.
double AcDbViewport::customScale() const {
  assertReadEnabled();
  return m_height / m_viewHeight;
}

// Keeps the rectangle and solves for the view height: height 200 at scale 0.02 gives 200 / 0.02 =
// 10000.
Acad::ErrorStatus AcDbViewport::setCustomScale(double scale) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!positive(scale)) return Acad::eInvalidInput;
  AcDbDatabase* db = database();
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  // The fault plan can make this call fail with a status of its own, and is asked before anything
  // changes. Without a database there is no plan to ask.
  if (db != nullptr) {
    Acad::ErrorStatus es = db->faultPlan().check(AcDbFaultPlan::kCustomScale, objectId());
    if (es != Acad::eOk) return es;
  }
  const double viewHeight = m_height / scale;
  if (!positive(viewHeight)) return Acad::eInvalidInput;  // a scale so small the view height overflows
  m_viewHeight = viewHeight;
  m_viewHeightSet = true;
  return Acad::eOk;
}

double AcDbViewport::twistAngle() const {
  assertReadEnabled();
  return m_twist;
}

Acad::ErrorStatus AcDbViewport::setTwistAngle(double radians) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(radians)) return Acad::eInvalidInput;
  // The angle is stored normalized, so twistAngle() may return another number than the one passed
  // in.
  m_twist = tzNormalizeAngle(radians);
  return Acad::eOk;
}

AcGeVector3d AcDbViewport::viewDirection() const {
  assertReadEnabled();
  return m_viewDirection;
}

Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& v) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // A zero vector has no direction. Other vectors keep their length, as nothing here makes them
  // unit vectors.
  if (!tzFinite(v.x) || !tzFinite(v.y) || !tzFinite(v.z) || v.isZeroLength()) return Acad::eInvalidInput;
  m_viewDirection = v;
  return Acad::eOk;
}

AcGePoint3d AcDbViewport::viewTarget() const {
  assertReadEnabled();
  return m_viewTarget;
}

Acad::ErrorStatus AcDbViewport::setViewTarget(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_viewTarget = p;
  return Acad::eOk;
}

bool AcDbViewport::isLocked() const {
  assertReadEnabled();
  return m_locked;
}

Acad::ErrorStatus AcDbViewport::setLocked() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_locked = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setUnlocked() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_locked = false;
  return Acad::eOk;
}

bool AcDbViewport::isOn() const {
  assertReadEnabled();
  return m_on;
}

Acad::ErrorStatus AcDbViewport::setOn() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_on = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setOff() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_on = false;
  return Acad::eOk;
}

int AcDbViewport::number() const {
  assertReadEnabled();
  return m_number;
}

Acad::ErrorStatus AcDbViewport::setNumber(int n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (n < 0) return Acad::eInvalidInput;
  m_number = n;
  return Acad::eOk;
}

// ---- frozen layers

Acad::ErrorStatus AcDbViewport::checkLayers(const AcDbObjectIdArray& ids, bool allowErased) const {
  // Tests the whole list before the callers touch m_frozenLayers, so one bad id rejects the call
  // without a partial change. A viewport outside a database skips the ownership test.
  AcDbDatabase* db = database();
  for (int i = 0; i < ids.length(); ++i) {
    const AcDbObjectId& id = ids[i];
    // Looked at without opening: the layer may well be open elsewhere.
    if (AcDbLayerTableRecord::cast(tzPeekObject(id)) == nullptr) return Acad::eInvalidInput;
    if (db != nullptr && id.database() != db) return Acad::eInvalidInput;
    if (!allowErased && id.isErased()) return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::freezeLayersInViewport(const AcDbObjectIdArray& layerIds) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  Acad::ErrorStatus es = checkLayers(layerIds, false);
  if (es != Acad::eOk) return es;
  // The search runs over the growing list, so an id given twice in layerIds is still added once.
  for (int i = 0; i < layerIds.length(); ++i)
    if (std::find(m_frozenLayers.begin(), m_frozenLayers.end(), layerIds[i]) == m_frozenLayers.end())
      m_frozenLayers.push_back(layerIds[i]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::thawLayersInViewport(const AcDbObjectIdArray& layerIds) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Erased layers pass here but not when freezing, so a layer erased after it was frozen can still
  // be taken off the list.
  Acad::ErrorStatus es = checkLayers(layerIds, true);
  if (es != Acad::eOk) return es;
  for (int i = 0; i < layerIds.length(); ++i)
    m_frozenLayers.erase(std::remove(m_frozenLayers.begin(), m_frozenLayers.end(), layerIds[i]),
                         m_frozenLayers.end());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::thawAllLayersInViewport() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_frozenLayers.clear();
  m_frozenLayers.shrink_to_fit();
  return Acad::eOk;
}

bool AcDbViewport::isLayerFrozenInViewport(AcDbObjectId layerId) const {
  assertReadEnabled();
  return !layerId.isNull() &&
         std::find(m_frozenLayers.begin(), m_frozenLayers.end(), layerId) != m_frozenLayers.end();
}

Acad::ErrorStatus AcDbViewport::getFrozenLayerList(AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  ids.removeAll();
  for (const AcDbObjectId& id : m_frozenLayers) ids.append(id);
  return Acad::eOk;
}

// ---- clipping

Acad::ErrorStatus AcDbViewport::setNonRectClipEntityId(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // A null id removes the clipping entity. The flag that turns clipping on or off is separate and
  // stays as it is.
  if (!id.isNull()) {
    if (AcDbEntity::cast(tzPeekObject(id)) == nullptr) return Acad::eInvalidInput;
    if (database() != nullptr && id.database() != database()) return Acad::eInvalidInput;
    if (id == objectId()) return Acad::eInvalidInput;
    if (id.isErased()) return Acad::eWasErased;
  }
  m_clipEntity = id;
  return Acad::eOk;
}

AcDbObjectId AcDbViewport::nonRectClipEntityId() const {
  assertReadEnabled();
  return m_clipEntity;
}

Acad::ErrorStatus AcDbViewport::setNonRectClipOn() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_clipOn = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::setNonRectClipOff() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_clipOn = false;
  return Acad::eOk;
}

bool AcDbViewport::isNonRectClipOn() const {
  assertReadEnabled();
  return m_clipOn;
}

// ---- geometry

Acad::ErrorStatus AcDbViewport::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  // Only the paper rectangle counts, flat in z, not the view or the clipping entity: center (50,
  // 50), width 200 and height 100 give (-50, 0) to (150, 100).
  const AcGeVector3d half(m_width / 2.0, m_height / 2.0, 0.0);
  ext = AcDbExtents(m_center - half, m_center + half);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  // Only s * identity plus a translation: the rectangle stays upright on the paper.
  const double s = xform.entry[0][0];
  // The tolerance grows with the scale but does not drop below 1e-10: for s = 1000 it is 1e-7.
  const double tol = 1e-10 * std::max(1.0, std::fabs(s));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      const double want = (r == c) ? (r == 3 ? 1.0 : s) : 0.0;
      // The negated comparison also refuses a NaN entry. Column 3 holds the translation and is
      // left out of this loop.
      if (!(std::fabs(xform.entry[r][c] - want) <= tol)) return Acad::eNotApplicable;
    }
  // A negative s, which mirrors through a point, fits the pattern above and is stopped here.
  if (!(std::fabs(xform.entry[3][3] - 1.0) <= tol) || !positive(s)) return Acad::eNotApplicable;
  const AcGePoint3d center = xform * m_center;
  // The results are checked before any of them is stored, so an overflow leaves the viewport
  // unchanged.
  if (!tzFinite(center) || !positive(m_width * s) || !positive(m_height * s)) return Acad::eNotApplicable;
  // Without this the next setHeight could overwrite the view height. Scaling by 2 doubles the
  // paper height and therefore customScale() as well.
  m_viewHeightSet = true;  // the model view stays as it is
  m_center = center;
  m_width *= s;
  m_height *= s;
  return Acad::eOk;
}

void AcDbViewport::remapIds(const AcDbIdMapping& mapping) {
  AcDbEntity::remapIds(mapping);
  std::vector<AcDbObjectId> kept;
  for (const AcDbObjectId& id : m_frozenLayers) {
    // A layer mapped to null is dropped, and two layers mapped to the same one are kept once.
    AcDbObjectId mapped = mapping.map(id);
    if (!mapped.isNull() && std::find(kept.begin(), kept.end(), mapped) == kept.end()) kept.push_back(mapped);
  }
  m_frozenLayers.swap(kept);
  // The mapping's answer is taken as it is, so a null answer leaves the viewport without a
  // clipping entity.
  if (!m_clipEntity.isNull()) m_clipEntity = mapping.map(m_clipEntity);
}
