/*
 * Keeps named entries in one vector in insertion order and finds them by linear search, by key
 * without regard to case or by id. Erasing an object does not take its entry out: the entry stays,
 * skipped by getAt, counting and iteration, until setAt reuses its place for the same key. Calls
 * that add, rename or remove entries check for write access, then do the steps that can fail, and
 * touch the vector last, so an error return leaves the entries as they were. Iterators work on
 * their own copy of the live entries.
 */
#include "platform/db/dictionary.h"
#include <algorithm>
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/object_peek.h"
#include "platform/db/stub.h"
#include "platform/mbcs/mbcs.h"

ACRX_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, "DICTIONARY")

namespace {
// The entry for a key: a live one if there is one, else an erased one (kept so a new
// object for that key takes its place); -1 when none.
long findKey(const std::vector<AcDbDictionary::Entry>& entries, const char* key, bool liveOnly) {
  // With entries "A" erased and "a" live, the key "a" remembers index 0 and then returns 1, the
  // live one. Without the live entry the answer is 0, or -1 when liveOnly is set.
  long erasedMatch = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (_mbsicmp(entries[i].key, key) != 0) continue;
    if (!entries[i].id.isErased()) return static_cast<long>(i);
    if (erasedMatch < 0) erasedMatch = static_cast<long>(i);
  }
  return liveOnly ? -1 : erasedMatch;
}

// Erased entries match too, so a caller that wants only live ones must test the id itself.
long findId(const std::vector<AcDbDictionary::Entry>& entries, AcDbObjectId id) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].id == id) return static_cast<long>(i);
  return -1;
}

// Tells whether someone holds the object open, without opening it. An id with no stub has nothing
// that could be held, so it passes.
Acad::ErrorStatus openState(AcDbObjectId id) {
  const AcDbStub* s = id.stub();
  if (s == nullptr) return Acad::eOk;
  if (s->writer) return Acad::eWasOpenForWrite;
  if (s->readers > 0) return Acad::eWasOpenForRead;
  return Acad::eOk;
}
}  // namespace

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

Acad::ErrorStatus AcDbDictionary::getAt(const char* key, AcDbObject*& entry, AcDb::OpenMode mode) const {
  entry = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(key, id);
  if (es != Acad::eOk) return es;
  return acdbOpenAcDbObject(entry, id, mode);
}

Acad::ErrorStatus AcDbDictionary::getAt(const char* key, AcDbObjectId& id) const {
  assertReadEnabled();
  if (key == nullptr) return Acad::eInvalidInput;
  const long i = findKey(m_entries, key, true);
  if (i < 0) return Acad::eKeyNotFound;
  id = m_entries[static_cast<std::size_t>(i)].id;
  return Acad::eOk;
}

bool AcDbDictionary::has(const char* key) const {
  AcDbObjectId id;
  return getAt(key, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId id) const {
  assertReadEnabled();
  return !id.isNull() && !id.isErased() && findId(m_entries, id) >= 0;
}

// Unlike has, this also answers for an entry whose object is erased.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, CString& key) const {
  assertReadEnabled();
  const long i = id.isNull() ? -1 : findId(m_entries, id);
  if (i < 0) return Acad::eKeyNotFound;
  key = m_entries[static_cast<std::size_t>(i)].key;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setAt(const char* key, AcDbObject* obj, AcDbObjectId& id) {
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (key == nullptr || *key == '\0') return Acad::eInvalidInput;
  if (obj == nullptr) return Acad::eNullObjectPointer;
  if (obj->isDatabaseResident()) return Acad::eAlreadyInDb;
  Acad::ErrorStatus es = db->faultPlan().check(AcDbFaultPlan::kAddToDictionary, objectId());
  if (es != Acad::eOk) return es;

  // Erased entries count here, so a new object takes over the place of an erased one with the same
  // key instead of adding a second entry.
  const long at = findKey(m_entries, key, false);
  AcDbObjectId old = at < 0 ? AcDbObjectId::kNull : m_entries[static_cast<std::size_t>(at)].id;
  // The replaced object is erased; someone holding it open would be left with an
  // object erased under them, so that is refused before anything changes.
  if (!old.isNull() && !old.isErased() && old.isValid()) {
    es = openState(old);
    if (es != Acad::eOk) return es;
  }
  AcDbObjectId newId;
  // The new object goes in before the old one is erased: if the database refuses it, the old entry
  // is still whole and obj is not in the dictionary.
  es = db->addAcDbObject(newId, obj);
  if (es != Acad::eOk) return es;
  obj->setOwnerId(objectId());
  if (at < 0) {
    m_entries.push_back(Entry{CString(key), newId});
  } else {
    if (!old.isNull() && !old.isErased() && old.isValid()) {
      AcDbObject* replaced = nullptr;
      if (acdbOpenAcDbObject(replaced, old, AcDb::kForWrite) == Acad::eOk) {
        replaced->erase();
        replaced->close();
      }
    }
    // The place in the insertion order stays, but the key takes the new spelling: setting "ABC"
    // over "abc" leaves "ABC".
    m_entries[static_cast<std::size_t>(at)] = Entry{CString(key), newId};
  }
  id = newId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const char* key) {
  AcDbObjectId removed;
  return remove(key, removed);
}

Acad::ErrorStatus AcDbDictionary::remove(const char* key, AcDbObjectId& removedId) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (key == nullptr) return Acad::eInvalidInput;
  const long i = findKey(m_entries, key, true);
  if (i < 0) return Acad::eKeyNotFound;
  AcDbObjectId id = m_entries[static_cast<std::size_t>(i)].id;
  // The owner is cleared first; if that fails the entry stays, so no entry is dropped while its
  // object still names this dictionary as owner.
  Acad::ErrorStatus es = id.isValid() ? tzSetOwnerOf(id, AcDbObjectId::kNull) : Acad::eOk;
  if (es != Acad::eOk) return es;
  m_entries.erase(m_entries.begin() + i);
  removedId = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // By id an erased entry can be taken out too, which removal by key does not do.
  const long i = id.isNull() ? -1 : findId(m_entries, id);
  if (i < 0) return Acad::eKeyNotFound;
  Acad::ErrorStatus es = id.isValid() ? tzSetOwnerOf(id, AcDbObjectId::kNull) : Acad::eOk;
  if (es != Acad::eOk) return es;
  m_entries.erase(m_entries.begin() + i);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setName(const char* oldKey, const char* newKey) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (oldKey == nullptr || newKey == nullptr || *newKey == '\0') return Acad::eInvalidInput;
  const long i = findKey(m_entries, oldKey, true);
  if (i < 0) return Acad::eKeyNotFound;
  const long clash = findKey(m_entries, newKey, true);
  // A clash with itself is allowed, so "abc" can be renamed to "ABC".
  if (clash >= 0 && clash != i) return Acad::eDuplicateKey;
  m_entries[static_cast<std::size_t>(i)].key = newKey;
  return Acad::eOk;
}

