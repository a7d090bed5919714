/*
 * Owns a drawing's objects and gives out ids for them. Each object hangs on a slot found by its
 * handle, and an id refers to the slot, so an id can exist before its object does. Header
 * variables are stored as ids and checked again when read, falling back to a standard record if
 * the stored one is no longer live. The model space extents are kept up to date as entities close
 * and are erased, and measured afresh only when that bookkeeping cannot tell the answer. The
 * reader can fill one database and hand its whole contents to another through takeContentsFrom.
 */
#include "platform/db/database.h"
#include <algorithm>
#include <cstring>
#include <strings.h>
#include "platform/db/block_table_record.h"
#include "platform/db/database_impl.h"
#include "platform/db/database_reactor.h"
#include "platform/db/default_drawing.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/entity_checks.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/object_peek.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text_style_table_record.h"
#include "platform/ge/extents.h"
#include "platform/mbcs/mbcs.h"

namespace {
// The box of an empty drawing is inside out, with +1e20 as its minimum and -1e20 as its maximum.
// The min and max in noteEntityClosed then take over the first entity's box unchanged.
constexpr double kEmpty = 1e20;

// Lets the platform read an object on its own behalf without it counting as an open
// of the caller's (and without a violation when it is closed).
class PeekRead {
 public:
  // An object without a slot is simply read, with nothing counted. The count is the one
  // openObjects() and takeContentsFrom() look at, so a guard should live no longer than the read
  // it covers.
  explicit PeekRead(const AcDbObject* obj) : m_stub(obj == nullptr ? nullptr : obj->stub()) {
    if (m_stub != nullptr) ++m_stub->readers;
  }
  ~PeekRead() {
    if (m_stub != nullptr) --m_stub->readers;
  }
  // A copy would lower the reader count a second time.
  PeekRead(const PeekRead&) = delete;
  PeekRead& operator=(const PeekRead&) = delete;

 private:
  AcDbStub* m_stub;
};

bool liveIn(const AcDbDatabase* db, AcDbObjectId id) {
  return id.isValid() && !id.isErased() && id.database() == db;
}

// Checks an id given for a header variable: a live record of this database of that class.
Acad::ErrorStatus checkRecord(const AcDbDatabase* db, AcDbObjectId id, const AcRxClass* cls) {
  if (id.isNull()) return Acad::eNullObjectId;
  if (!id.isValid()) return Acad::eUnknownHandle;
  if (id.database() != db) return Acad::eWrongDatabase;
  if (id.isErased()) return Acad::eWasErased;
  // This dereferences the peeked object, so it has to come after the tests that turn away ids
  // without a usable one.
  if (!tzPeekObject(id)->isKindOf(cls)) return Acad::eWrongObjectType;
  return Acad::eOk;
}

// False means the entity adds nothing to a box, either because it cannot give extents or because
// they are empty.
bool entityExtents(const AcDbEntity* ent, AcDbExtents& ext) {
  PeekRead peek(ent);
  return ent->getGeomExtents(ext) == Acad::eOk && !ext.isEmpty();
}

// Null both for an id that is not a block's and for a block without a layout, so a caller looking
// for a layout must compare with an id that is not null.
AcDbObjectId layoutOfBlock(AcDbObjectId blockId) {
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(tzPeekObject(blockId));
  if (block == nullptr) return AcDbObjectId::kNull;
  PeekRead peek(block);
  return block->getLayoutId();
}
}  // namespace

std::string tzDescribeSlot(const AcDbStub* stub) {
  if (stub == nullptr) return "null object";
  std::string text = "handle " + AcDbHandle(stub->handle).toString();
  text += " (";
  // A slot has no object while its handle has only been referred to, as after getAcDbObjectId with
  // createIfNotFound.
  text += stub->object == nullptr ? "no object" : stub->object->isA()->name();
  text += ")";
  return text;
}

void tzRecordViolation(const AcDbStub* stub, const std::string& what) {
  // Without a slot there is no database to ask, so the working database takes the record; if there
  // is none either, the violation is dropped.
  AcDbDatabase* db = stub != nullptr ? stub->db : acdbHostApplicationServices()->workingDatabase();
  if (db != nullptr) db->recordViolation(what);
}

