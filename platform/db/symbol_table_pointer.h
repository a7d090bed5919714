#pragma once
// The typed pointers of the symbol tables (platform/db/object_pointer.h): a table opened
// from its database, and a record opened by id or by name in its table.
//
//   AcDbBlockTableRecordPointer ms(ACDB_MODEL_SPACE, db, AcDb::kForWrite);
//   AcDbLayerTablePointer layers(db, AcDb::kForRead);
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text_style_table_record.h"

// The table whose records are of class T.
template <class T>
struct AcDbSymbolTableOf;
template <>
struct AcDbSymbolTableOf<AcDbBlockTableRecord> {
  static AcDbObjectId id(const AcDbDatabase* db) { return db->blockTableId(); }
};
template <>
struct AcDbSymbolTableOf<AcDbLayerTableRecord> {
  static AcDbObjectId id(const AcDbDatabase* db) { return db->layerTableId(); }
};
template <>
struct AcDbSymbolTableOf<AcDbTextStyleTableRecord> {
  static AcDbObjectId id(const AcDbDatabase* db) { return db->textStyleTableId(); }
};
template <>
struct AcDbSymbolTableOf<AcDbLinetypeTableRecord> {
  static AcDbObjectId id(const AcDbDatabase* db) { return db->linetypeTableId(); }
};

template <class T>
class AcDbSymbolTablePointer : public AcDbObjectPointer<T> {
 public:
  AcDbSymbolTablePointer() = default;
  AcDbSymbolTablePointer(AcDbObjectId id, AcDb::OpenMode mode) : AcDbObjectPointer<T>(id, mode) {}
  // The table of that class in db (eNoDatabase without one).
  AcDbSymbolTablePointer(AcDbDatabase* db, AcDb::OpenMode mode) { open(db, mode); }
  using AcDbObjectPointer<T>::open;
  Acad::ErrorStatus open(AcDbDatabase* db, AcDb::OpenMode mode) {
    T* table = nullptr;
    const Acad::ErrorStatus es = db == nullptr ? Acad::eNoDatabase : db->getSymbolTable(table, mode);
    return es != Acad::eOk ? this->refuse(es) : this->acquire(table);
  }
};

template <class T>
class AcDbSymbolTableRecordPointer : public AcDbObjectPointer<T> {
 public:
  AcDbSymbolTableRecordPointer() = default;
  AcDbSymbolTableRecordPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
      : AcDbObjectPointer<T>(id, mode, openErased) {}
  // The record of that name in its table of db (eKeyNotFound when there is none).
  AcDbSymbolTableRecordPointer(const char* name, AcDbDatabase* db, AcDb::OpenMode mode, bool openErased = false) {
    open(name, db, mode, openErased);
  }
  using AcDbObjectPointer<T>::open;
  Acad::ErrorStatus open(const char* name, AcDbDatabase* db, AcDb::OpenMode mode, bool openErased = false) {
    if (db == nullptr) return this->refuse(Acad::eNoDatabase);
    const AcDbObjectId id = AcDbSymbolTable::lookupRecord(AcDbSymbolTableOf<T>::id(db), name, openErased);
    return id.isNull() ? this->refuse(Acad::eKeyNotFound) : open(id, mode, openErased);
  }
};

using AcDbBlockTablePointer = AcDbSymbolTablePointer<AcDbBlockTable>;
using AcDbLayerTablePointer = AcDbSymbolTablePointer<AcDbLayerTable>;
using AcDbTextStyleTablePointer = AcDbSymbolTablePointer<AcDbTextStyleTable>;
using AcDbLinetypeTablePointer = AcDbSymbolTablePointer<AcDbLinetypeTable>;
using AcDbBlockTableRecordPointer = AcDbSymbolTableRecordPointer<AcDbBlockTableRecord>;
using AcDbLayerTableRecordPointer = AcDbSymbolTableRecordPointer<AcDbLayerTableRecord>;
using AcDbTextStyleTableRecordPointer = AcDbSymbolTableRecordPointer<AcDbTextStyleTableRecord>;
using AcDbLinetypeTableRecordPointer = AcDbSymbolTableRecordPointer<AcDbLinetypeTableRecord>;
