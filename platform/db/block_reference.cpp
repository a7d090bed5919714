/*
 * Places a block in a drawing by position, scale factors, rotation and normal, and keeps the ids
 * of the attributes that belong to this placement. blockTransform combines those fields with the
 * block's origin into one matrix, which both measuring and transforming start from. transformBy
 * goes the other way and splits a transformed matrix back into the fields. Attributes are separate
 * objects with their own placement, so they are opened, measured and transformed beside the block
 * contents rather than through the matrix.
 */
#include "platform/db/block_reference.h"
#include <cmath>
#include "platform/db/attribute.h"
#include "platform/db/block_extents.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity_access.h"
#include "platform/db/entity_checks.h"
#include "platform/db/fault_plan.h"
#include "platform/db/object_peek.h"
#include "platform/db/plane_frame.h"
#include "platform/db/reserved_handles.h"
#include "platform/ge/extents.h"

ACRX_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, "INSERT")

namespace {
// Negative factors are allowed and mirror the block. Zero would flatten an axis, and transformBy
// could then not recover a direction from it.
bool validFactor(double s) { return tzFinite(s) && s != 0; }
// A null id passes because appendAttribute replaces a null layer or linetype with the drawing's
// own.
bool belongsTo(AcDbObjectId id, AcDbDatabase* db) { return id.isNull() || id.database() == db; }
}  // namespace

AcDbBlockReference::AcDbBlockReference() = default;

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockId) {
  setPosition(position);
  setBlockTableRecord(blockId);
}

AcDbBlockReference::~AcDbBlockReference() = default;

// The attribute list and the seqend handle are left out on purpose: the listed attributes are
// owned by the other reference, so a copy starts without them.
AcDbBlockReference::AcDbBlockReference(const AcDbBlockReference& other)
    : AcDbEntity(other),
      m_block(other.m_block),
      m_position(other.m_position),
      m_scale(other.m_scale),
      m_normal(other.m_normal),
      m_rotation(other.m_rotation) {}

AcDbObject* AcDbBlockReference::clone() const {
  assertReadEnabled();
  return new AcDbBlockReference(*this);
}

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
  assertReadEnabled();
  return m_block;
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId blockId) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (blockId.isNull()) return Acad::eNullObjectId;
  if (!blockId.isValid()) return Acad::eInvalidInput;
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(tzPeekObject(blockId));
  if (block == nullptr) return Acad::eWrongObjectType;
  if (blockId.isErased()) return Acad::eWasErased;
  // A reference outside any drawing may name a block of any drawing; once resident, it must use
  // its own.
  if (isDatabaseResident() && blockId.database() != database()) return Acad::eWrongDatabase;
  {
    // A layout's block cannot be drawn inside another block.
    TzPeekRead peek(block);
    if (block->isLayout()) return Acad::eInvalidInput;
  }
  m_block = blockId;
  return Acad::eOk;
}

AcGePoint3d AcDbBlockReference::position() const {
  assertReadEnabled();
  return m_position;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_position = p;
  return Acad::eOk;
}

double AcDbBlockReference::rotation() const {
  assertReadEnabled();
  return m_rotation;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double angle) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(angle)) return Acad::eInvalidInput;
  // Kept as given, not brought into [0, 2pi) as an arc's angles are.
  m_rotation = angle;
  return Acad::eOk;
}

AcGeScale3d AcDbBlockReference::scaleFactors() const {
  assertReadEnabled();
  return m_scale;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& s) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!validFactor(s.sx) || !validFactor(s.sy) || !validFactor(s.sz)) return Acad::eInvalidInput;
  m_scale = s;
  return Acad::eOk;
}

