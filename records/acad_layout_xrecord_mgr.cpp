/*
 * Keeps a print configuration with each layout, as an Xrecord in the layout's extension
 * dictionary. The manager's methods go from the working database's named-object dictionary to the
 * layout dictionary, then to the layout by name and to its record; WriteLayoutEntityInfo() starts
 * from an object already open. They return 1 for success and also when the layout or record does
 * not exist, and 0 when something could not be opened or written. Objects opened on the way are
 * held by AutoCloseObject, declared from owner to child so that the child closes first.
 */
#include "records/acad_layout_xrecord_mgr.h"

#include <memory>

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/host_services.h"
#include "platform/db/object_pointer.h"
#include "platform/db/xrecord.h"
#include "records/auto_close_object.h"
#include "records/extension_record.h"
#include "records/layout_xrecord_chain.h"
#include "records/system_names.h"

bool tzCarriesPrintRecord(const AcDbObjectId& layoutId) {
  // The inner scope closes the layout before its extension dictionary is opened. Only the key is
  // looked up; the record itself is not opened, so its contents are not checked.
  AcDbObjectId xdictId;
  {
    AcDbObjectPointer<AcDbObject> layout(layoutId, AcDb::kForRead);
    if (layout.openStatus() != Acad::eOk) return false;
    xdictId = layout->extensionDictionary();
  }
  if (xdictId.isNull()) return false;
  AcDbObjectPointer<AcDbDictionary> xdict(xdictId, AcDb::kForRead);
  return xdict.openStatus() == Acad::eOk && xdict->has(kLayoutRecordKey);
}

namespace {

// Opens the layout dictionary of the working database for read. eKeyNotFound when the
// drawing has none.
Acad::ErrorStatus openLayouts(AcDbDictionary*& layouts) {
  // On success the dictionary is left open and the caller has to close it; the named-object
  // dictionary is closed on return.
  layouts = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbDictionary* nod = nullptr;
  Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  // A drawing without a named-object dictionary is a failure, not an absent record.
  if (es != Acad::eOk) return es == Acad::eKeyNotFound ? Acad::eNullObjectId : es;
  AutoCloseObject nodHold(nod);
  return nod->getAt(kLayoutDictionaryKey, layouts, AcDb::kForRead);
}

// Fills the record from the Xrecord's chain and releases the chain.
void readRecord(const AcDbXrecord* xrec, CLayoutXrecord& record) {
  resbuf* chain = nullptr;
  // If the chain cannot be fetched the record keeps the values it came with.
  if (xrec->rbChain(&chain) != Acad::eOk) return;
  ReadLayoutChain(chain, record);
  if (chain != nullptr) acutRelRb(chain);
}

}  // namespace

int CAcadLayoutXrecordMgr::WriteLayoutConfig(CLayoutXrecord& record) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  AcDbDictionary* nod = nullptr;
  // The steps of openLayouts() are repeated here because the named-object dictionary must stay
  // open in case it has to be upgraded to take a new entry.
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return 0;
  AutoCloseObject nodHold(nod);
  AcDbDictionary* layouts = nullptr;
  Acad::ErrorStatus es = nod->getAt(kLayoutDictionaryKey, layouts, AcDb::kForRead);
  if (es == Acad::eKeyNotFound) {
    // A drawing without a layout dictionary gets an empty one, as the host would make.
    if (nod->upgradeOpen() != Acad::eOk) return 0;
    AcDbDictionary* fresh = new AcDbDictionary;
    AcDbObjectId id;
    // Until setAt() succeeds the new dictionary belongs to this function and is deleted on
    // failure. Afterwards the database owns it and it is still open, so it is closed through the
    // same holder as one that was found.
    if (nod->setAt(kLayoutDictionaryKey, fresh, id) != Acad::eOk) {
      delete fresh;
      return 0;
    }
    layouts = fresh;
  } else if (es != Acad::eOk) {
    return 0;
  }
  AutoCloseObject layoutsHold(layouts);
  // Closed early, as nothing below needs the named-object dictionary and it may be open for write.
  nodHold.CloseObject();

  // Tested only after the dictionary step, so even a record without a name can cause the empty
  // layout dictionary to be added.
  if (record.m_layoutName.IsEmpty()) return 1;  // names no layout
  AcDbObject* layout = nullptr;
  // Opened for write straight away, so WriteLayoutEntityInfo() finds the layout writable and
  // leaves its open mode alone.
  es = layouts->getAt(record.m_layoutName, layout, AcDb::kForWrite);
  if (es == Acad::eKeyNotFound) return 1;  // no such layout: nothing to write
  if (es != Acad::eOk) return 0;
  AutoCloseObject layoutHold(layout);
  // A failed write into an existing layout is reported: the caller would otherwise
  // believe the configuration saved.
  return WriteLayoutEntityInfo(layout, record);
}