// Slots are added at the end of a deque, which leaves the existing ones where they are, so the
// pointers held by ids and by byHandle stay good. The seed moves only when it has to: with seed
// 0x20, handle 0x30 makes it 0x31 and handle 0x10 leaves it at 0x20.
AcDbStub* AcDbDatabase::Impl::newSlot(std::uint64_t handle) {
  slots.emplace_back();
  AcDbStub* s = &slots.back();
  s->db = self;
  s->handle = handle;
  byHandle.insert(handle, s);
  if (handle > maxHandle) maxHandle = handle;
  if (seed != 0 && handle >= seed) seed = handle + 1;  // 0 once the last handle is taken: none is left
  return s;
}

// The cache saves a search by name on each call. It is filled again when the record it holds has
// been erased or is not of this database.
AcDbObjectId AcDbDatabase::Impl::standardRecord(AcDbObjectId& cache, AcDbObjectId table, const char* name) const {
  if (!liveIn(self, cache)) cache = AcDbSymbolTable::lookupRecord(table, name);
  return cache;
}

// Measures the model space entities that are not erased and that have extents. Afterwards the
// growth tracking starts anew: no last grower, and every handle given so far counts as seen.
void AcDbDatabase::Impl::recomputeExtents() const {
  AcDbExtents box;
  const AcDbBlockTableRecord* ms = AcDbBlockTableRecord::cast(tzPeekObject(self->modelSpaceId()));
  if (ms != nullptr) {
    PeekRead peek(ms);
    for (const AcDbObjectId& id : ms->entityIds()) {
      if (!id.isValid() || id.isErased()) continue;
      const AcDbEntity* ent = AcDbEntity::cast(tzPeekObject(id));
      AcDbExtents e;
      if (ent != nullptr && entityExtents(ent, e)) box.addExt(e);
    }
  }
  if (box.isEmpty()) {
    extMin = AcGePoint3d(kEmpty, kEmpty, kEmpty);
    extMax = AcGePoint3d(-kEmpty, -kEmpty, -kEmpty);
  } else {
    extMin = box.minPoint();
    extMax = box.maxPoint();
  }
  extDirty = false;
  extGrower.setNull();
  extSeenHandle = maxHandle;
}

// Exchanges what belongs to the drawing, while reactors, violations, the fault plan and the last
// file error stay with their own database. A new field of Impl that describes the drawing has to
// be added here, or it would stay behind with the wrong contents.
void AcDbDatabase::Impl::swapContents(Impl& o) {
  slots.swap(o.slots);  // swapping deques keeps every slot where it is
  byHandle.swap(o.byHandle);
  std::swap(seed, o.seed);
  std::swap(maxHandle, o.maxHandle);
  std::swap(blockTable, o.blockTable);
  std::swap(layerTable, o.layerTable);
  std::swap(styleTable, o.styleTable);
  std::swap(linetypeTable, o.linetypeTable);
  otherTables.swap(o.otherTables);
  std::swap(namedObjects, o.namedObjects);
  std::swap(clayer, o.clayer);
  std::swap(textstyle, o.textstyle);
  std::swap(celtype, o.celtype);
  std::swap(tilemode, o.tilemode);
  std::swap(currentLayout, o.currentLayout);
  std::swap(modelSpace, o.modelSpace);
  std::swap(paperSpace, o.paperSpace);
  std::swap(layerZero, o.layerZero);
  std::swap(byLayer, o.byLayer);
  std::swap(byBlock, o.byBlock);
  std::swap(continuous, o.continuous);
  std::swap(standardStyle, o.standardStyle);
  std::swap(extMin, o.extMin);
  std::swap(extMax, o.extMax);
  std::swap(extDirty, o.extDirty);
  std::swap(extGrower, o.extGrower);
  std::swap(extBeforeMin, o.extBeforeMin);
  std::swap(extBeforeMax, o.extBeforeMax);
  std::swap(extSeenHandle, o.extSeenHandle);
  unmodelledHeader.swap(o.unmodelledHeader);
  std::swap(version, o.version);
  // The slots came over with the other database's pointer in them; id.database() and the ownership
  // checks need the new one.
  for (AcDbStub& s : slots) s.db = self;
  for (AcDbStub& s : o.slots) s.db = o.self;
}

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool /*noDocument*/) : m(new Impl) {
  // This has to be set before the default drawing is built, since newSlot copies it into each
  // slot.
  m->self = this;
  if (buildDefaultDrawing) tzBuildDefaultDrawing(*this);
}

