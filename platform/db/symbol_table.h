#pragma once
#include "platform/db/object.h"
#include "platform/mfc/cstring.h"

class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;

// A table of named records (blocks, layers, text styles, linetypes, and the tables
// kept only for drawing files). Names are compared ignoring the case of Latin letters.
// The table owns its records.
class AcDbSymbolTable : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

 public:
  AcDbSymbolTable();
  ~AcDbSymbolTable() override;

  // Opens the record of that name; eKeyNotFound when there is none (erased records
  // count only with openErased).
  Acad::ErrorStatus getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  Acad::ErrorStatus getAt(const char* name, AcDbObjectId& id, bool getErased = false) const;
  bool has(const char* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a record (made resident, left open for write). A name in use gives
  // eDuplicateRecordName, an empty or invalid name eInvalidSymbolTableName.
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
  // Iterates from the start (or the end) in the order records were added, skipping
  // erased ones unless asked not to.
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;

  const std::vector<AcDbObjectId>& recordIds() const;  // all, erased included
  // Adds a record that is already resident (reader's link pass).
  Acad::ErrorStatus addResident(AcDbObjectId id);
  // The table's name in drawing files: "BLOCK_RECORD", "LAYER", "STYLE", "LTYPE", ...
  const CString& dxfTableName() const { return m_dxfName; }
  void setDxfTableName(const char* name) { m_dxfName = name; }

  AcDbObject* clone() const override;
  void remapIds(const AcDbIdMapping& mapping) override;

  // Internal: a record was renamed.
  void noteRenamed();
  // Internal: the record of that name in the table with that id, found without opening
  // anything (lookups the platform makes for itself); a live record is preferred to an
  // erased one, which counts only with getErased. Null when there is none.
  static AcDbObjectId lookupRecord(AcDbObjectId tableId, const char* name, bool getErased = false);

 protected:
  AcDbSymbolTable(const AcDbSymbolTable& other);  // clone(): the name, not the records
  std::vector<AcDbObjectId> m_records;
  CString m_dxfName;

 private:
  // Records by case-folded name, so lookups stay cheap in drawings with thousands of
  // layers; rebuilt from m_records when a rename or a remap made it stale.
  struct NameIndex;
  const NameIndex& nameIndex() const;
  void indexRecord(AcDbObjectId id);
  mutable std::unique_ptr<NameIndex> m_index;
};

class AcDbSymbolTableIterator {
 public:
  AcDbSymbolTableIterator(std::vector<AcDbObjectId> ids, bool atBeginning, bool skipDeleted);
  virtual ~AcDbSymbolTableIterator() = default;
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode, bool openErased = false) const;
  template <class T>
  Acad::ErrorStatus getRecord(T*& rec, AcDb::OpenMode mode, bool openErased = false) const {
    AcDbObjectId id;
    Acad::ErrorStatus es = getRecordId(id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(rec, id, mode, openErased);
  }
  Acad::ErrorStatus seek(AcDbObjectId id);

 private:
  void skip(bool forward);
  std::vector<AcDbObjectId> m_ids;  // a snapshot
  long m_pos = 0;
  bool m_skipDeleted = true;
};

// A named record of a symbol table.
class AcDbSymbolTableRecord : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

 public:
  AcDbSymbolTableRecord();
  ~AcDbSymbolTableRecord() override;
  Acad::ErrorStatus getName(CString& name) const;
  Acad::ErrorStatus getName(const char*& name) const;  // valid while the record is open
  const CString& name() const;
  Acad::ErrorStatus setName(const char* name);
  bool isDependent() const { return false; }
  // Standard flags of group code 70 that the library does not model, kept for files.
  int standardFlags() const { return m_flags; }
  void setStandardFlags(int f) { m_flags = f; }
  // Internal: the name of the record with that id, read without opening it; null when
  // the id names no record.
  static const CString* nameOfRecord(AcDbObjectId id);

 protected:
  AcDbSymbolTableRecord(const AcDbSymbolTableRecord&) = default;

 private:
  CString m_name;
  int m_flags = 0;
};

// Typed tables: the generic getAt/newIterator with the record class of the table.
// The typed getAt/getRecord are defined out of line, where the record class is complete.
#define TZ_DECLARE_TYPED_TABLE(Table, Record, Iterator)                                                          \
  class Record;                                                                                                  \
  class Iterator : public AcDbSymbolTableIterator {                                                              \
   public:                                                                                                       \
    using AcDbSymbolTableIterator::AcDbSymbolTableIterator;                                                      \
    using AcDbSymbolTableIterator::getRecord;                                                                    \
    Acad::ErrorStatus getRecord(Record*& rec, AcDb::OpenMode mode, bool openErased = false) const;               \
  };                                                                                                             \
  class Table : public AcDbSymbolTable {                                                                         \
    ACRX_DECLARE_MEMBERS(Table);                                                                                 \
                                                                                                                 \
   public:                                                                                                       \
    using AcDbSymbolTable::getAt;                                                                                \
    using AcDbSymbolTable::newIterator;                                                                          \
    Acad::ErrorStatus getAt(const char* name, Record*& rec, AcDb::OpenMode mode, bool openErased = false) const; \
    Acad::ErrorStatus newIterator(Iterator*& it, bool atBeginning = true, bool skipDeleted = true) const {       \
      assertReadEnabled();                                                                                       \
      it = new Iterator(m_records, atBeginning, skipDeleted);                                                    \
      return Acad::eOk;                                                                                          \
    }                                                                                                            \
    AcDbObject* clone() const override;                                                                          \
  };

TZ_DECLARE_TYPED_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
TZ_DECLARE_TYPED_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
TZ_DECLARE_TYPED_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
TZ_DECLARE_TYPED_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)

// Names of the standard records.
#define ACDB_MODEL_SPACE "*Model_Space"
#define ACDB_PAPER_SPACE "*Paper_Space"