AcGeVector3d AcDbBlockReference::normal() const {
  assertReadEnabled();
  return m_normal;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzValidNormal(n)) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  assertReadEnabled();
  // Without a block to read, the default origin is used and the other fields still give a
  // transform.
  AcGePoint3d origin;
  if (const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(tzPeekObject(m_block))) {
    TzPeekRead peek(block);
    origin = block->origin();
  }
  const TzPlaneAxes plane(m_normal);
  AcGeMatrix3d frame;
  frame.setCoordSystem(m_position, plane.x, plane.y, plane.z);
  AcGeMatrix3d scaling;
  // Only the diagonal is written, which relies on a new matrix being the identity.
  scaling.entry[0][0] = m_scale.sx;
  scaling.entry[1][1] = m_scale.sy;
  scaling.entry[2][2] = m_scale.sz;
  // Applied from right to left: base point to zero, scale, turn, then place. With origin (1,0,0),
  // factors 2, a quarter turn, position (10,0,0) and plane axes equal to the world's, the point
  // (3,0,0) becomes (2,0,0), (4,0,0), (0,4,0) and finally (10,4,0).
  return frame * AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * scaling *
         AcGeMatrix3d::translation(AcGePoint3d::kOrigin - origin);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attr) {
  if (attr == nullptr) return Acad::eNullEntityPointer;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Asked before anything changes, so a status from the fault plan leaves the reference and the
  // attribute as they were.
  Acad::ErrorStatus es = db->faultPlan().check(AcDbFaultPlan::kAppendToBlock, objectId());
  if (es != Acad::eOk) return es;
  if (attr->isDatabaseResident()) return Acad::eAlreadyInDb;
  if (!belongsTo(attr->layerId(), db) || !belongsTo(attr->linetypeId(), db) || !belongsTo(attr->textStyle(), db))
    return Acad::eWrongDatabase;
  AcDbObjectId newId;
  es = db->addAcDbObject(newId, attr);
  if (es != Acad::eOk) return es;
  // Nothing can refuse from here on: once the attribute is in the drawing, its owner, defaults and
  // list entry follow together.
  attr->setOwnerId(objectId());
  if (attr->layerId().isNull()) attr->setLayer(db->clayer());
  if (attr->linetypeId().isNull()) attr->setLinetype(db->byLayerLinetype());
  m_attributes.push_back(newId);
  id = newId;
  return Acad::eOk;
}

// Returns the live list, not a copy; appending an attribute can invalidate iterators held on it.
const std::vector<AcDbObjectId>& AcDbBlockReference::attributeIds() const {
  assertReadEnabled();
  return m_attributes;
}

// For an attribute that already has an id: it only sets the owner and lists the id, and adds no
// object to the drawing.
Acad::ErrorStatus AcDbBlockReference::appendResidentAttribute(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (id.isNull()) return Acad::eNullObjectId;
  if (!AcDbAttribute::cast(tzPeekObject(id))) return Acad::eWrongObjectType;
  if (database() != nullptr && id.database() != database()) return Acad::eWrongDatabase;
  // A repeated id would make transformBy open the same attribute for write twice.
  for (const AcDbObjectId& a : m_attributes)
    if (a == id) return Acad::eAlreadyInDb;
  // Ownership is set before the list grows, so a failure here leaves the list unchanged.
  Acad::ErrorStatus es = tzSetOwnerOf(id, objectId());
  if (es != Acad::eOk) return es;
  m_attributes.push_back(id);
  return Acad::eOk;
}

AcDbHandle AcDbBlockReference::seqendHandle() const {
  assertReadEnabled();
  return m_seqend;
}

