/*
 * Keeps a block definition as an ordered list of entity ids and walks over it. An entity gets in
 * through appendAcDbEntity, which makes it resident in the block's database, sets its owner and
 * fills in a missing layer or linetype, or through appendResident, which only sets the owner of
 * one already there. Erased entities stay in the list, so code that reads it has to test
 * isErased() itself. The iterator works on its own copy of the ids and opens an entity only in
 * getEntity.
 */
#include "platform/db/block_table_record.h"
#include <cstring>
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/fault_plan.h"
#include "platform/db/id_argument.h"
#include "platform/db/entity_checks.h"
#include "platform/db/layout.h"
#include "platform/db/object_peek.h"
#include "platform/db/viewport.h"
#include "platform/mbcs/mbcs.h"

ACRX_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, "BLOCK_RECORD")

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

namespace {
// An id held by an entity must name an object of the database the entity goes into.
bool belongsTo(AcDbObjectId id, AcDbDatabase* db) { return id.isNull() || id.database() == db; }

// The next free viewport number of a layout's block: the overall viewport is 1, the
// others follow it, as the CAD program numbers the viewports of a layout.
int nextViewportNumber(const std::vector<AcDbObjectId>& entities) {
  // Starting at 1 keeps that number for the overall viewport even when the block has none yet: an
  // empty block gives 2, and viewports 1, 2 and 4 give 5, since gaps are not filled.
  int highest = 1;
  for (const AcDbObjectId& id : entities) {
    if (id.isErased()) continue;
    const AcDbViewport* vp = AcDbViewport::cast(tzPeekObject(id));
    if (vp == nullptr) continue;
    TzPeekRead peek(vp);
    if (vp->number() > highest) highest = vp->number();
  }
  return highest + 1;
}
}  // namespace

// The refusals come before addAcDbObject, so a refused entity is unchanged and still belongs to
// the caller. The id is written only on success.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent) {
  if (ent == nullptr) return Acad::eNullEntityPointer;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Any status but eOk from the fault plan ends the append here, before the entity or the block
  // has changed.
  Acad::ErrorStatus es = db->faultPlan().check(AcDbFaultPlan::kAppendToBlock, objectId());
  if (es != Acad::eOk) return es;
  if (ent->isDatabaseResident()) return Acad::eAlreadyInDb;
  // Layer and linetype taken from an entity of another drawing would dangle once that
  // drawing goes.
  if (!belongsTo(ent->layerId(), db) || !belongsTo(ent->linetypeId(), db)) return Acad::eWrongDatabase;
  AcDbObjectId newId;
  es = db->addAcDbObject(newId, ent);
  if (es != Acad::eOk) return es;
  // Only a viewport still numbered 0 gets a number, and only in a layout's block other than model
  // space; a number set beforehand is kept. The new viewport is not in m_entities yet, so the scan
  // sees the earlier ones alone.
  AcDbViewport* vp = AcDbViewport::cast(ent);
  if (vp != nullptr && vp->number() == 0 && isLayout() && objectId() != db->modelSpaceId())
    vp->setNumber(nextViewportNumber(m_entities));
  ent->setOwnerId(objectId());
  // Null ids pass belongsTo above, so the defaults are filled in here, from the database the
  // entity has just joined.
  if (ent->layerId().isNull()) ent->setLayer(db->clayer());
  if (ent->linetypeId().isNull()) ent->setLinetype(db->byLayerLinetype());
  m_entities.push_back(newId);
  id = newId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* ent) {
  AcDbObjectId id;
  return appendAcDbEntity(id, ent);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  assertReadEnabled();
  // The caller owns the iterator and must delete it.
  it = new AcDbBlockTableRecordIterator(m_entities, atBeginning, skipDeleted);
  return Acad::eOk;
}

