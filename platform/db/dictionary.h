#pragma once
#include <memory>
#include "platform/db/object.h"
#include "platform/mfc/cstring.h"

class AcDbDictionaryIterator;

// A dictionary of named objects. Keys are compared ignoring the case of Latin letters
// (multibyte aware); entries keep their insertion order, and can be iterated sorted.
// The dictionary owns its entries: setAt makes a new object resident (open for write,
// the caller closes it) and the owner of the entry.
class AcDbDictionary : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbDictionary);

 public:
  AcDbDictionary();
  ~AcDbDictionary() override;

  // Opens the entry; eKeyNotFound when the key is absent (or names an erased entry).
  Acad::ErrorStatus getAt(const char* key, AcDbObject*& entry, AcDb::OpenMode mode) const;
  Acad::ErrorStatus getAt(const char* key, AcDbObjectId& id) const;
  template <class T>
  Acad::ErrorStatus getAt(const char* key, T*& entry, AcDb::OpenMode mode) const {
    entry = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(key, id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(entry, id, mode);
  }
  bool has(const char* key) const;
  bool has(AcDbObjectId id) const;
  Acad::ErrorStatus nameAt(AcDbObjectId id, CString& key) const;
  // Adds or replaces. A replaced entry is erased. Needs the dictionary open for write.
  Acad::ErrorStatus setAt(const char* key, AcDbObject* obj, AcDbObjectId& id);
  // Takes the entry out (not erased; it becomes ownerless).
  Acad::ErrorStatus remove(const char* key);
  Acad::ErrorStatus remove(const char* key, AcDbObjectId& removedId);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Acad::ErrorStatus setName(const char* oldKey, const char* newKey);
  Adesk::UInt32 numEntries() const;  // entries that are not erased
  // Iterates the entries that are not erased: kDictCollated in insertion order,
  // kDictSorted by key (byte order after folding Latin letters).
  AcDbDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictCollated) const;

  // Hard or soft ownership flag (group code 280) and merge style (281), kept for files.
  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool hard);
  int mergeStyle() const;
  void setMergeStyle(int style);

  AcDbObject* clone() const override;
  void remapIds(const AcDbIdMapping& mapping) override;

  struct Entry {
    CString key;
    AcDbObjectId id;
  };
  // All entries in insertion order, erased ones included (for the drawing-file writer).
  const std::vector<Entry>& entries() const;
  // Adds an entry for an object that is already resident (reader's link pass);
  // sets the object's owner when `own` is true.
  Acad::ErrorStatus setAtResident(const char* key, AcDbObjectId id, bool own = true);

 private:
  std::vector<Entry> m_entries;
  bool m_hard = false;
  int m_mergeStyle = 1;
};

class AcDbDictionaryIterator {
 public:
  AcDbDictionaryIterator(std::vector<AcDbDictionary::Entry> entries);
  const char* name() const;
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode);
  bool done() const;
  bool next();

 private:
  std::vector<AcDbDictionary::Entry> m_entries;  // a snapshot, so erasing while iterating is safe
  std::size_t m_pos = 0;
};
