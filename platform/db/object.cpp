/*
 * Runs the open and close states of database objects and keeps their rarely used links and tags.
 * The state is a writer flag and a reader count in the slot behind m_stub, and the functions here
 * do not leave both set. A caller opens by id, works through accessors that check the slot, and
 * ends with close(). The end of a write open runs subClose(), then notifies the database, then
 * drops the flag. An object without a slot passes the read and write checks.
 */
#include "platform/db/object.h"
#include "platform/db/database.h"
#include "platform/db/database_impl.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/stub.h"

ACRX_DEFINE_ROOT_MEMBERS(AcDbObject)

// Rarely used data sits behind one pointer, so an ordinary entity pays 8 bytes for it.
struct AcDbObject::Extra {
  AcDbObjectId extDict;
  std::vector<AcDbObjectId> reactors;
  RawTags xdata;
  RawTags unmodelled;
};

namespace {
// Shared empty lists let the const accessors return a reference without creating an Extra just for
// reading.
const std::vector<AcDbObjectId> kNoIds;
const RawTags kNoTags;

std::string describe(const AcDbObject* obj) {
  if (obj->stub() != nullptr) return tzDescribeSlot(obj->stub());
  return std::string("non-resident object (") + obj->isA()->name() + ")";
}
}  // namespace

AcDbObject::AcDbObject() = default;
// A slot that still points here marks a delete from outside the database. The database must
// therefore detach an object before deleting it, or its own delete would be recorded too.
AcDbObject::~AcDbObject() {
  // The database owns a resident object; deleting it elsewhere would leave its slot
  // pointing at freed memory and the database deleting it a second time.
  if (m_stub != nullptr && m_stub->object == this) {
    // With the slot emptied, a later open of this id gives eUnknownHandle instead of reaching
    // freed memory.
    m_stub->object = nullptr;
    m_stub->writer = false;
    m_stub->readers = 0;
    // The derived parts are already destroyed here, so the message names the base class, not the
    // object's real one.
    tzRecordViolation(m_stub, "delete of " + std::string(AcDbObject::desc()->name()) + " at handle " +
                                  AcDbHandle(m_stub->handle).toString() + ": the database owns it");
  }
}

// The slot and owner keep their null defaults. An Extra is made only when there are tags to carry;
// the dictionary and reactors are left behind because they belong to the original's identity.
AcDbObject::AcDbObject(const AcDbObject& other) {
  if (other.m_extra != nullptr && (!other.m_extra->xdata.empty() || !other.m_extra->unmodelled.empty())) {
    m_extra.reset(new Extra);
    m_extra->xdata = other.m_extra->xdata;
    m_extra->unmodelled = other.m_extra->unmodelled;
  }
}

AcDbObject::Extra& AcDbObject::extra() {
  if (m_extra == nullptr) m_extra.reset(new Extra);
  return *m_extra;
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_stub); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_ownerId = owner;
  return Acad::eOk;
}

AcDbDatabase* AcDbObject::database() const { return m_stub == nullptr ? nullptr : m_stub->db; }

AcDbHandle AcDbObject::getDbHandle() const {
  return m_stub == nullptr ? AcDbHandle() : AcDbHandle(m_stub->handle);
}

Acad::ErrorStatus AcDbObject::close() {
  AcDbStub* s = m_stub;
  if (s == nullptr) {
    // The maker of a non-resident object deletes it; closing it is a fault.
    tzRecordViolation(nullptr, "close of " + describe(this) + ": delete it instead");
    return Acad::eNotInDatabase;
  }
  if (s->writer) {
    subClose();  // still open for write here, so the hook may read the object
    // Sent at the end of each write open, whether or not a field was changed.
    s->db->notifyModified(this);
    s->writer = false;
    return Acad::eOk;
  }
  if (s->readers > 0) {
    // Readers are only counted, not told apart, so one close ends one open, whoever made it.
    --s->readers;
    return Acad::eOk;
  }
  tzRecordViolation(s, "close of " + tzDescribeSlot(s) + " which is not open (second close)");
  return Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  AcDbStub* s = m_stub;
  if (s == nullptr) return Acad::eOk;
  if (s->writer) return Acad::eWasOpenForWrite;
  if (s->readers == 0) {
    tzRecordViolation(s, "upgradeOpen of " + tzDescribeSlot(s) + " which is not open");
    return Acad::eNotOpenForRead;
  }
  // The single read open must be the caller's own; other readers would see the object change under
  // them.
  if (s->readers > 1) return Acad::eHadMultipleReaders;
  // The read open turns into the write open, so one close() still balances the original open.
  s->readers = 0;
  s->writer = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  AcDbStub* s = m_stub;
  if (s == nullptr) return Acad::eOk;
  if (!s->writer) return Acad::eWasNotOpenForWrite;
  // Same order as in close(): the hook and the notification run while the object is still open for
  // write.
  subClose();
  s->db->notifyModified(this);
  s->writer = false;
  s->readers = 1;
  return Acad::eOk;
}