AcDbDatabase::~AcDbDatabase() {
  const std::vector<AcDbDatabaseReactor*> reactors = m->reactors;  // one may remove itself
  m->reactors.clear();
  // Reactors hear of the end while the objects still exist. They are called from a copy because
  // the member list is cleared first.
  for (AcDbDatabaseReactor* r : reactors) r->goodbye(this);
  for (AcDbStub& s : m->slots) {
    AcDbObject* obj = s.object;
    s.object = nullptr;  // the owner deleting it: no complaint from the object
    if (obj != nullptr) obj->setStub(nullptr);
    delete obj;
  }
  // tzRecordViolation falls back on the working database, so the host must not keep a pointer to
  // this one.
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// ---- symbol tables ----

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, m->blockTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, m->layerTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, m->styleTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, m->linetypeTable, mode);
}
AcDbObjectId AcDbDatabase::blockTableId() const { return m->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return m->layerTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return m->styleTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return m->linetypeTable; }

AcDbObjectId AcDbDatabase::otherTableId(const char* dxfName) const {
  if (dxfName == nullptr) return AcDbObjectId::kNull;
  for (const auto& t : m->otherTables)
    if (strcasecmp(t.first.c_str(), dxfName) == 0) return t.second;
  return AcDbObjectId::kNull;
}

// The name is matched without regard to case. A null id removes the entry, and for a name that is
// not listed it does nothing.
void AcDbDatabase::setOtherTableId(const char* dxfName, AcDbObjectId id) {
  if (dxfName == nullptr || *dxfName == '\0') return;
  for (auto it = m->otherTables.begin(); it != m->otherTables.end(); ++it) {
    if (strcasecmp(it->first.c_str(), dxfName) == 0) {
      if (id.isNull()) m->otherTables.erase(it);
      else it->second = id;
      return;
    }
  }
  if (!id.isNull()) m->otherTables.emplace_back(dxfName, id);
}

std::vector<std::string> AcDbDatabase::otherTableNames() const {
  std::vector<std::string> names;
  for (const auto& t : m->otherTables) names.push_back(t.first);
  return names;
}

// The cached records go together with their table. A record of the former table can still be live
// in this database, so liveIn alone would go on accepting it.
void AcDbDatabase::setTableId(const char* dxfName, AcDbObjectId id) {
  if (dxfName == nullptr) return;
  if (strcasecmp(dxfName, "BLOCK_RECORD") == 0) {
    m->blockTable = id;
    m->modelSpace.setNull();
    m->paperSpace.setNull();
  } else if (strcasecmp(dxfName, "LAYER") == 0) {
    m->layerTable = id;
    m->layerZero.setNull();
  } else if (strcasecmp(dxfName, "STYLE") == 0) {
    m->styleTable = id;
    m->standardStyle.setNull();
  } else if (strcasecmp(dxfName, "LTYPE") == 0) {
    m->linetypeTable = id;
    m->byLayer.setNull();
    m->byBlock.setNull();
    m->continuous.setNull();
  } else {
    setOtherTableId(dxfName, id);
  }
}

AcDbObjectId AcDbDatabase::modelSpaceId() const {
  // Kept once found; the standard blocks are never renamed.
  if (!liveIn(this, m->modelSpace)) m->modelSpace = AcDbSymbolTable::lookupRecord(m->blockTable, ACDB_MODEL_SPACE);
  return m->modelSpace;
}

AcDbObjectId AcDbDatabase::paperSpaceId() const {
  if (!liveIn(this, m->paperSpace)) m->paperSpace = AcDbSymbolTable::lookupRecord(m->blockTable, ACDB_PAPER_SPACE);
  return m->paperSpace;
}

// ---- dictionaries ----

AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return m->namedObjects; }

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode) {
  return acdbOpenObject(dict, m->namedObjects, mode);
}

void AcDbDatabase::setNamedObjectsDictionaryId(AcDbObjectId id) { m->namedObjects = id; }

