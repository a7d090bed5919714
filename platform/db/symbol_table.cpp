/*
 * Keeps the records of symbol tables in the order they were added, finds them by name without
 * regard to case, and walks them with iterators. m_records is the authority; the name index is a
 * cache made from it at the first lookup, extended as records are added and dropped when a record
 * is renamed or ids are remapped. Lookups reach tables and records through tzPeekObject, and
 * acdbOpenObject is called once the id is known. Code that changes m_records or a record's name
 * must keep the index in step.
 */
#include "platform/db/symbol_table.h"
#include <string>
#include <unordered_map>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/object_peek.h"
#include "platform/db/symbol_name.h"
#include "platform/db/text_style_table_record.h"
#include "platform/mbcs/mbcs.h"

// The four typed tables share one DXF name, so that name cannot tell them apart; recordFitsTable
// tests the class instead.
ACRX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject, nullptr)
ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, "TABLE")
ACRX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, "TABLE")
ACRX_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, "TABLE")
ACRX_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, "TABLE")

// Names folded as _mbsicmp compares them: Latin letters of single-byte characters to
// upper case, double-byte characters (whose trail bytes may look like letters) as they are.
namespace {
// The result serves as a key and the record keeps its own spelling: "Walls" and "WALLS" both give
// "WALLS".
std::string foldedName(const char* name) {
  std::string key(name);
  for (std::size_t pos = 0; pos < key.size();) {
    // Stepping by whole characters keeps a trail byte such as 0x61 from being folded as the letter
    // a, which could give two different names the same key.
    const std::size_t n = tz::mbcsCharLen(key.data(), key.size(), pos);
    if (n == 1) key[pos] = static_cast<char>(tz::mbcsFoldUpper(static_cast<unsigned char>(key[pos])));
    pos += n;
  }
  return key;
}
}  // namespace

// One key can hold several ids, since erased records stay listed and addResident does not compare
// names.
struct AcDbSymbolTable::NameIndex {
  std::unordered_map<std::string, std::vector<AcDbObjectId>> byName;  // in the order of m_records
};

AcDbSymbolTable::AcDbSymbolTable() = default;
// Defined here, where NameIndex is a complete type, because destroying m_index needs its full
// definition.
AcDbSymbolTable::~AcDbSymbolTable() = default;
// Neither the records nor the index is copied, as both refer to the original's records.
AcDbSymbolTable::AcDbSymbolTable(const AcDbSymbolTable& other) : AcDbObject(other), m_dxfName(other.m_dxfName) {}

// Building at first use lets a table be filled through addResident without any indexing until a
// name is looked up.
const AcDbSymbolTable::NameIndex& AcDbSymbolTable::nameIndex() const {
  if (m_index == nullptr) {
    m_index.reset(new NameIndex);
    for (const AcDbObjectId& id : m_records) {
      const CString* recName = AcDbSymbolTableRecord::nameOfRecord(id);
      // An id that does not lead to a symbol table record is left out of the index, though it
      // stays in m_records.
      if (recName != nullptr) m_index->byName[foldedName(*recName)].push_back(id);
    }
  }
  return *m_index;
}

// Call it after the id is appended to m_records, so that ids under one name keep the same order as
// after a full rebuild.
void AcDbSymbolTable::indexRecord(AcDbObjectId id) {
  if (m_index == nullptr) return;  // built from m_records when next needed
  const CString* recName = AcDbSymbolTableRecord::nameOfRecord(id);
  if (recName != nullptr) m_index->byName[foldedName(*recName)].push_back(id);
}

// A live record wins over an erased one, wherever it stands. For ids A (erased) and B (live) under
// one name the result is B; if both are erased it is A with getErased and null without.
AcDbObjectId AcDbSymbolTable::lookupRecord(AcDbObjectId tableId, const char* name, bool getErased) {
  const AcDbSymbolTable* table = AcDbSymbolTable::cast(tzPeekObject(tableId));
  if (table == nullptr || name == nullptr) return AcDbObjectId::kNull;
  const NameIndex& index = table->nameIndex();
  auto found = index.byName.find(foldedName(name));
  if (found == index.byName.end()) return AcDbObjectId::kNull;
  AcDbObjectId erasedMatch;
  for (const AcDbObjectId& id : found->second) {
    if (!id.isErased()) return id;
    if (getErased && erasedMatch.isNull()) erasedMatch = id;
  }
  return erasedMatch;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  // The same flag lets the search return an erased record and is passed on to the opening.
  return acdbOpenObject(rec, id, mode, openErased);
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbObjectId& id, bool getErased) const {
  assertReadEnabled();
  if (name == nullptr) return Acad::eInvalidInput;
  const AcDbObjectId found = lookupRecord(objectId(), name, getErased);
  if (found.isNull()) return Acad::eKeyNotFound;
  // The caller's id is written on success alone and keeps its value otherwise.
  id = found;
  return Acad::eOk;
}