bool AcDbObject::isReadEnabled() const { return m_stub == nullptr || m_stub->writer || m_stub->readers > 0; }

bool AcDbObject::isWriteEnabled() const { return m_stub == nullptr || m_stub->writer; }

void AcDbObject::assertReadEnabled() const {
  const AcDbStub* s = m_stub;
  if (s == nullptr || s->writer || s->readers > 0) return;
  // This records but does not stop the caller, so a read accessor still returns its value.
  tzRecordViolation(s, "use after close: " + tzDescribeSlot(s) + " read while not open");
}

void AcDbObject::assertWriteEnabled() const {
  const AcDbStub* s = m_stub;
  if (s == nullptr || s->writer) return;
  tzRecordViolation(s, tzDescribeSlot(s) + (s->readers > 0 ? " written while open only for read"
                                                           : " written while not open (use after close)"));
}

bool AcDbObject::writeAllowed() const {
  if (isWriteEnabled()) return true;
  assertWriteEnabled();
  return false;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  AcDbStub* s = m_stub;
  if (s == nullptr) return Acad::eNotInDatabase;
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Repeats are not symmetric: erasing an erased object gives eWasErased, while unerasing a live
  // one gives eOk.
  if (erasing == s->erased) return erasing ? Acad::eWasErased : Acad::eOk;
  if (erasing) {
    // Told before the mark, while the entity still counts in model space.
    if (AcDbEntity* ent = AcDbEntity::cast(this)) s->db->noteEntityErased(ent);
  }
  s->erased = erasing;
  // Sent after the mark, so a listener that calls isErased() sees the new state.
  s->db->notifyErased(this, erasing);
  return Acad::eOk;
}

bool AcDbObject::isErased() const { return m_stub != nullptr && m_stub->erased; }

AcDbObjectId AcDbObject::extensionDictionary() const {
  assertReadEnabled();
  return m_extra == nullptr ? AcDbObjectId::kNull : m_extra->extDict;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  AcDbStub* s = m_stub;
  if (s == nullptr) return Acad::eNotInDatabase;
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // An erased dictionary counts as absent and is replaced by a new one.
  if (m_extra != nullptr && !m_extra->extDict.isNull() && !m_extra->extDict.isErased()) return Acad::eOk;
  Acad::ErrorStatus es = s->db->faultPlan().check(AcDbFaultPlan::kExtensionDictionary, objectId());
  if (es != Acad::eOk) return es;
  AcDbDictionary* dict = new AcDbDictionary;
  AcDbObjectId dictId;
  es = s->db->addAcDbObject(dictId, dict);
  if (es != Acad::eOk) {
    // The dictionary was not taken over by the database, so it is still ours to delete.
    delete dict;
    return es;
  }
  dict->setOwnerId(objectId());
  dict->addPersistentReactor(objectId());
  dict->close();
  // Linked last, so a failure above leaves the object without a half-made dictionary.
  extra().extDict = dictId;
  return Acad::eOk;
}

void AcDbObject::setExtensionDictionaryId(AcDbObjectId dictId) {
  if (!writeAllowed()) return;
  if (dictId.isNull() && m_extra == nullptr) return;
  extra().extDict = dictId;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (m_extra == nullptr || m_extra->extDict.isNull()) return Acad::eOk;
  AcDbDictionary* dict = nullptr;
  // Opened even if erased, so that a link to an already erased dictionary can still be cleared.
  Acad::ErrorStatus es = acdbOpenObject(dict, m_extra->extDict, AcDb::kForWrite, true);
  if (es != Acad::eOk) return es;
  if (dict->numEntries() != 0) {
    dict->close();
    return Acad::eNotApplicable;  // only an empty dictionary may go
  }
  if (!dict->isErased()) dict->erase();
  dict->close();
  m_extra->extDict.setNull();
  return Acad::eOk;
}