Adesk::UInt32 AcDbDictionary::numEntries() const {
  assertReadEnabled();
  Adesk::UInt32 n = 0;
  for (const Entry& e : m_entries)
    if (!e.id.isErased()) ++n;
  return n;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator(AcRx::DictIterType type) const {
  assertReadEnabled();
  std::vector<Entry> live;
  for (const Entry& e : m_entries)
    if (!e.id.isErased()) live.push_back(e);
  if (type == AcRx::kDictSorted)
    std::stable_sort(live.begin(), live.end(),
                     [](const Entry& a, const Entry& b) { return _mbsicmp(a.key, b.key) < 0; });
  // The caller owns the iterator; later changes to the dictionary's entries do not reach it.
  return new AcDbDictionaryIterator(std::move(live));
}

bool AcDbDictionary::isTreatElementsAsHard() const {
  assertReadEnabled();
  return m_hard;
}

void AcDbDictionary::setTreatElementsAsHard(bool hard) {
  if (!writeAllowed()) return;
  m_hard = hard;
}

int AcDbDictionary::mergeStyle() const {
  assertReadEnabled();
  return m_mergeStyle;
}

void AcDbDictionary::setMergeStyle(int style) {
  if (!writeAllowed()) return;
  m_mergeStyle = style;
}

AcDbObject* AcDbDictionary::clone() const {
  assertReadEnabled();
  AcDbDictionary* copy = new AcDbDictionary(*this);
  copy->m_entries.clear();  // entries belong to this dictionary; a copy maker adds its own
  return copy;
}

void AcDbDictionary::remapIds(const AcDbIdMapping& mapping) {
  AcDbObject::remapIds(mapping);
  for (Entry& e : m_entries) e.id = mapping.map(e.id);
}

const std::vector<AcDbDictionary::Entry>& AcDbDictionary::entries() const {
  assertReadEnabled();
  return m_entries;
}

// Never replaces: a live entry with the key is refused, while an erased one stays and the new
// entry goes to the end, where findKey prefers it for being live. An id that is not valid is
// entered without setting an owner.
Acad::ErrorStatus AcDbDictionary::setAtResident(const char* key, AcDbObjectId id, bool own) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (key == nullptr || *key == '\0') return Acad::eInvalidInput;
  if (id.isNull()) return Acad::eNullObjectId;
  if (findKey(m_entries, key, true) >= 0) return Acad::eDuplicateKey;
  if (own && id.isValid()) {
    Acad::ErrorStatus es = tzSetOwnerOf(id, objectId());
    if (es != Acad::eOk) return es;
  }
  m_entries.push_back(Entry{CString(key), id});
  return Acad::eOk;
}

AcDbDictionaryIterator::AcDbDictionaryIterator(std::vector<AcDbDictionary::Entry> entries)
    : m_entries(std::move(entries)) {}

// The pointer leads into the iterator's own copy, so it is good only while the iterator lives.
const char* AcDbDictionaryIterator::name() const {
  return done() ? nullptr : static_cast<const char*>(m_entries[m_pos].key);
}

AcDbObjectId AcDbDictionaryIterator::objectId() const {
  return done() ? AcDbObjectId::kNull : m_entries[m_pos].id;
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode) {
  obj = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenAcDbObject(obj, m_entries[m_pos].id, mode);
}

bool AcDbDictionaryIterator::done() const { return m_pos >= m_entries.size(); }

// Returns whether the new position holds an entry: with two entries the first call gives true, the
// second false, and later calls stay at the end.
bool AcDbDictionaryIterator::next() {
  if (!done()) ++m_pos;
  return !done();
}
