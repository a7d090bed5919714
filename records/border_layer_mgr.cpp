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
  AcDbDictionary* level1 = nullptr;
  es = nod->getAt(kBorderLayerLevel1Key, level1, mode);
  nod->close();
  if (es != Acad::eOk) return es;
  es = level1->getAt(kBorderLayerLevel2Key, level2, mode);
  level1->close();
  return es;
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
  AcDbXrecord* old = nullptr;
  Acad::ErrorStatus es = level2->getAt(kBorderLayerRecordKey, old, AcDb::kForRead);
  if (es == Acad::eOk) old->close();
  else if (es != Acad::eKeyNotFound) {
    acutRelRb(chain);
    return 0;
  }

  // The record is filled before it joins the drawing; setAt replaces (erases) the old one.
  AcDbXrecord* xrec = new AcDbXrecord;
  es = xrec->setFromRbChain(*chain);
  acutRelRb(chain);
  AcDbObjectId id;
  if (es == Acad::eOk) es = level2->setAt(kBorderLayerRecordKey, xrec, id);
  if (es != Acad::eOk) {
    delete xrec;
    return 0;
  }
  xrec->close();
  return 1;
}

int CBorderLayerMgr::ReadPrintBorderLayer(CString& layerName) {
  AcDbDictionary* level2 = nullptr;
  if (openLevel2(level2, AcDb::kForRead) != Acad::eOk) return 0;
  AutoCloseObject level2Hold(level2);
  AcDbXrecord* xrec = nullptr;
  const Acad::ErrorStatus es = level2->getAt(kBorderLayerRecordKey, xrec, AcDb::kForRead);
  if (es == Acad::eKeyNotFound) return 1;   // never written: the name stays as it was
  if (es != Acad::eOk) return 0;
  resbuf* chain = nullptr;
  xrec->rbChain(&chain);
  xrec->close();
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
  if (es != Acad::eOk) return 0;   // another kind of object under the key is not ours to erase
  const Acad::ErrorStatus erased = xrec->erase();
  xrec->close();
  return erased == Acad::eOk ? 1 : 0;
}