void AcDbObject::addPersistentReactor(AcDbObjectId id) {
  if (!writeAllowed()) return;
  if (id.isNull()) return;
  std::vector<AcDbObjectId>& r = extra().reactors;
  // A linear search keeps each id once and in the order added; adding a known id does nothing.
  for (const AcDbObjectId& x : r)
    if (x == id) return;
  r.push_back(id);
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId id) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (m_extra == nullptr) return Acad::eKeyNotFound;
  std::vector<AcDbObjectId>& r = m_extra->reactors;
  for (auto it = r.begin(); it != r.end(); ++it) {
    if (*it == id) {
      r.erase(it);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

const std::vector<AcDbObjectId>& AcDbObject::persistentReactorIds() const {
  assertReadEnabled();
  return m_extra == nullptr ? kNoIds : m_extra->reactors;
}

const RawTags& AcDbObject::xdata() const {
  assertReadEnabled();
  return m_extra == nullptr ? kNoTags : m_extra->xdata;
}

void AcDbObject::setXData(const RawTags& tags) {
  if (!writeAllowed()) return;
  // Clearing tags that were never there must not create an Extra.
  if (tags.empty() && m_extra == nullptr) return;
  extra().xdata = tags;
}

const RawTags& AcDbObject::unmodelledTags() const {
  assertReadEnabled();
  return m_extra == nullptr ? kNoTags : m_extra->unmodelled;
}

RawTags& AcDbObject::unmodelledTagsForWrite() {
  assertWriteEnabled();
  return extra().unmodelled;
}

void AcDbObject::remapIds(const AcDbIdMapping& mapping) {
  m_ownerId = mapping.map(m_ownerId);
  if (m_extra == nullptr) return;
  if (!m_extra->extDict.isNull()) m_extra->extDict = mapping.map(m_extra->extDict);
  // Reactors without a counterpart are dropped from the list, whereas an owner or dictionary
  // without one becomes null.
  mapping.mapList(m_extra->reactors);
}

void AcDbIdMapping::mapList(std::vector<AcDbObjectId>& ids) const {
  std::size_t kept = 0;
  for (const AcDbObjectId& id : ids) {
    const AcDbObjectId to = map(id);
    // Survivors are packed to the front in order. The write position never passes the read
    // position, so no unread id is overwritten: if B of {A, B, C} maps to null, the mapped A and C
    // remain and the size becomes 2.
    if (!to.isNull()) ids[kept++] = to;
  }
  ids.resize(kept);
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  // Stays null on every refusal, so the caller gets a pointer only together with eOk.
  obj = nullptr;
  AcDbStub* s = id.stub();
  if (s == nullptr) return Acad::eNullObjectId;
  if (s->object == nullptr) return Acad::eUnknownHandle;  // a handle referred to but never defined
  // Planned faults are tested before the flag or count changes, so a refused open needs no close.
  AcDbFaultPlan& plan = s->db->impl().faults;
  if (!plan.empty()) {
    Acad::ErrorStatus es = plan.check(AcDbFaultPlan::kOpen, id);
    if (es == Acad::eOk && mode == AcDb::kForWrite) es = plan.check(AcDbFaultPlan::kOpenForWrite, id);
    if (es != Acad::eOk) return es;
  }
  if (s->erased && !openErased) return Acad::eWasErased;
  if (mode == AcDb::kForWrite) {
    if (s->writer) {
      tzRecordViolation(s, "open for write of " + tzDescribeSlot(s) + " already open for write");
      return Acad::eWasOpenForWrite;
    }
    // The caller's own read open blocks this as well; upgradeOpen() is the way from read to write.
    if (s->readers > 0) {
      tzRecordViolation(s, "open for write of " + tzDescribeSlot(s) + " already open for read");
      return Acad::eWasOpenForRead;
    }
    s->writer = true;
  } else {
    if (s->writer) {
      tzRecordViolation(s, "open for read of " + tzDescribeSlot(s) + " already open for write");
      return Acad::eWasOpenForWrite;
    }
    // One more reader would wrap the count to 0 and make an open object look closed.
    if (s->readers == UINT16_MAX) return Acad::eAtMaxReaders;
    ++s->readers;
  }
  obj = s->object;
  return Acad::eOk;
}