Acad::ErrorStatus AcDbBlockReference::setSeqendHandle(const AcDbHandle& h) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_seqend = h;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  AcDbExtents box;
  Acad::ErrorStatus es = tzAddBlockExtents(m_block, blockTransform(), box);
  if (es != Acad::eOk) return es;
  // Attributes are already stored where they appear, so their boxes join without blockTransform. A
  // refused open ends the call, but an attribute without extents is just passed over.
  for (const AcDbObjectId& id : m_attributes) {
    if (id.isErased()) continue;
    TzEntityAccess access;
    es = access.open(id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    const AcDbAttribute* attr = AcDbAttribute::cast(access.object());
    AcDbExtents e;
    if (attr != nullptr && !attr->isInvisible() && attr->getGeomExtents(e) == Acad::eOk) box.addExt(e);
  }
  // A block with nothing to measure and no visible attribute gives an error, and ext keeps its old
  // value.
  if (box.isEmpty()) return Acad::eInvalidExtents;
  ext = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus allowed = checkTransform(xform);
  if (allowed != Acad::eOk) return allowed;
  // The block's axes after the transform: they must stay perpendicular to be a reference.
  const AcGeMatrix3d placed = xform * blockTransform();
  const AcGeVector3d cx = placed * AcGeVector3d::kXAxis, cy = placed * AcGeVector3d::kYAxis,
                     cz = placed * AcGeVector3d::kZAxis;
  const double lx = cx.length(), ly = cy.length(), lz = cz.length();
  // Written so that NaN fails too; the product also catches infinite lengths and overflow.
  if (!(lx > 0) || !(ly > 0) || !(lz > 0) || !std::isfinite(lx * ly * lz)) return Acad::eNotApplicable;
  const double tol = 1e-9;
  // The bound grows with the axis lengths, so it limits the cosine between axes to 1e-9 whatever
  // the block's scale.
  if (std::fabs(cx.dotProduct(cy)) > tol * lx * ly || std::fabs(cx.dotProduct(cz)) > tol * lx * lz ||
      std::fabs(cy.dotProduct(cz)) > tol * ly * lz)
    return Acad::eNotApplicable;
  // A stretch along the block's axes passes the test above, but attributes are texts and may
  // refuse it, so it is allowed only when there are none.
  if (!m_attributes.empty() && !xform.isUniScaledOrtho()) return Acad::eNotApplicable;

  // Attributes are opened first, so a refused open changes nothing.
  std::vector<TzEntityAccess> attrs(m_attributes.size());
  for (std::size_t i = 0; i < m_attributes.size(); ++i) {
    if (m_attributes[i].isErased()) continue;
    Acad::ErrorStatus es = attrs[i].open(m_attributes[i], AcDb::kForWrite);
    if (es != Acad::eOk) return es;
  }

  // The normal follows the transformed one; the x factor keeps its sign, so a transform
  // that only moves gives back the same rotation and factors.
  AcGeVector3d n = cz / lz;
  // A negative z factor makes cz point against the normal. With normal Z and factor -2, a plain
  // move gives n = -Z; the flip restores Z, and the projection below gives -2 again.
  if (n.dotProduct(xform * m_normal) < 0) n = -n;
  const double sz = cz.dotProduct(n);
  const double sx = m_scale.sx < 0 ? -lx : lx;
  // Dividing by the signed factor gives the unit direction of the unmirrored x axis: cx = (-2,0,0)
  // with sx = -2 gives (1,0,0), so the rotation stays 0.
  const AcGeVector3d u = cx / sx;
  // Completes a right-handed frame, so a mirror shows up in the sign of sy. Mirroring x on a plain
  // reference gives u = -X and v = -Y, hence sy = -1 and a rotation of pi.
  const AcGeVector3d v = n.crossProduct(u);
  const double sy = cy.dotProduct(v);
  const TzPlaneAxes plane(n);
  // The reference's fields change only from here, after the last possible refusal.
  m_position = xform * m_position;
  m_normal = n;
  m_rotation = plane.angleOf(u);
  m_scale = AcGeScale3d(sx, sy, sz);
  // Attributes take xform itself, since their stored placement does not depend on the block's
  // matrix.
  for (TzEntityAccess& a : attrs)
    if (AcDbEntity* attr = AcDbEntity::cast(a.object())) attr->transformBy(xform);
  return Acad::eOk;
}

// Replaces the block and attribute ids by their mapped ones after the base class has handled its
// own; null ids are never looked up.
void AcDbBlockReference::remapIds(const AcDbIdMapping& mapping) {
  AcDbEntity::remapIds(mapping);
  if (!m_block.isNull()) m_block = mapping.map(m_block);
  for (AcDbObjectId& id : m_attributes)
    if (!id.isNull()) id = mapping.map(id);
}

void AcDbBlockReference::subClose() {
  if (AcDbDatabase* db = database()) {
    // A handle already held is reported to the drawing. Otherwise one is reserved only when there
    // are attributes, and it is kept for later closes. This runs before the base class's close,
    // and a reference outside a drawing skips it.
    if (!m_seqend.isNull()) tzNoteHandleInUse(db, m_seqend);
    else if (!m_attributes.empty()) m_seqend = tzReserveHandle(db);
  }
  AcDbEntity::subClose();
}
