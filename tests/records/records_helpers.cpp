/*
 * Builds, stores and reads back the records the tests work on. Writing turns ChainItem values into
 * a linked resbuf chain, the chain into an Xrecord, and files that under a key in the owner's
 * extension dictionary; reading follows the same path from owner and key. The storing helpers
 * report a refused open as a test failure, while the lookups quietly return null, zero or an empty
 * list, so a test can also assert that something is absent.
 */
#include "tests/records/records_helpers.h"

#include <gtest/gtest.h>

#include "platform/db/dictionary.h"

ChainItem textItem(int code, const std::string& text) { return ChainItem{code, text, 0, 0.0}; }
ChainItem intItem(int code, long long value) { return ChainItem{code, "", value, 0.0}; }
ChainItem realItem(int code, double value) { return ChainItem{code, "", 0, value}; }

// Appending at the tail keeps the items in the order given. A code of an unsupported kind records
// a failure and is skipped, and the rest of the chain is still built.
resbuf* buildChain(const std::vector<ChainItem>& items) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const ChainItem& item : items) {
    resbuf* rb = nullptr;
    switch (acutRbValueKind(item.code)) {
      case RbValueKind::kString: rb = acutBuildList(item.code, item.text.c_str(), RTNONE); break;
      case RbValueKind::kReal: rb = acutBuildList(item.code, item.real, RTNONE); break;
      case RbValueKind::kShort:
      // acutBuildList takes variable arguments and reads them by group code, so the long long has
      // to be narrowed to int before the call.
      case RbValueKind::kInt32: rb = acutBuildList(item.code, static_cast<int>(item.integer), RTNONE); break;
      default: ADD_FAILURE() << "no test value for group code " << item.code; break;
    }
    if (rb == nullptr) continue;
    if (tail == nullptr) head = rb;
    else tail->rbnext = rb;
    tail = rb;
  }
  return head;
}

// Opens the owner for write because the dictionary may have to be created. The owner is closed
// again before its dictionary is opened by putEntry.
static AcDbObjectId ensureExtensionDictionary(AcDbObjectId owner) {
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, owner, AcDb::kForWrite), Acad::eOk);
  if (obj == nullptr) return AcDbObjectId();
  if (obj->extensionDictionary().isNull()) {
    EXPECT_EQ(obj->createExtensionDictionary(), Acad::eOk);
  }
  AcDbObjectId ext = obj->extensionDictionary();
  obj->close();
  return ext;
}

static void putEntry(AcDbObjectId dictId, const char* key, AcDbObject* entry) {
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
  if (dict == nullptr) {
    // The entry belongs to no database yet, so it is deleted here; once setAt has stored it, the
    // database owns it and it is only closed.
    delete entry;
    return;
  }
  AcDbObjectId id;
  EXPECT_EQ(dict->setAt(key, entry, id), Acad::eOk);
  entry->close();
  dict->close();
}

void putRecord(AcDbObjectId owner, const char* key, const std::vector<ChainItem>& items) {
  AcDbXrecord* xrec = new AcDbXrecord;
  if (resbuf* chain = buildChain(items)) {
    EXPECT_EQ(xrec->setFromRbChain(*chain), Acad::eOk);
    // The Xrecord holds its own copy of the values, so the chain can go before the record is
    // stored.
    acutRelRb(chain);
  }
  putEntry(ensureExtensionDictionary(owner), key, xrec);
}

void putDictionary(AcDbObjectId owner, const char* key) {
  putEntry(ensureExtensionDictionary(owner), key, new AcDbDictionary);
}

AcDbObjectId extensionEntry(AcDbObjectId owner, const char* key) {
  AcDbObject* obj = nullptr;
  AcDbObjectId found;
  if (acdbOpenAcDbObject(obj, owner, AcDb::kForRead) != Acad::eOk) return found;
  const AcDbObjectId extId = obj->extensionDictionary();
  // Only the id is needed from here on, so the owner is closed before the dictionary is opened and
  // no early return leaves it open.
  obj->close();
  AcDbDictionary* ext = nullptr;
  if (extId.isNull() || acdbOpenObject(ext, extId, AcDb::kForRead) != Acad::eOk) return found;
  ext->getAt(key, found);
  ext->close();
  return found;
}

int extensionEntryCount(AcDbObjectId owner) {
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, owner, AcDb::kForRead) != Acad::eOk) return 0;
  const AcDbObjectId extId = obj->extensionDictionary();
  obj->close();
  AcDbDictionary* ext = nullptr;
  if (extId.isNull() || acdbOpenObject(ext, extId, AcDb::kForRead) != Acad::eOk) return 0;
  const int n = static_cast<int>(ext->numEntries());
  ext->close();
  return n;
}

std::vector<AcDbXrecord::Item> recordItems(AcDbObjectId owner, const char* key) {
  std::vector<AcDbXrecord::Item> items;
  const AcDbObjectId id = extensionEntry(owner, key);
  AcDbXrecord* xrec = nullptr;
  // The typed open also fails for an entry of another class, so a dictionary placed by
  // putDictionary reads as no items.
  if (id.isNull() || acdbOpenObject(xrec, id, AcDb::kForRead) != Acad::eOk) return items;
  items = xrec->items();
  xrec->close();
  return items;
}

AcDbObjectId layoutId(AcDbDatabase* db, const char* name) {
  AcDbDictionary* layouts = nullptr;
  AcDbObjectId id;
  if (db->getLayoutDictionary(layouts, AcDb::kForRead) != Acad::eOk) return id;
  layouts->getAt(name, id);
  layouts->close();
  return id;
}

void putNamedRecord(AcDbDatabase* db, const char* key) {
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  if (nod == nullptr) return;
  AcDbXrecord* xrec = new AcDbXrecord;
  AcDbObjectId id;
  EXPECT_EQ(nod->setAt(key, xrec, id), Acad::eOk);
  xrec->close();
  nod->close();
}

AcDbObjectId idOfHandle(AcDbDatabase* db, const AcDbHandle& h) {
  AcDbObjectId id;
  // The false asks for a lookup only: no id is created for an unknown handle.
  db->getAcDbObjectId(id, false, h);
  return id;
}

// Opens for read and creates nothing, unlike ensureExtensionDictionary, so a test can check that
// an object has no dictionary.
AcDbObjectId extensionDictionaryOf(AcDbObjectId owner) {
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, owner, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  const AcDbObjectId ext = obj->extensionDictionary();
  obj->close();
  return ext;
}

#include "platform/db/polyline.h"

AcDbObjectId addBorder(AcDbDatabase* db, const char* layer, AcDbObjectId block) {
  AcDbPolyline* outline = new AcDbPolyline;
  // The corners run (0,0), (100,0), (100,80), (0,80); closing the polyline supplies the last edge
  // without repeating a vertex.
  const double xs[4] = {0, 100, 100, 0}, ys[4] = {0, 0, 80, 80};
  for (unsigned int v = 0; v < 4; ++v) outline->addVertexAt(v, AcGePoint2d(xs[v], ys[v]));
  outline->setClosed(true);
  EXPECT_EQ(outline->setLayer(layer), Acad::eOk) << layer;
  return tzt::appendTo(block.isNull() ? db->modelSpaceId() : block, outline);
}