namespace {
// A missing dictionary and a missing key both give null, which the getters below turn into
// eKeyNotFound; nothing is created.
AcDbObjectId namedEntry(AcDbObjectId nod, const char* key) {
  const AcDbDictionary* dict = AcDbDictionary::cast(tzPeekObject(nod));
  if (dict == nullptr) return AcDbObjectId::kNull;
  PeekRead peek(dict);
  AcDbObjectId id;
  if (dict->getAt(key, id) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}
}  // namespace

AcDbObjectId AcDbDatabase::layoutDictionaryId() const { return namedEntry(m->namedObjects, "ACAD_LAYOUT"); }
AcDbObjectId AcDbDatabase::groupDictionaryId() const { return namedEntry(m->namedObjects, "ACAD_GROUP"); }

Acad::ErrorStatus AcDbDatabase::getLayoutDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode) {
  dict = nullptr;
  AcDbObjectId id = layoutDictionaryId();
  if (id.isNull()) return Acad::eKeyNotFound;
  return acdbOpenObject(dict, id, mode);
}

Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode) {
  dict = nullptr;
  AcDbObjectId id = groupDictionaryId();
  if (id.isNull()) return Acad::eKeyNotFound;
  return acdbOpenObject(dict, id, mode);
}

// ---- header variables ----

AcDbObjectId AcDbDatabase::clayer() const { return liveIn(this, m->clayer) ? m->clayer : layerZero(); }

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
  Acad::ErrorStatus es = checkRecord(this, layerId, AcDbLayerTableRecord::desc());
  if (es != Acad::eOk) return es;
  m->clayer = layerId;
  return Acad::eOk;
}

// An erased style is passed over but not forgotten: the stored id is tested on each read, so it
// counts again if the record comes back. The current layer and linetype work the same way.
AcDbObjectId AcDbDatabase::textstyle() const {
  if (liveIn(this, m->textstyle)) return m->textstyle;
  return m->standardRecord(m->standardStyle, m->styleTable, "Standard");
}

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId styleId) {
  Acad::ErrorStatus es = checkRecord(this, styleId, AcDbTextStyleTableRecord::desc());
  if (es != Acad::eOk) return es;
  m->textstyle = styleId;
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::celtype() const { return liveIn(this, m->celtype) ? m->celtype : byLayerLinetype(); }

Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId linetypeId) {
  Acad::ErrorStatus es = checkRecord(this, linetypeId, AcDbLinetypeTableRecord::desc());
  if (es != Acad::eOk) return es;
  m->celtype = linetypeId;
  return Acad::eOk;
}

// Cached: every append asks for these. The standard records cannot be renamed.
AcDbObjectId AcDbDatabase::byLayerLinetype() const {
  return m->standardRecord(m->byLayer, m->linetypeTable, "ByLayer");
}
AcDbObjectId AcDbDatabase::byBlockLinetype() const {
  return m->standardRecord(m->byBlock, m->linetypeTable, "ByBlock");
}
AcDbObjectId AcDbDatabase::continuousLinetype() const {
  return m->standardRecord(m->continuous, m->linetypeTable, "Continuous");
}
AcDbObjectId AcDbDatabase::layerZero() const { return m->standardRecord(m->layerZero, m->layerTable, "0"); }

bool AcDbDatabase::tilemode() const { return m->tilemode; }

// Setting the value it already has changes nothing, so a paper layout chosen with
// setCurrentLayoutId stays current. Switching from model to paper leads to the layout of
// "*Paper_Space", not to the paper layout that was current before.
Acad::ErrorStatus AcDbDatabase::setTilemode(bool modelSpaceIsCurrent) {
  if (modelSpaceIsCurrent == m->tilemode) return Acad::eOk;
  m->tilemode = modelSpaceIsCurrent;
  // The current layout follows: model, or the layout of "*Paper_Space".
  m->currentLayout = layoutOfBlock(modelSpaceIsCurrent ? modelSpaceId() : paperSpaceId());
  return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const { return AcDbHandle(m->seed); }

Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& h) {
  // Handles that were only referred to count as well, because newSlot raises maxHandle for them
  // too. With maxHandle 0x2F, 0x2F is refused and 0x30 accepted.
  if (h.isNull() || h.value() <= m->maxHandle) return Acad::eInvalidInput;
  m->seed = h.value();
  return Acad::eOk;
}

// Erasing may only mark the box as out of date, so the first read after it pays for the measuring,
// and many erases in a row cost one recompute.
AcGePoint3d AcDbDatabase::extmin() const {
  if (m->extDirty) m->recomputeExtents();
  return m->extMin;
}

AcGePoint3d AcDbDatabase::extmax() const {
  if (m->extDirty) m->recomputeExtents();
  return m->extMax;
}