AcGePoint3d AcDbBlockTableRecord::origin() const {
  assertReadEnabled();
  return m_origin;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& p) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (!tzFinite(p)) return Acad::eInvalidInput;
  m_origin = p;
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
  assertReadEnabled();
  // Without a layout id the name decides. Model space must match as a whole, paper space only by
  // its beginning, so that "*Paper_Space0" counts too; case is ignored in both.
  if (!m_layoutId.isNull()) return true;
  const CString& n = name();
  return _mbsicmp(n, ACDB_MODEL_SPACE) == 0 || _mbsnbicmp(n, ACDB_PAPER_SPACE, std::strlen(ACDB_PAPER_SPACE)) == 0;
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const {
  assertReadEnabled();
  return m_layoutId;
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId layoutId) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Null: the block is no layout's. Otherwise a live layout of this drawing.
  if (!layoutId.isNull()) {
    const Acad::ErrorStatus es = tzCheckIdArgument(layoutId, AcDbLayout::desc(), database());
    if (es != Acad::eOk) return es;
  }
  m_layoutId = layoutId;
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isAnonymous() const {
  assertReadEnabled();
  // This holds for layout blocks such as "*Model_Space" as well, so a caller that wants only the
  // other '*' names has to rule those out with isLayout().
  return name().GetAt(0) == '*';
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
  assertReadEnabled();
  for (const AcDbObjectId& id : m_entities) {
    const AcDbObject* obj = tzPeekObject(id);
    // The class name is compared as a whole, so an object of a derived class does not count.
    if (obj != nullptr && !id.isErased() && std::strcmp(obj->isA()->name(), "AcDbAttributeDefinition") == 0)
      return true;
  }
  return false;
}

const CString& AcDbBlockTableRecord::comments() const {
  assertReadEnabled();
  return m_comments;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const char* text) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_comments = text;
  return Acad::eOk;
}

const std::vector<AcDbObjectId>& AcDbBlockTableRecord::entityIds() const {
  assertReadEnabled();
  return m_entities;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendResident(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (id.isNull()) return Acad::eNullObjectId;
  if (!AcDbEntity::cast(tzPeekObject(id))) return Acad::eWrongObjectType;
  // A block that is in no database has nothing to compare with, so the test is passed over for it.
  if (database() != nullptr && id.database() != database()) return Acad::eWrongDatabase;
  for (const AcDbObjectId& e : m_entities)
    if (e == id) return Acad::eAlreadyInDb;
  // The owner is set before the id is listed, so a failure here leaves the list as it was.
  Acad::ErrorStatus es = tzSetOwnerOf(id, objectId());
  if (es != Acad::eOk) return es;
  m_entities.push_back(id);
  return Acad::eOk;
}

AcDbObject* AcDbBlockTableRecord::clone() const {
  assertReadEnabled();
  AcDbBlockTableRecord* copy = new AcDbBlockTableRecord(*this);
  copy->m_entities.clear();  // the entities belong to this block's database
  return copy;
}

void AcDbBlockTableRecord::remapIds(const AcDbIdMapping& mapping) {
  AcDbSymbolTableRecord::remapIds(mapping);
  mapping.mapList(m_entities);
  if (!m_layoutId.isNull()) m_layoutId = mapping.map(m_layoutId);
}

// ---- iterator ----

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool atBeginning,
                                                           bool skipDeleted)
    : m_ids(std::move(ids)) {
  start(atBeginning, skipDeleted);
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  // On an empty list the position becomes 0 or -1, and done() is true for both. Starting at the
  // end also skips backwards: with A, B, C and C erased, the walk begins at B.
  m_pos = atBeginning ? 0 : static_cast<long>(m_ids.size()) - 1;
  skip(atBeginning);
}

bool AcDbBlockTableRecordIterator::done() const { return m_pos < 0 || m_pos >= static_cast<long>(m_ids.size()); }

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  // Once the walk has run off either end, stepping the other way does not bring it back; start()
  // or seek() does.
  if (done()) return;
  m_skipDeleted = skipDeleted;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

void AcDbBlockTableRecordIterator::skip(bool forward) {
  if (!m_skipDeleted) return;
  while (!done() && m_ids[static_cast<std::size_t>(m_pos)].isErased()) m_pos += forward ? 1 : -1;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = m_ids[static_cast<std::size_t>(m_pos)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode,
                                                          bool openErased) const {
  ent = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getEntityId(id);
  if (es != Acad::eOk) return es;
  return acdbOpenAcDbEntity(ent, id, mode, openErased);
}

// Skipping is not applied here, so the iterator can come to rest on an erased entity. An id that
// is not in the list leaves the position alone.
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) {
  for (std::size_t i = 0; i < m_ids.size(); ++i) {
    if (m_ids[i] == id) {
      m_pos = static_cast<long>(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}
