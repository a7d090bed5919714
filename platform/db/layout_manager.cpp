/*
 * Manages layouts by name on top of the layout dictionary, the block table and the database's
 * record of the current layout. Each call that takes a database settles which one to use through
 * target(), and named lookups go through findInfo, which searches a fresh list of copied values
 * from TzLayoutReader. Creating and deleting touch several objects that must stay in step, so both
 * order their steps to allow retreat on failure.
 */
#include "platform/db/layout_manager.h"
#include <vector>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/layout.h"
#include "platform/db/object_peek.h"
#include "platform/db/overall_viewport.h"
#include "platform/db/symbol_name.h"
#include "platform/db/symbol_table.h"
#include "platform/mbcs/mbcs.h"

AcDbLayoutManager* AcDbHostApplicationServices::layoutManager() const {
  static AcDbLayoutManager manager;
  return &manager;
}

namespace {

// A null result means that there is no working database either, so callers test it before use.
AcDbDatabase* target(AcDbDatabase* db) {
  return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// Erases an object this call made (a failure path: the object stays, marked).
void eraseMade(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  // If the object cannot be opened it is left as it is, and the caller still reports its own first
  // error.
  if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk) return;
  obj->erase();
  obj->close();
}

}  // namespace

// What the manager reads of a layout, taken without opening it.
struct TzLayoutInfo {
  AcDbObjectId id;
  CString name;
  AcDbObjectId blockId;
  int tabOrder;
};

// Befriended by AcDbLayout so that it can copy the private fields directly. Listing therefore
// works even while a layout is open elsewhere, where a normal open could be refused.
class TzLayoutReader {
 public:
  static std::vector<TzLayoutInfo> list(AcDbDatabase* db) {
    std::vector<TzLayoutInfo> out;
    const AcDbDictionary* dict = AcDbDictionary::cast(tzPeekObject(db->layoutDictionaryId()));
    if (dict == nullptr) return out;
    TzPeekRead peek(dict);
    for (const AcDbDictionary::Entry& e : dict->entries()) {
      // Erased entries can still be in the dictionary. Skipping them here keeps deleted layouts
      // out of searches, counts and tab numbering.
      if (e.id.isErased()) continue;
      const AcDbLayout* layout = AcDbLayout::cast(tzPeekObject(e.id));
      if (layout == nullptr) continue;
      out.push_back(TzLayoutInfo{e.id, layout->m_name, layout->m_blockId, layout->m_tabOrder});
    }
    return out;
  }
};

namespace {
// Takes the first match in dictionary order. When nothing matches, info is left untouched.
bool findInfo(AcDbDatabase* db, const char* name, TzLayoutInfo& info) {
  if (name == nullptr) return false;
  for (const TzLayoutInfo& i : TzLayoutReader::list(db)) {
    if (_mbsicmp(i.name, name) == 0) {
      info = i;
      return true;
    }
  }
  return false;
}
}  // namespace