bool AcDbSymbolTable::has(const char* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

// Goes through the list by id, so the cost grows with the table; an erased record counts as absent
// even though it is still listed.
bool AcDbSymbolTable::has(AcDbObjectId id) const {
  assertReadEnabled();
  if (id.isNull() || id.isErased()) return false;
  for (const AcDbObjectId& rid : m_records)
    if (rid == id) return true;
  return false;
}

namespace {
// A typed table takes only records of its own class.
bool recordFitsTable(const AcDbSymbolTable* table, const AcDbSymbolTableRecord* rec) {
  if (table->isKindOf(AcDbBlockTable::desc())) return rec->isKindOf(AcDbBlockTableRecord::desc());
  if (table->isKindOf(AcDbLayerTable::desc())) return rec->isKindOf(AcDbLayerTableRecord::desc());
  if (table->isKindOf(AcDbTextStyleTable::desc())) return rec->isKindOf(AcDbTextStyleTableRecord::desc());
  if (table->isKindOf(AcDbLinetypeTable::desc())) return rec->isKindOf(AcDbLinetypeTableRecord::desc());
  // A table of some other class takes any record.
  return true;
}
}  // namespace

// Every check comes before addAcDbObject, so a refused record has not been entered in the database
// or the table.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* rec) {
  if (rec == nullptr) return Acad::eNullObjectPointer;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (rec->isDatabaseResident()) return Acad::eAlreadyInDb;
  if (!recordFitsTable(this, rec)) return Acad::eWrongObjectType;
  const bool isBlockTable = isKindOf(AcDbBlockTable::desc());
  const CString& name = rec->name();
  // Names starting with a star are accepted by the block table alone.
  if (!tzIsValidSymbolName(name, isBlockTable)) return Acad::eInvalidSymbolTableName;
  if (!lookupRecord(objectId(), name).isNull()) return Acad::eDuplicateRecordName;
  // Placed after the argument checks and before the first change, so a planned fault leaves the
  // table as it was.
  Acad::ErrorStatus es = db->faultPlan().check(AcDbFaultPlan::kAddToTable, objectId());
  if (es != Acad::eOk) return es;
  AcDbObjectId newId;
  es = db->addAcDbObject(newId, rec);
  if (es != Acad::eOk) return es;
  // setName finds the table through this owner id, so without it later renames would skip the
  // duplicate check and leave the index stale.
  rec->setOwnerId(objectId());
  m_records.push_back(newId);
  indexRecord(newId);
  id = newId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning,
                                               bool skipDeleted) const {
  assertReadEnabled();
  // The iterator works on its own copy of the list, so records added later do not appear in it.
  // The caller owns the iterator.
  it = new AcDbSymbolTableIterator(m_records, atBeginning, skipDeleted);
  return Acad::eOk;
}

// This is the table's own list, not a copy: later additions show through the reference and may
// invalidate iterators into it.
const std::vector<AcDbObjectId>& AcDbSymbolTable::recordIds() const {
  assertReadEnabled();
  return m_records;
}

// Lists a record that already has an id. Its name is neither validated nor compared with the
// others, unlike in add.
Acad::ErrorStatus AcDbSymbolTable::addResident(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (id.isNull()) return Acad::eNullObjectId;
  if (!AcDbSymbolTableRecord::cast(tzPeekObject(id))) return Acad::eWrongObjectType;
  if (database() != nullptr && id.database() != database()) return Acad::eWrongDatabase;
  for (const AcDbObjectId& rid : m_records)
    if (rid == id) return Acad::eAlreadyInDb;
  // The owner is set first, so if that fails the list and the index are unchanged.
  Acad::ErrorStatus es = tzSetOwnerOf(id, objectId());
  if (es != Acad::eOk) return es;
  m_records.push_back(id);
  indexRecord(id);
  return Acad::eOk;
}

AcDbObject* AcDbSymbolTable::clone() const {
  assertReadEnabled();
  AcDbSymbolTable* copy = new AcDbSymbolTable(*this);
  copy->m_records.clear();  // records belong to this table's database
  return copy;
}

void AcDbSymbolTable::remapIds(const AcDbIdMapping& mapping) {
  AcDbObject::remapIds(mapping);
  mapping.mapList(m_records);
  // The index still holds the ids from before the mapping, so it has to be rebuilt from the new
  // list.
  m_index.reset();
}

// The old key is not known here, so the whole index goes and the next lookup rebuilds it.
void AcDbSymbolTable::noteRenamed() { m_index.reset(); }

