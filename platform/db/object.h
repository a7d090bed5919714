#pragma once
#include <memory>
#include <vector>
#include "platform/db/db_types.h"
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"
#include "platform/db/raw_tags.h"
#include "platform/db/rx_class.h"

class AcDbDatabase;
class AcDbDictionary;
class AcDbIdMapping;

// Base of every database object.
//
// Ownership: an object made with new belongs to its maker until it is added to a
// database (appended to a block, set into a dictionary, added to a symbol table);
// from then on the database owns it and deletes it when the database goes.
// Erasing only marks the object.
//
// Open and close: a resident object is reached by id and opened for read (many
// readers) or for write (one writer, no reader); close() ends one open. Every
// accessor checks the open state and the database records a violation when an
// object is used while not open (or written while only open for read); a writing
// call refused that way changes nothing.
// Objects that are not resident may be used freely by their maker.
class AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbObject);

 public:
  AcDbObject();
  virtual ~AcDbObject();

  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const { return m_ownerId; }
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
  AcDbDatabase* database() const;
  AcDbHandle getDbHandle() const;  // also `handle`: the null handle when not resident
  void getAcDbHandle(AcDbHandle& h) const { h = getDbHandle(); }
  bool isDatabaseResident() const { return m_stub != nullptr; }

  // Open state.
  Acad::ErrorStatus close();
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return false; }
  // Record a violation unless the object may be read / written now. The accessors
  // of every class call these first.
  void assertReadEnabled() const;
  void assertWriteEnabled() const;
  // The check every writing call makes before it changes anything: true under a write
  // open (or for an object not in a database); otherwise the violation is recorded and
  // the call answers eNotOpenForWrite (or returns, when it answers nothing) unchanged.
  bool writeAllowed() const;

  Acad::ErrorStatus erase(bool erasing = true);
  bool isErased() const;

  // Extension dictionary (an AcDbDictionary owned by this object) and reactors.
  AcDbObjectId extensionDictionary() const;
  Acad::ErrorStatus createExtensionDictionary();
  Acad::ErrorStatus releaseExtensionDictionary();  // only when the dictionary is empty
  // The drawing-file reader: links the dictionary read with the object (no checks).
  void setExtensionDictionaryId(AcDbObjectId dictId);
  void addPersistentReactor(AcDbObjectId id);
  Acad::ErrorStatus removePersistentReactor(AcDbObjectId id);
  const std::vector<AcDbObjectId>& persistentReactorIds() const;

  // Extended data and what the drawing-file reader kept without modelling it.
  const RawTags& xdata() const;
  void setXData(const RawTags& tags);
  const RawTags& unmodelledTags() const;
  RawTags& unmodelledTagsForWrite();

  // A new, non-resident copy of this object: same class and same data, no id, no
  // owner, no extension dictionary, no reactors.
  virtual AcDbObject* clone() const = 0;

  // Rewrites every id this object holds through the mapping (deep copies between
  // databases). Classes that hold ids override it and call their base first.
  virtual void remapIds(const AcDbIdMapping& mapping);

  // Called by the database when a write open of this object ends.
  virtual void subClose() {}

  // Internal: the slot of a resident object (set by the database).
  AcDbStub* stub() const { return m_stub; }
  void setStub(AcDbStub* s) { m_stub = s; }

 protected:
  AcDbObject(const AcDbObject& other);  // used by clone(): copies data, not identity
  AcDbObject& operator=(const AcDbObject&) = delete;

 private:
  struct Extra;  // extension dictionary, reactors, xdata, raw tags
  Extra& extra();
  AcDbStub* m_stub = nullptr;
  AcDbObjectId m_ownerId;
  std::unique_ptr<Extra> m_extra;
};

// Maps ids of one database to ids of another during a deep copy.
class AcDbIdMapping {
 public:
  virtual ~AcDbIdMapping() = default;
  // The id that takes the place of `from`; ids not in the mapping map to themselves
  // when they belong to the destination database, else to the null id.
  virtual AcDbObjectId map(AcDbObjectId from) const = 0;
  // Maps every id of a list in place, dropping those that map to the null id.
  void mapList(std::vector<AcDbObjectId>& ids) const;
};

// Opening by id. A null id gives eNullObjectId, an erased object eWasErased (unless
// openErased), an object open for write eWasOpenForWrite, a write open of an object
// open for read eWasOpenForRead, a refusal armed in the fault plan its status.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

// Typed open: an object of another class gives eNotThatKindOfClass and is not left open.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  obj = nullptr;
  AcDbObject* p = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(p, id, mode, openErased);
  if (es != Acad::eOk) return es;
  obj = T::cast(p);
  if (obj == nullptr) {
    p->close();
    return Acad::eNotThatKindOfClass;
  }
  return Acad::eOk;
}

// Macro for the clone() of a concrete class with a copy constructor.
#define TZ_DEFINE_CLONE(Class)         \
  AcDbObject* clone() const override { \
    assertReadEnabled();               \
    return new Class(*this);           \
  }