Acad::ErrorStatus AcDbDatabase::setExtmin(const AcGePoint3d& p) {
  if (!tzFinite(p)) return Acad::eInvalidInput;
  if (m->extDirty) m->recomputeExtents();  // so the other corner is current
  m->extMin = p;
  // The box saved before the last growth does not know the corner just given, so erasing the
  // grower must not bring it back. The given corner holds until an entity grows the box or the
  // extents are recomputed.
  m->extGrower.setNull();
  m->extSeenHandle = m->maxHandle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setExtmax(const AcGePoint3d& p) {
  if (!tzFinite(p)) return Acad::eInvalidInput;
  if (m->extDirty) m->recomputeExtents();
  m->extMax = p;
  m->extGrower.setNull();
  m->extSeenHandle = m->maxHandle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::updateExt(bool /*doBestFit*/) {
  // Measures even when nothing is marked out of date, so corners given through setExtmin and
  // setExtmax are replaced.
  m->recomputeExtents();
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::currentLayoutId() const {
  // The stored layout may be null or erased; the current space's own block then names the layout.
  if (liveIn(this, m->currentLayout)) return m->currentLayout;
  return layoutOfBlock(m->tilemode ? modelSpaceId() : paperSpaceId());
}

Acad::ErrorStatus AcDbDatabase::setCurrentLayoutId(AcDbObjectId layoutId) {
  if (layoutId.isNull()) return Acad::eNullObjectId;
  if (!layoutId.isValid()) return Acad::eUnknownHandle;
  if (layoutId.database() != this) return Acad::eWrongDatabase;
  if (layoutId.isErased()) return Acad::eWasErased;
  // A layout is current through its block: find the block that names it.
  const AcDbBlockTable* table = AcDbBlockTable::cast(tzPeekObject(m->blockTable));
  if (table == nullptr) return Acad::eNotApplicable;
  AcDbObjectId block;
  {
    PeekRead peek(table);
    for (const AcDbObjectId& id : table->recordIds()) {
      if (!id.isErased() && layoutOfBlock(id) == layoutId) {
        block = id;
        break;
      }
    }
  }
  if (block.isNull()) return Acad::eInvalidInput;  // not a layout of this drawing
  m->currentLayout = layoutId;
  // The mode follows the layout, so the two cannot disagree: the model space block's layout
  // switches it on, any other switches it off.
  m->tilemode = block == modelSpaceId();
  return Acad::eOk;
}

// With tilemode on, the layout is not looked at. Otherwise the block table is searched for the
// block that names the current layout, and "*Paper_Space" stands in when none does.
AcDbObjectId AcDbDatabase::currentSpaceId() const {
  if (m->tilemode) return modelSpaceId();
  const AcDbObjectId layout = currentLayoutId();
  const AcDbBlockTable* table = AcDbBlockTable::cast(tzPeekObject(m->blockTable));
  if (table != nullptr && !layout.isNull()) {
    PeekRead peek(table);
    for (const AcDbObjectId& id : table->recordIds())
      if (!id.isErased() && layoutOfBlock(id) == layout) return id;
  }
  return paperSpaceId();
}

RawTags& AcDbDatabase::unmodelledHeader() { return m->unmodelledHeader; }
const RawTags& AcDbDatabase::unmodelledHeader() const { return m->unmodelledHeader; }
AcDb::AcDbDwgVersion AcDbDatabase::originalFileVersion() const { return m->version; }
void AcDbDatabase::setOriginalFileVersion(AcDb::AcDbDwgVersion v) { m->version = v; }

// ---- objects ----

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj) {
  if (obj == nullptr) return Acad::eNullObjectPointer;
  if (obj->isDatabaseResident()) return Acad::eAlreadyInDb;
  if (m->seed == 0) return Acad::eOutOfRange;  // every handle is taken: a new one would wrap around
  // The seed is always past every handle in use, forward references included.
  AcDbStub* s = m->newSlot(m->seed);
  // From here on the database owns the object and deletes it in its destructor. The object is left
  // open for write, so the caller has to close it.
  s->object = obj;
  s->writer = true;
  obj->setStub(s);
  id = AcDbObjectId(s);
  m->notifyAppended(obj);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObjectWithHandle(AcDbObjectId& id, AcDbObject* obj, const AcDbHandle& h) {
  if (obj == nullptr) return Acad::eNullObjectPointer;
  if (h.isNull()) return Acad::eNullHandle;
  if (obj->isDatabaseResident()) return Acad::eAlreadyInDb;
  // A slot made for a forward reference takes its object now; any other is taken.
  AcDbStub* s = m->byHandle.find(h.value());
  if (s != nullptr && s->object != nullptr) return Acad::eHandleInUse;
  if (s == nullptr) s = m->newSlot(h.value());
  s->object = obj;
  s->writer = true;
  // The slot may have been in use as a bare reference, so its state is set as for a new one.
  s->readers = 0;
  s->erased = false;
  obj->setStub(s);
  id = AcDbObjectId(s);
  m->notifyAppended(obj);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& h,
                                                Adesk::UInt32 /*xRefId*/) {
  if (h.isNull()) return Acad::eNullHandle;
  AcDbStub* found = m->byHandle.find(h.value());
  // A slot without an object is reported as found only to callers that would accept a new one; the
  // others get eUnknownHandle.
  if (found != nullptr && (found->object != nullptr || createIfNotFound)) {
    id = AcDbObjectId(found);
    return Acad::eOk;
  }
  if (!createIfNotFound) return Acad::eUnknownHandle;
  // Making the slot also moves the seed past the handle, so no later object can be given it by
  // addAcDbObject.
  id = AcDbObjectId(m->newSlot(h.value()));
  return Acad::eOk;
}

// Counts slots without an object too, so a caller walking them with slotAt has to expect ids that
// lead to none.
std::size_t AcDbDatabase::slotCount() const { return m->slots.size(); }

AcDbObjectId AcDbDatabase::slotAt(std::size_t i) const {
  if (i >= m->slots.size()) return AcDbObjectId::kNull;
  return AcDbObjectId(&m->slots[i]);
}

const std::string& AcDbDatabase::lastFileError() const { return m->lastFileError; }
void AcDbDatabase::setLastFileError(const std::string& text) { m->lastFileError = text; }

Acad::ErrorStatus AcDbDatabase::takeContentsFrom(AcDbDatabase& other) {
  // Nothing has changed when an error is returned. An object open only for read also gives
  // eWasOpenForWrite.
  if (&other == this) return Acad::eInvalidInput;
  // An object open in either database would change databases under whoever holds it.
  for (const Impl* d : {m.get(), other.m.get()})
    for (const AcDbStub& s : d->slots)
      if (s.writer || s.readers > 0) return Acad::eWasOpenForWrite;
  // Whatever this database held goes to `other` and dies with it.
  m->swapContents(*other.m);
  // The objects came in by the swap and not through addAcDbObject, so this database's reactors
  // have not heard of them yet.
  if (!m->reactors.empty())
    for (const AcDbStub& s : m->slots)
      if (s.object != nullptr) m->notifyAppended(s.object);
  return Acad::eOk;
}

// ---- accounting ----

std::vector<AcDbObjectId> AcDbDatabase::openObjects() const {
  std::vector<AcDbObjectId> open;
  for (AcDbStub& s : m->slots)
    if (s.writer || s.readers > 0) open.push_back(AcDbObjectId(&s));
  return open;
}

const std::vector<std::string>& AcDbDatabase::violations() const { return m->violations; }
void AcDbDatabase::recordViolation(const std::string& what) { m->violations.push_back(what); }
void AcDbDatabase::clearViolations() { m->violations.clear(); }
AcDbFaultPlan& AcDbDatabase::faultPlan() { return m->faults; }

namespace {

// Whether erasing an entity with extents (el, eh) leaves the box (bl, bh) as it is:
// strictly inside the box, it does; touching or beyond it, the box may shrink. On an axis
// where the box is flat (a 2D drawing's z) every entity sits on both sides, and the others
// keep that value, so only a box flat on every axis needs recomputing.
bool erasingLeavesBox(const AcGePoint3d& bl, const AcGePoint3d& bh, const AcGePoint3d& el, const AcGePoint3d& eh) {
  // With box (0,0,0)-(10,10,0), an entity (2,2,0)-(4,4,0) is strictly inside in x and y and
  // matches the flat z, so the box stays. One at (0,2,0)-(4,4,0) touches the edge in x and may
  // have held it there, so the answer is false.
  bool inside = false, touches = false;
  for (unsigned a = 0; a < 3; ++a) {
    if (bl[a] == bh[a]) touches |= el[a] != bl[a] || eh[a] != bh[a];
    else if (el[a] > bl[a] && eh[a] < bh[a]) inside = true;
    else touches = true;
  }
  return inside && !touches;
}

// Sharing an edge counts as held. The inside-out box of an empty drawing holds nothing.
bool boxHolds(const AcGePoint3d& bl, const AcGePoint3d& bh, const AcGePoint3d& el, const AcGePoint3d& eh) {
  for (unsigned a = 0; a < 3; ++a)
    if (el[a] < bl[a] || eh[a] > bh[a]) return false;
  return true;
}

}  // namespace

// Grows the box by a model space entity that has just been closed, and remembers the last new
// entity that grew it together with the box before that, so that erasing it can be undone cheaply.
// Closing never shrinks the box: the place a moved entity has left stays covered until the next
// recompute.
void AcDbDatabase::noteEntityClosed(AcDbEntity* ent) {
  if (ent == nullptr || ent->isErased() || m->extDirty) return;  // dirty: the next read recomputes
  if (ent->ownerId().isNull() || ent->ownerId() != modelSpaceId()) return;
  AcDbExtents e;
  if (!entityExtents(ent, e)) return;
  const AcGePoint3d& lo = e.minPoint();
  const AcGePoint3d& hi = e.maxPoint();
  const AcDbObjectId id = ent->objectId();
  const std::uint64_t handle = id.handle().value();
  // An entity made earlier but closed after a newer one does not count as fresh. If it grows the
  // box, no grower is kept, and erasing it leads to a recompute instead.
  const bool fresh = handle > m->extSeenHandle;  // measured for the first time
  if (fresh) m->extSeenHandle = handle;
  if (!boxHolds(m->extMin, m->extMax, lo, hi)) {
    if (fresh) {
      // Say the box ends at x = 10 and a new entity reaches 15: the box with 10 is saved, and
      // erasing the entity restores it. If another entity reaching 12 closes in between, it lies
      // in the present box but not in the saved one, so the grower is dropped and the erase ends
      // in a recompute that finds 12.
      m->extGrower = id;
      m->extBeforeMin = m->extMin;
      m->extBeforeMax = m->extMax;
    } else if (id != m->extGrower) {
      m->extGrower.setNull();  // a changed entity grew it: the earlier box holds it no more
    }
  } else if (!m->extGrower.isNull() && id != m->extGrower && !boxHolds(m->extBeforeMin, m->extBeforeMax, lo, hi)) {
    m->extGrower.setNull();  // another entity now reaches into what the last growth added
  }
  m->extMin = AcGePoint3d(std::min(m->extMin.x, lo.x), std::min(m->extMin.y, lo.y), std::min(m->extMin.z, lo.z));
  m->extMax = AcGePoint3d(std::max(m->extMax.x, hi.x), std::max(m->extMax.y, hi.y), std::max(m->extMax.z, hi.z));
}

// There are three outcomes: the last grower gives back the saved box, an entity strictly inside
// leaves the box alone, and any other marks it for recomputing.
void AcDbDatabase::noteEntityErased(AcDbEntity* ent) {
  if (ent == nullptr || m->extDirty) return;
  if (ent->ownerId().isNull() || ent->ownerId() != modelSpaceId()) return;
  if (!m->extGrower.isNull() && ent->objectId() == m->extGrower) {
    // Everything else lies in the box as it was before this entity grew it.
    m->extMin = m->extBeforeMin;
    m->extMax = m->extBeforeMax;
    m->extGrower.setNull();
    return;
  }
  AcDbExtents e;
  // An entity without extents never added to the box, so its going changes nothing.
  if (!entityExtents(ent, e)) return;
  // An entity on the edge of the earlier box may have held it there.
  if (!m->extGrower.isNull() && !erasingLeavesBox(m->extBeforeMin, m->extBeforeMax, e.minPoint(), e.maxPoint()))
    m->extGrower.setNull();
  if (!erasingLeavesBox(m->extMin, m->extMax, e.minPoint(), e.maxPoint())) {
    // Measuring waits for the next read of the corners. Until then noteEntityClosed does nothing
    // either, since the recompute will cover those entities.
    m->extDirty = true;
    m->extGrower.setNull();
  }
}
