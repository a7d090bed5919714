/*
 * Finds or creates keyed entries in extension dictionaries and ordinary dictionaries, and fills
 * Xrecords from chains. The opening functions null their output first and set it only to an object
 * left open for the caller, while the dictionary opened on the way is closed by its holder.
 */
#include "records/extension_record.h"

#include "platform/db/dictionary.h"
#include "platform/db/xrecord.h"
#include "records/auto_close_object.h"

Acad::ErrorStatus OpenExtensionRecord(const AcDbObject* owner, const char* key, AcDbXrecord*& rec,
                                      AcDb::OpenMode mode) {
  rec = nullptr;
  if (owner == nullptr) return Acad::eNullObjectPointer;
  const AcDbObjectId extId = owner->extensionDictionary();
  if (extId.isNull()) return Acad::eKeyNotFound;
  AcDbDictionary* ext = nullptr;
  // The dictionary is opened for read even when the record is wanted for write: mode applies to
  // the record alone, and looking up a key changes nothing in the dictionary.
  Acad::ErrorStatus es = acdbOpenObject(ext, extId, AcDb::kForRead);
  if (es == Acad::eWasErased) return Acad::eKeyNotFound;  // a dropped dictionary holds nothing
  if (es != Acad::eOk) return es;
  AutoCloseObject extHold(ext);
  return ext->getAt(key, rec, mode);
}

Acad::ErrorStatus OpenOrAddExtensionRecord(AcDbObject* owner, const char* key, AcDbXrecord*& rec) {
  rec = nullptr;
  if (owner == nullptr) return Acad::eNullObjectPointer;
  if (owner->extensionDictionary().isNull()) {
    const Acad::ErrorStatus es = owner->createExtensionDictionary();
    if (es != Acad::eOk) return es;
    // The id is checked again because the open below depends on it, whatever the creation call
    // reported.
    if (owner->extensionDictionary().isNull()) return Acad::eCreateFailed;
  }
  AcDbDictionary* ext = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(ext, owner->extensionDictionary(), AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AutoCloseObject extHold(ext);
  es = ext->getAt(key, rec, AcDb::kForWrite);
  // Success and every refusal leave here; only an absent key goes on to add a record.
  if (es != Acad::eKeyNotFound) return es;
  AcDbXrecord* fresh = new AcDbXrecord;
  AcDbObjectId id;
  es = ext->setAt(key, fresh, id);
  if (es != Acad::eOk) {
    delete fresh;  // never became the drawing's
    return es;
  }
  rec = fresh;  // resident and open for write
  return Acad::eOk;
}

Acad::ErrorStatus OpenOrAddDictionary(AcDbDictionary* parent, const char* key, AcDbDictionary*& child) {
  child = nullptr;
  if (parent == nullptr) return Acad::eNullObjectPointer;
  Acad::ErrorStatus es = parent->getAt(key, child, AcDb::kForWrite);
  // As with records, only an absent key leads to a new dictionary, so an existing entry is never
  // replaced.
  if (es != Acad::eKeyNotFound) return es;
  AcDbDictionary* fresh = new AcDbDictionary;
  AcDbObjectId id;
  es = parent->setAt(key, fresh, id);
  if (es != Acad::eOk) {
    delete fresh;
    return es;
  }
  child = fresh;
  return Acad::eOk;
}

Acad::ErrorStatus SetRecordChain(AcDbXrecord* rec, resbuf* chain) {
  if (chain == nullptr) return Acad::eNullObjectPointer;
  const Acad::ErrorStatus es = rec->setFromRbChain(*chain);
  // The Xrecord keeps its own copy of the data, so the chain is released on success and failure
  // alike; the caller must not use it afterwards.
  acutRelRb(chain);
  return es;
}