// Gives each typed table a clone() that creates its own class, since the base version would create
// a plain AcDbSymbolTable, and lets getAt and getRecord hand out the record type directly. The
// name search itself stays in the base class.
#define TZ_DEFINE_TYPED_TABLE(Table, Record, Iterator)                                                         \
  AcDbObject* Table::clone() const {                                                                           \
    assertReadEnabled();                                                                                       \
    Table* copy = new Table(*this);                                                                            \
    copy->m_records.clear();                                                                                   \
    return copy;                                                                                               \
  }                                                                                                            \
  Acad::ErrorStatus Table::getAt(const char* name, Record*& rec, AcDb::OpenMode mode, bool openErased) const { \
    rec = nullptr;                                                                                             \
    AcDbObjectId id;                                                                                           \
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);                                       \
    if (es != Acad::eOk) return es;                                                                            \
    return acdbOpenObject(rec, id, mode, openErased);                                                          \
  }                                                                                                            \
  Acad::ErrorStatus Iterator::getRecord(Record*& rec, AcDb::OpenMode mode, bool openErased) const {            \
    return AcDbSymbolTableIterator::getRecord<Record>(rec, mode, openErased);                                  \
  }
TZ_DEFINE_TYPED_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
TZ_DEFINE_TYPED_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
TZ_DEFINE_TYPED_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
TZ_DEFINE_TYPED_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)

// ---- iterator ----

AcDbSymbolTableIterator::AcDbSymbolTableIterator(std::vector<AcDbObjectId> ids, bool atBeginning, bool skipDeleted)
    : m_ids(std::move(ids)) {
  start(atBeginning, skipDeleted);
}

// Starting at the end of an empty list gives position -1, which done() reports at once; this is
// why the position is signed.
void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  m_pos = atBeginning ? 0 : static_cast<long>(m_ids.size()) - 1;
  skip(atBeginning);
}

bool AcDbSymbolTableIterator::done() const { return m_pos < 0 || m_pos >= static_cast<long>(m_ids.size()); }

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  // Once past either end the iterator stays there, and a step the other way does not bring it
  // back; start() or seek() does.
  if (done()) return;
  m_skipDeleted = skipDeleted;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

// Moves on in the direction of travel until a live record or the end. With the middle one of three
// records erased, a forward step from 0 lands on 2.
void AcDbSymbolTableIterator::skip(bool forward) {
  if (!m_skipDeleted) return;
  while (!done() && m_ids[static_cast<std::size_t>(m_pos)].isErased()) m_pos += forward ? 1 : -1;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = m_ids[static_cast<std::size_t>(m_pos)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getRecordId(id);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}

// Goes to the record even if it is erased and deleted ones are being skipped. When the id is not
// in the list the position does not change.
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) {
  for (std::size_t i = 0; i < m_ids.size(); ++i) {
    if (m_ids[i] == id) {
      m_pos = static_cast<long>(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

// ---- record ----

ACRX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject, nullptr)

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

// Makes no read check, and returns a pointer into the record itself, valid while the record
// exists; null if the id leads to no such record.
const CString* AcDbSymbolTableRecord::nameOfRecord(AcDbObjectId id) {
  const AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(tzPeekObject(id));
  return rec == nullptr ? nullptr : &rec->m_name;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(CString& name) const {
  assertReadEnabled();
  name = m_name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const char*& name) const {
  assertReadEnabled();
  // The pointer refers to the text held by m_name, so it must not be used after the record is
  // renamed or destroyed.
  name = m_name;
  return Acad::eOk;
}

const CString& AcDbSymbolTableRecord::name() const {
  assertReadEnabled();
  return m_name;
}

// Before the record is in a table just an empty or null name is refused, and add() makes the other
// checks. Once it is resident with a table as owner, the full checks run here.
Acad::ErrorStatus AcDbSymbolTableRecord::setName(const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Which characters a name may hold is decided by the table at add(); here only what
  // would make the record unreachable or ambiguous is refused.
  if (name == nullptr || name[0] == '\0') return Acad::eInvalidSymbolTableName;
  AcDbSymbolTable* table = AcDbSymbolTable::cast(tzPeekObject(ownerId()));
  if (isDatabaseResident() && table != nullptr) {
    const bool isBlockTable = table->isKindOf(AcDbBlockTable::desc());
    if (!tzIsValidSymbolName(name, isBlockTable)) return Acad::eInvalidSymbolTableName;
    AcDbObjectId other = AcDbSymbolTable::lookupRecord(ownerId(), name);
    // A record may find itself: changing "walls" to "Walls" gives the same key and its own id,
    // which is no duplicate.
    if (!other.isNull() && other != objectId()) return Acad::eDuplicateRecordName;
  }
  m_name = name;
  // The lookup above may have just built the index under the old name, so it has to be dropped
  // after the change.
  if (table != nullptr) table->noteRenamed();
  return Acad::eOk;
}
