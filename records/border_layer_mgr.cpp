#include "records/border_layer_mgr.h"

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/host_services.h"
#include "platform/db/xrecord.h"
#include "records/auto_close_object.h"
#include "records/extension_record.h"
#include "records/rb_item.h"
#include "records/system_names.h"

namespace {

// Opens the level-2 dictionary in the given mode, going through the named-object
// dictionary and level 1 (each closed once the next is open).
Acad::ErrorStatus openLevel2(AcDbDictionary*& level2, AcDb::OpenMode mode) {
  level2 = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbDictionary* nod = nullptr;
  Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, mode);
  if (es != Acad::eOk) return es;
  AutoCloseObject nodHold(nod);
  AcDbDictionary* level1 = nullptr;
  es = nod->getAt(kBorderLayerLevel1Key, level1, mode);
  nodHold.CloseObject();
  if (es != Acad::eOk) return es;
  AutoCloseObject level1Hold(level1);
  return level1->getAt(kBorderLayerLevel2Key, level2, mode);
}

}  // namespace

int CBorderLayerMgr::WritePrintBorderLayer(const CString& layerName) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  resbuf* chain = acutBuildList(1, (const char*)layerName, RTNONE);
  if (chain == nullptr) return 0;
  AcDbDictionary* nod = nullptr;
  AcDbDictionary* level1 = nullptr;
  AcDbDictionary* level2 = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) == Acad::eOk) {
    AutoCloseObject nodHold(nod);
    if (OpenOrAddDictionary(nod, kBorderLayerLevel1Key, level1) != Acad::eOk) level1 = nullptr;
  }
  AutoCloseObject level1Hold(level1);
  if (level1 != nullptr && OpenOrAddDictionary(level1, kBorderLayerLevel2Key, level2) != Acad::eOk)
    level2 = nullptr;
  level1Hold.CloseObject();
  AutoCloseObject level2Hold(level2);
  if (level2 == nullptr) {
    acutRelRb(chain);
    return 0;
  }

  // Whatever of another kind sits under the record's key is someone's data: leave it.
  AcDbObjectId oldId;
  Acad::ErrorStatus es = level2->getAt(kBorderLayerRecordKey, oldId);
  if (es == Acad::eOk) es = AcDbObjectPointer<AcDbXrecord>(oldId, AcDb::kForRead).openStatus();
  if (es != Acad::eOk && es != Acad::eKeyNotFound) {
    acutRelRb(chain);
    return 0;
  }

  // The record is filled before it joins the drawing; setAt replaces (erases) the old one.
  AcDbObjectPointer<AcDbXrecord> xrec;
  xrec.create();  // deleted unless the dictionary takes it
  es = xrec->setFromRbChain(*chain);
  acutRelRb(chain);
  AcDbObjectId id;
  if (es == Acad::eOk) es = level2->setAt(kBorderLayerRecordKey, xrec.object(), id);
  return es == Acad::eOk ? 1 : 0;
}

int CBorderLayerMgr::ReadPrintBorderLayer(CString& layerName) {
  AcDbDictionary* level2 = nullptr;
  if (openLevel2(level2, AcDb::kForRead) != Acad::eOk) return 0;
  AutoCloseObject level2Hold(level2);
  AcDbXrecord* xrec = nullptr;
  const Acad::ErrorStatus es = level2->getAt(kBorderLayerRecordKey, xrec, AcDb::kForRead);
  if (es == Acad::eKeyNotFound) return 1;  // never written: the name stays as it was
  if (es != Acad::eOk) return 0;
  resbuf* chain = nullptr;
  {
    AutoCloseObject xrecHold(xrec);
    xrec->rbChain(&chain);
  }
  if (chain != nullptr) {
    RbTakeText(chain, layerName);
    acutRelRb(chain);
  }
  return 1;
}

int CBorderLayerMgr::DeletePrintBorderLayer() {
  AcDbDictionary* level2 = nullptr;
  if (openLevel2(level2, AcDb::kForWrite) != Acad::eOk) return 0;
  AutoCloseObject level2Hold(level2);
  AcDbXrecord* xrec = nullptr;
  const Acad::ErrorStatus es = level2->getAt(kBorderLayerRecordKey, xrec, AcDb::kForWrite);
  if (es == Acad::eKeyNotFound) return 1;
  if (es != Acad::eOk) return 0;  // another kind of object under the key is not ours to erase
  AutoCloseObject xrecHold(xrec);
  return xrec->erase() == Acad::eOk ? 1 : 0;
}