// Takes an owner open for read or for write and hands it back in the same mode; closing it is left
// to the caller.
int CAcadLayoutXrecordMgr::WriteLayoutEntityInfo(AcDbObject* owner, CLayoutXrecord& record) {
  if (owner == nullptr) return 0;
  const bool wasOpenForWrite = owner->isWriteEnabled();
  if (!wasOpenForWrite && owner->upgradeOpen() != Acad::eOk) return 0;
  int result = 0;
  resbuf* chain = BuildLayoutChain(record);
  AcDbXrecord* xrec = nullptr;
  // The chain is tested first, so no extension record is added when there is nothing to put in it.
  if (chain != nullptr && OpenOrAddExtensionRecord(owner, kLayoutRecordKey, xrec) == Acad::eOk) {
    AutoCloseObject xrecHold(xrec);
    result = SetRecordChain(xrec, chain) == Acad::eOk ? 1 : 0;
    // Clearing the pointer keeps the release below from freeing the chain a second time; that
    // release serves the case where the record could not be opened or added.
    chain = nullptr;  // released by SetRecordChain
  }
  if (chain != nullptr) acutRelRb(chain);
  // Runs after the inner scope has closed the Xrecord, so the owner is downgraded last.
  if (!wasOpenForWrite) owner->downgradeOpen();
  return result;
}

// The record's m_layoutName is the input that selects the layout. A result of 1 does not prove
// that anything was read: with no such layout or no print record the other fields stay as the
// caller set them.
int CAcadLayoutXrecordMgr::ReadLayoutConfig(CLayoutXrecord& record) {
  AcDbDictionary* layouts = nullptr;
  Acad::ErrorStatus es = openLayouts(layouts);
  if (es == Acad::eKeyNotFound) return 1;
  if (es != Acad::eOk) return 0;
  AutoCloseObject layoutsHold(layouts);

  if (record.m_layoutName.IsEmpty()) return 1;
  AcDbObject* layout = nullptr;
  es = layouts->getAt(record.m_layoutName, layout, AcDb::kForRead);
  if (es == Acad::eKeyNotFound) return 1;
  if (es != Acad::eOk) return 0;
  AutoCloseObject layoutHold(layout);

  AcDbXrecord* xrec = nullptr;
  es = OpenExtensionRecord(layout, kLayoutRecordKey, xrec, AcDb::kForRead);
  if (es == Acad::eKeyNotFound) return 1;
  if (es != Acad::eOk) return 0;
  AutoCloseObject xrecHold(xrec);
  readRecord(xrec, record);
  return 1;
}

// Appends to the array without emptying it first. Layouts are visited in the dictionary's sorted
// order, and those without a print record add no element.
int CAcadLayoutXrecordMgr::ReadLayoutConfig(CArray<CLayoutXrecord, CLayoutXrecord&>& records) {
  AcDbDictionary* layouts = nullptr;
  Acad::ErrorStatus es = openLayouts(layouts);
  if (es == Acad::eKeyNotFound) return 1;
  if (es != Acad::eOk) return 0;
  AutoCloseObject layoutsHold(layouts);

  // A layout that cannot be read does not hide the others; the result tells the caller
  // that the list may lack some.
  int result = 1;
  std::unique_ptr<AcDbDictionaryIterator> it(layouts->newIterator(AcRx::kDictSorted));
  for (; it && !it->done(); it->next()) {
    const char* key = it->name();
    if (key == nullptr || *key == '\0') continue;
    AcDbObject* layout = nullptr;
    if (acdbOpenAcDbObject(layout, it->objectId(), AcDb::kForRead) != Acad::eOk) {
      result = 0;
      continue;
    }
    AutoCloseObject layoutHold(layout);
    AcDbXrecord* xrec = nullptr;
    es = OpenExtensionRecord(layout, kLayoutRecordKey, xrec, AcDb::kForRead);
    // An absent record is normal and leaves the result at 1; only a failed open turns it to 0.
    if (es == Acad::eKeyNotFound) continue;
    if (es != Acad::eOk) {
      result = 0;
      continue;
    }
    AutoCloseObject xrecHold(xrec);
    // Made anew for each layout, so values missing from one chain are not filled by those of the
    // layout before.
    CLayoutXrecord record;
    readRecord(xrec, record);
    records.Add(record);
  }
  return result;
}

// Removes only the print record; the layout and its extension dictionary stay. Deleting what is
// not there counts as success, so callers need not check first.
int CAcadLayoutXrecordMgr::DeleteLayoutConfig(const CString& layoutName) {
  AcDbDictionary* layouts = nullptr;
  Acad::ErrorStatus es = openLayouts(layouts);
  if (es == Acad::eKeyNotFound) return 1;
  if (es != Acad::eOk) return 0;
  AutoCloseObject layoutsHold(layouts);

  if (layoutName.IsEmpty()) return 1;
  AcDbObject* layout = nullptr;
  es = layouts->getAt(layoutName, layout, AcDb::kForWrite);
  if (es == Acad::eKeyNotFound) return 1;
  if (es != Acad::eOk) return 0;
  AutoCloseObject layoutHold(layout);

  AcDbXrecord* xrec = nullptr;
  // Opened for write because erase() needs it; the holder closes the record afterwards whether or
  // not the erase succeeded.
  es = OpenExtensionRecord(layout, kLayoutRecordKey, xrec, AcDb::kForWrite);
  if (es == Acad::eKeyNotFound) return 1;
  if (es != Acad::eOk) return 0;
  AutoCloseObject xrecHold(xrec);
  return xrec->erase() == Acad::eOk ? 1 : 0;
}