Acad::ErrorStatus AcDbLayoutManager::createLayout(const char* name, AcDbObjectId& layoutId, AcDbObjectId& blockId,
                                                  AcDbDatabase* db) {
  db = target(db);
  if (db == nullptr) return Acad::eNoDatabase;
  if (!tzIsValidSymbolName(name, false)) return Acad::eInvalidInput;
  TzLayoutInfo existing;
  if (findInfo(db, name, existing)) return Acad::eDuplicateKey;
  if (db->layoutDictionaryId().isNull()) return Acad::eKeyNotFound;

  // Starting at 1 leaves 0 free even when there are no paper layouts. With orders 0, 1 and 4 in
  // use the new tab gets 5; gaps are not filled.
  int tabOrder = 1;
  for (const TzLayoutInfo& i : TzLayoutReader::list(db))
    if (i.tabOrder >= tabOrder) tabOrder = i.tabOrder + 1;

  // The block: the first free "*Paper_SpaceN" (erased blocks keep their names too).
  CString blockName;
  // The true argument makes the lookup count erased records. If "*Paper_Space0" is live and
  // "*Paper_Space1" is erased, the new block is "*Paper_Space2".
  for (int n = 0;; ++n) {
    blockName.Format("%s%d", ACDB_PAPER_SPACE, n);
    if (AcDbSymbolTable::lookupRecord(db->blockTableId(), blockName, true).isNull()) break;
  }
  AcDbBlockTable* blocks = nullptr;
  Acad::ErrorStatus es = db->getBlockTable(blocks, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecord* block = new AcDbBlockTableRecord();
  block->setName(blockName);
  AcDbObjectId newBlockId;
  es = blocks->add(newBlockId, block);
  blocks->close();
  if (es != Acad::eOk) {
    // The table did not take the block, so it still belongs to this call and is deleted. Once
    // added it belongs to the database, and later failures must erase and close it instead.
    delete block;
    return es;
  }

  AcDbDictionary* layouts = nullptr;
  es = db->getLayoutDictionary(layouts, AcDb::kForWrite);
  // Built even if the dictionary failed to open, so that both that failure and a failed setAt
  // reach the one cleanup below.
  AcDbLayout* layout = new AcDbLayout();
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(newBlockId);
  AcDbObjectId newLayoutId;
  if (es == Acad::eOk) {
    es = layouts->setAt(name, layout, newLayoutId);
    layouts->close();
  }
  if (es != Acad::eOk) {
    // The layout never entered the dictionary and can be deleted, while the block is already in
    // the table and can only be erased.
    delete layout;
    block->erase();
    block->close();
    return es;
  }
  layout->close();

  // Completes the link in the other direction. It has to wait until setAt has given the layout its
  // id.
  block->setLayoutId(newLayoutId);
  es = tzAppendOverallViewport(block);
  if (es != Acad::eOk) {
    block->erase();
    block->close();
    // The layout was closed above, so it has to be opened again to be erased.
    eraseMade(newLayoutId);
    return es;
  }
  block->close();
  // The caller's ids are written only here, so a failed call leaves them as they were.
  layoutId = newLayoutId;
  blockId = newBlockId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::findLayoutNamed(const char* name, AcDbObjectId& layoutId,
                                                     AcDbDatabase* db) const {
  db = target(db);
  if (db == nullptr) return Acad::eNoDatabase;
  TzLayoutInfo info;
  if (!findInfo(db, name, info)) return Acad::eKeyNotFound;
  layoutId = info.id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::deleteLayout(const char* name, AcDbDatabase* db) {
  db = target(db);
  if (db == nullptr) return Acad::eNoDatabase;
  TzLayoutInfo info;
  if (!findInfo(db, name, info)) return Acad::eKeyNotFound;
  if (info.blockId == db->modelSpaceId()) return Acad::eNotApplicable;
  // Holds copies of the remaining paper layouts, so the successor can still be chosen from it
  // after the erasing below.
  std::vector<TzLayoutInfo> rest;
  for (const TzLayoutInfo& i : TzLayoutReader::list(db))
    if (i.id != info.id && i.blockId != db->modelSpaceId()) rest.push_back(i);
  if (rest.empty()) return Acad::eNotApplicable;  // a drawing keeps one paper layout
  // Both facts are noted before erasing, while the database still describes the state the caller
  // saw.
  const bool wasCurrent = db->currentLayoutId() == info.id;
  const bool wasPaperSpace = info.blockId == db->paperSpaceId();

  // Everything is opened before anything is erased, so a refusal changes nothing.
  AcDbLayout* layout = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(layout, info.id, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecord* block = nullptr;
  std::vector<AcDbObject*> contents;
  // A layout whose block is null or already erased can still be deleted: contents stays empty and
  // only the layout itself is erased.
  if (!info.blockId.isNull() && !info.blockId.isErased()) {
    es = acdbOpenObject(block, info.blockId, AcDb::kForWrite);
    if (es == Acad::eOk) {
      for (const AcDbObjectId& id : block->entityIds()) {
        if (id.isErased()) continue;
        AcDbObject* ent = nullptr;
        es = acdbOpenAcDbObject(ent, id, AcDb::kForWrite);
        if (es != Acad::eOk) break;
        contents.push_back(ent);
      }
    }
  }
  if (es != Acad::eOk) {
    // One object that will not open, such as an entity in use elsewhere, stops the deletion.
    // Everything opened so far is closed again with nothing erased.
    for (AcDbObject* obj : contents) obj->close();
    if (block != nullptr) block->close();
    layout->close();
    return es;
  }
  for (AcDbObject* obj : contents) {
    obj->erase();
    obj->close();
  }
  if (block != nullptr) {
    block->erase();
    block->close();
  }
  layout->erase();
  layout->close();

  // The successor is the remaining paper layout with the lowest tab order. For orders 3, 2 and 2
  // it is the first of the two with 2, as only a strictly lower order replaces the choice.
  const TzLayoutInfo* first = &rest.front();
  for (const TzLayoutInfo& i : rest)
    if (i.tabOrder < first->tabOrder) first = &i;
  if (wasPaperSpace) {
    // "*Paper_Space" is always the block of a paper layout: the next one takes the name.
    AcDbBlockTableRecord* next = nullptr;
    if (acdbOpenObject(next, first->blockId, AcDb::kForWrite) == Acad::eOk) {
      next->setName(ACDB_PAPER_SPACE);
      next->close();
    }
  }
  // Deleting a layout that was not current leaves the current one alone.
  if (wasCurrent) db->setCurrentLayoutId(first->id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayout(const char* name, AcDbDatabase* db) {
  db = target(db);
  if (db == nullptr) return Acad::eNoDatabase;
  TzLayoutInfo info;
  if (!findInfo(db, name, info)) return Acad::eKeyNotFound;
  return db->setCurrentLayoutId(info.id);
}

// Needs no target(), because the id itself tells which database it belongs to. The working
// database plays no part.
Acad::ErrorStatus AcDbLayoutManager::setCurrentLayoutId(AcDbObjectId layoutId) {
  if (layoutId.isNull()) return Acad::eNullObjectId;
  AcDbDatabase* db = layoutId.database();
  if (db == nullptr) return Acad::eNoDatabase;
  if (!AcDbLayout::cast(tzPeekObject(layoutId))) return Acad::eNotThatKindOfClass;
  return db->setCurrentLayoutId(layoutId);
}

Acad::ErrorStatus AcDbLayoutManager::getActiveLayoutName(CString& name, bool allowModel, AcDbDatabase* db) const {
  db = target(db);
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObjectId current = db->currentLayoutId();
  // Must outlive found, which points into this list until the name is copied out.
  const std::vector<TzLayoutInfo> all = TzLayoutReader::list(db);
  const TzLayoutInfo* found = nullptr;
  for (const TzLayoutInfo& i : all)
    if (i.id == current) found = &i;
  // With the model current and not allowed, the search starts again for the layout whose block is
  // the database's paper space. If there is none, the answer is eKeyNotFound.
  if (found != nullptr && !allowModel && found->blockId == db->modelSpaceId()) {
    found = nullptr;
    for (const TzLayoutInfo& i : all)
      if (i.blockId == db->paperSpaceId()) found = &i;
  }
  if (found == nullptr) return Acad::eKeyNotFound;
  name = found->name;
  return Acad::eOk;
}

bool AcDbLayoutManager::layoutExists(const char* name, AcDbDatabase* db) const {
  db = target(db);
  TzLayoutInfo info;
  return db != nullptr && findInfo(db, name, info);
}

int AcDbLayoutManager::countLayouts(AcDbDatabase* db) const {
  db = target(db);
  return db == nullptr ? 0 : static_cast<int>(TzLayoutReader::list(db).size());
}

// Null can mean no database, no such layout, or a layout that has no block yet.
AcDbObjectId AcDbLayoutManager::getLayoutBlockId(const char* name, AcDbDatabase* db) const {
  db = target(db);
  TzLayoutInfo info;
  if (db == nullptr || !findInfo(db, name, info)) return AcDbObjectId::kNull;
  return info.blockId;
}
