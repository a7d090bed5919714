// Copies between databases: wblock (the whole drawing, same handles) and insert (the
// model space of another drawing as a new block definition).
//
// Both clone objects (clone() copies an object's data but not its identity), give the
// copies ids in the destination, then restore explicitly what identity carried (owner,
// extension dictionary, reactors, entries of dictionaries, tables and blocks) and rewrite
// every id a copy holds through the mapping from source ids to copy ids.
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/database_impl.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/fault_plan.h"
#include "platform/db/id_map.h"
#include "platform/db/object_peek.h"
#include "platform/db/symbol_name.h"
#include "platform/db/symbol_table.h"
#include "platform/mbcs/mbcs.h"

namespace {

// Clones a source object on the platform's own behalf; the fault plan may refuse.
Acad::ErrorStatus cloneOf(AcDbDatabase* source, AcDbObjectId id, AcDbObject*& copy) {
  copy = nullptr;
  const AcDbObject* obj = tzPeekObject(id);
  if (obj == nullptr) return Acad::eNullObjectPointer;
  Acad::ErrorStatus es = source->faultPlan().check(AcDbFaultPlan::kClone, id);
  if (es != Acad::eOk) return es;
  TzPeekRead peek(obj);
  copy = obj->clone();
  return copy == nullptr ? Acad::eOutOfMemory : Acad::eOk;
}

// Extension dictionary and reactors of the source, through the mapping (reactors that
// were not copied are dropped). The copy is open for write.
void restoreLinks(const AcDbObject* src, AcDbObject* copy, const AcDbIdMap& map) {
  TzPeekRead peek(src);
  const AcDbObjectId dict = map.map(src->extensionDictionary());
  if (!dict.isNull()) copy->setExtensionDictionaryId(dict);
  for (const AcDbObjectId& r : src->persistentReactorIds()) {
    const AcDbObjectId to = map.map(r);
    if (!to.isNull()) copy->addPersistentReactor(to);
  }
}

// Entries of a source dictionary, into its open copy (the copy does not take ownership:
// owners are restored from the source object by object).
void restoreDictionaryEntries(const AcDbDictionary* src, AcDbDictionary* copy, const AcDbIdMap& map) {
  TzPeekRead peek(src);
  for (const AcDbDictionary::Entry& e : src->entries()) {
    const AcDbObjectId to = map.map(e.id);
    if (!to.isNull()) copy->setAtResident(e.key, to, false);
  }
}

// Attributes of a source reference, into its open copy (a clone of a reference owns none).
void restoreAttributes(const AcDbBlockReference* src, AcDbBlockReference* copy, const AcDbIdMap& map) {
  TzPeekRead peek(src);
  for (const AcDbObjectId& a : src->attributeIds()) {
    const AcDbObjectId to = map.map(a);
    if (!to.isNull()) copy->appendResidentAttribute(to);
  }
}

}  // namespace

// ---- wblock ----

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output) {
  output = nullptr;
  // An object open for write may be half changed: copying it would copy that.
  for (std::size_t i = 0; i < slotCount(); ++i)
    if (slotAt(i).stub()->writer) return Acad::eWasOpenForWrite;

  std::unique_ptr<AcDbDatabase> out(new AcDbDatabase(false));
  AcDbIdMap map(out.get());
  struct Copy {
    AcDbObjectId src;
    AcDbObject* obj;
  };
  std::vector<Copy> copies;
  copies.reserve(slotCount());

  // Every object, in slot order, under its own handle. Erased objects are copied erased.
  for (std::size_t i = 0; i < slotCount(); ++i) {
    const AcDbObjectId src = slotAt(i);
    if (tzPeekObject(src) == nullptr) continue;  // a handle referred to but never defined
    AcDbObject* copy = nullptr;
    Acad::ErrorStatus es = cloneOf(this, src, copy);
    if (es != Acad::eOk) return es;  // the copies made so far die with `out`
    AcDbObjectId dst;
    es = out->addAcDbObjectWithHandle(dst, copy, src.handle());
    if (es != Acad::eOk) {
      delete copy;
      return es;
    }
    // Marked now, so entries of dictionaries and tables see live and erased as the source does.
    if (src.isErased()) copy->erase();
    map.assign(src, dst);
    copies.push_back(Copy{src, copy});
  }

  for (const Copy& c : copies) {
    const AcDbObject* src = tzPeekObject(c.src);
    {
      TzPeekRead peek(src);
      c.obj->setOwnerId(map.map(src->ownerId()));
    }
    restoreLinks(src, c.obj, map);
    if (const AcDbDictionary* dict = AcDbDictionary::cast(src)) {
      restoreDictionaryEntries(dict, AcDbDictionary::cast(c.obj), map);
    } else if (const AcDbSymbolTable* table = AcDbSymbolTable::cast(src)) {
      TzPeekRead peek(src);
      AcDbSymbolTable* copyTable = AcDbSymbolTable::cast(c.obj);
      for (const AcDbObjectId& r : table->recordIds()) {
        const AcDbObjectId to = map.map(r);
        if (!to.isNull()) copyTable->addResident(to);
      }
    } else if (const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(src)) {
      TzPeekRead peek(src);
      AcDbBlockTableRecord* copyBlock = AcDbBlockTableRecord::cast(c.obj);
      for (const AcDbObjectId& e : block->entityIds()) {
        const AcDbObjectId to = map.map(e);
        if (!to.isNull()) copyBlock->appendResident(to);
      }
    } else if (const AcDbBlockReference* ref = AcDbBlockReference::cast(src)) {
      restoreAttributes(ref, AcDbBlockReference::cast(c.obj), map);
    }
  }
  for (const Copy& c : copies) c.obj->remapIds(map);

  // Header.
  out->setTableId("BLOCK_RECORD", map.map(blockTableId()));
  out->setTableId("LAYER", map.map(layerTableId()));
  out->setTableId("STYLE", map.map(textStyleTableId()));
  out->setTableId("LTYPE", map.map(linetypeTableId()));
  for (const std::string& name : otherTableNames())
    out->setOtherTableId(name.c_str(), map.map(otherTableId(name.c_str())));
  out->setNamedObjectsDictionaryId(map.map(namedObjectsDictionaryId()));
  if (!m->clayer.isNull()) out->setClayer(map.map(m->clayer));
  if (!m->textstyle.isNull()) out->setTextstyle(map.map(m->textstyle));
  if (!m->celtype.isNull()) out->setCeltype(map.map(m->celtype));
  out->setTilemode(tilemode());
  if (!m->currentLayout.isNull()) out->setCurrentLayoutId(map.map(m->currentLayout));
  out->unmodelledHeader() = unmodelledHeader();
  out->setOriginalFileVersion(originalFileVersion());

  for (const Copy& c : copies) c.obj->close();
  out->setHandseed(handseed());
  // After the closes, which grow the copy's extents by what its model space holds.
  out->setExtmin(extmin());
  out->setExtmax(extmax());
  output = out.release();
  return Acad::eOk;
}

// ---- insert ----

namespace {

enum class CopyKind { kRecord, kEntity, kOwned };

struct PlannedCopy {
  CopyKind kind;
  AcDbObjectId src;
  AcDbObject* obj = nullptr;  // the clone; resident once added
  AcDbObjectId destTable;     // kRecord: the destination table
  AcDbObjectId srcBlock;      // kEntity: the source block whose copy receives it (null: the new block)
  bool added = false;
};

// Collects the ids an object holds by running its remapIds with a mapping that changes nothing.
class IdCollector : public AcDbIdMapping {
 public:
  AcDbObjectId map(AcDbObjectId from) const override {
    if (!from.isNull()) found.push_back(from);
    return from;
  }
  mutable std::vector<AcDbObjectId> found;
};

class Inserter {
 public:
  Inserter(AcDbDatabase* dest, AcDbDatabase* source, const char* blockName)
      : m_dest(dest), m_source(source), m_blockName(blockName), m_map(dest, true) {}
  ~Inserter() {
    for (PlannedCopy& p : m_plan)
      if (!p.added) delete p.obj;  // never made resident: still ours
  }

  Acad::ErrorStatus plan();
  Acad::ErrorStatus apply(AcDbObjectId& blockId);

 private:
  Acad::ErrorStatus planObject(CopyKind kind, AcDbObjectId src, AcDbObjectId destTable, AcDbObjectId srcBlock);
  Acad::ErrorStatus planReferences(const AcDbObject* copy);
  Acad::ErrorStatus planRecord(AcDbObjectId src);
  Acad::ErrorStatus planBlockContents(AcDbObjectId srcBlock);
  Acad::ErrorStatus planExtensionDictionary(AcDbObjectId owner);
  AcDbObjectId destTableFor(AcDbObjectId srcTable) const;
  CString freeAnonymousName(const CString& name);
  AcDbSymbolTable* openDestTable(AcDbObjectId id, Acad::ErrorStatus& es);
  void rollback();

  AcDbDatabase* m_dest;
  AcDbDatabase* m_source;
  CString m_blockName;
  AcDbIdMap m_map;
  std::vector<PlannedCopy> m_plan;
  std::set<AcDbObjectId> m_planned;  // source ids already planned or resolved
  std::vector<CString> m_newNames;   // names given to copied anonymous blocks
  std::vector<std::pair<AcDbObjectId, AcDbSymbolTable*>> m_openTables;
  AcDbBlockTableRecord* m_newBlock = nullptr;
};

AcDbObjectId Inserter::destTableFor(AcDbObjectId srcTable) const {
  if (srcTable.isNull()) return AcDbObjectId::kNull;
  if (srcTable == m_source->blockTableId()) return m_dest->blockTableId();
  if (srcTable == m_source->layerTableId()) return m_dest->layerTableId();
  if (srcTable == m_source->textStyleTableId()) return m_dest->textStyleTableId();
  if (srcTable == m_source->linetypeTableId()) return m_dest->linetypeTableId();
  const AcDbSymbolTable* table = AcDbSymbolTable::cast(tzPeekObject(srcTable));
  if (table == nullptr) return AcDbObjectId::kNull;
  return m_dest->otherTableId(table->dxfTableName());
}

CString Inserter::freeAnonymousName(const CString& name) {
  // "*U12" keeps its kind ("*U") and takes the first number free in the destination.
  const CString prefix = name.Left(2);
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format("%s%d", static_cast<const char*>(prefix), n);
    if (!AcDbSymbolTable::lookupRecord(m_dest->blockTableId(), candidate, true).isNull()) continue;
    bool taken = false;
    for (const CString& used : m_newNames)
      if (_mbsicmp(used, candidate) == 0) taken = true;
    if (taken) continue;
    m_newNames.push_back(candidate);
    return candidate;
  }
}

Acad::ErrorStatus Inserter::planObject(CopyKind kind, AcDbObjectId src, AcDbObjectId destTable,
                                       AcDbObjectId srcBlock) {
  m_planned.insert(src);
  if (tzPeekObject(src)->isWriteEnabled()) return Acad::eWasOpenForWrite;  // may be half changed
  AcDbObject* copy = nullptr;
  Acad::ErrorStatus es = cloneOf(m_source, src, copy);
  if (es != Acad::eOk) return es;
  PlannedCopy p;
  p.kind = kind;
  p.src = src;
  p.obj = copy;
  p.destTable = destTable;
  p.srcBlock = srcBlock;
  m_plan.push_back(p);
  es = planExtensionDictionary(src);
  if (es != Acad::eOk) return es;
  es = planReferences(copy);
  if (es != Acad::eOk) return es;
  // The attributes a reference owns come with it.
  if (const AcDbBlockReference* ref = AcDbBlockReference::cast(tzPeekObject(src))) {
    std::vector<AcDbObjectId> attrs;
    {
      TzPeekRead peek(ref);
      attrs = ref->attributeIds();
    }
    for (const AcDbObjectId& a : attrs) {
      if (a.isErased() || tzPeekObject(a) == nullptr || m_planned.count(a)) continue;
      es = planObject(CopyKind::kOwned, a, AcDbObjectId::kNull, AcDbObjectId::kNull);
      if (es != Acad::eOk) return es;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus Inserter::planExtensionDictionary(AcDbObjectId owner) {
  const AcDbObject* obj = tzPeekObject(owner);
  AcDbObjectId dictId;
  {
    TzPeekRead peek(obj);
    dictId = obj->extensionDictionary();
  }
  if (dictId.isNull() || dictId.isErased() || m_planned.count(dictId)) return Acad::eOk;
  std::vector<AcDbObjectId> pending{dictId};
  // The dictionary and everything it owns, nested dictionaries included.
  while (!pending.empty()) {
    const AcDbObjectId id = pending.back();
    pending.pop_back();
    if (m_planned.count(id) || id.isErased() || tzPeekObject(id) == nullptr) continue;
    if (const AcDbDictionary* dict = AcDbDictionary::cast(tzPeekObject(id))) {
      TzPeekRead peek(dict);
      for (const AcDbDictionary::Entry& e : dict->entries())
        if (!e.id.isErased() && tzPeekObject(e.id) != nullptr && tzPeekObject(e.id)->ownerId() == id)
          pending.push_back(e.id);
    }
    Acad::ErrorStatus es = planObject(CopyKind::kOwned, id, AcDbObjectId::kNull, AcDbObjectId::kNull);
    if (es != Acad::eOk) return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus Inserter::planReferences(const AcDbObject* copy) {
  IdCollector collector;
  const_cast<AcDbObject*>(copy)->remapIds(collector);  // the collector changes nothing
  for (const AcDbObjectId& id : collector.found) {
    if (id.database() != m_source || m_planned.count(id)) continue;
    if (AcDbSymbolTableRecord::cast(tzPeekObject(id)) != nullptr) {
      Acad::ErrorStatus es = planRecord(id);
      if (es != Acad::eOk) return es;
    }
    // Other ids (entities, dictionaries) come along only when they are copied themselves;
    // otherwise they end up null.
  }
  return Acad::eOk;
}

Acad::ErrorStatus Inserter::planRecord(AcDbObjectId src) {
  m_planned.insert(src);
  const AcDbObject* obj = tzPeekObject(src);
  const AcDbObjectId destTable = destTableFor(obj->ownerId());
  const CString* name = AcDbSymbolTableRecord::nameOfRecord(src);
  if (destTable.isNull() || name == nullptr || name->IsEmpty()) return Acad::eOk;  // not carried over
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(obj);
  if (block != nullptr) {
    TzPeekRead peek(block);
    if (block->isLayout()) return Acad::eOk;  // a layout's block is never a block definition
  }
  const bool anonymous = block != nullptr && name->GetAt(0) == '*';
  if (!anonymous) {
    const AcDbObjectId existing = AcDbSymbolTable::lookupRecord(destTable, *name);
    if (!existing.isNull()) {
      m_map.assign(src, existing);  // the destination's own record of that name is used
      return Acad::eOk;
    }
    // A block of the new block's name would end up referring to itself.
    if (block != nullptr && _mbsicmp(*name, m_blockName) == 0) return Acad::eDuplicateRecordName;
  }
  Acad::ErrorStatus es = planObject(CopyKind::kRecord, src, destTable, AcDbObjectId::kNull);
  if (es != Acad::eOk) return es;
  if (anonymous) {
    AcDbSymbolTableRecord* copy = AcDbSymbolTableRecord::cast(m_plan.back().obj);
    copy->setName(freeAnonymousName(*name));
  }
  return block != nullptr ? planBlockContents(src) : Acad::eOk;
}

Acad::ErrorStatus Inserter::planBlockContents(AcDbObjectId srcBlock) {
  std::vector<AcDbObjectId> ids;
  {
    const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(tzPeekObject(srcBlock));
    TzPeekRead peek(block);
    ids = block->entityIds();
  }
  const AcDbObjectId into = srcBlock == m_source->modelSpaceId() ? AcDbObjectId::kNull : srcBlock;
  for (const AcDbObjectId& id : ids) {
    if (id.isErased() || tzPeekObject(id) == nullptr || m_planned.count(id)) continue;
    Acad::ErrorStatus es = planObject(CopyKind::kEntity, id, AcDbObjectId::kNull, into);
    if (es != Acad::eOk) return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus Inserter::plan() {
  const AcDbObjectId ms = m_source->modelSpaceId();
  if (ms.isNull()) return Acad::eNotInDatabase;
  m_planned.insert(ms);
  return planBlockContents(ms);
}

AcDbSymbolTable* Inserter::openDestTable(AcDbObjectId id, Acad::ErrorStatus& es) {
  for (auto& t : m_openTables)
    if (t.first == id) return t.second;
  AcDbSymbolTable* table = nullptr;
  es = acdbOpenObject(table, id, AcDb::kForWrite);
  if (es != Acad::eOk) return nullptr;
  m_openTables.emplace_back(id, table);
  return table;
}

void Inserter::rollback() {
  // What was made resident stays, erased; the rest is deleted by the destructor.
  for (PlannedCopy& p : m_plan)
    if (p.added) p.obj->erase();
  if (m_newBlock != nullptr) m_newBlock->erase();
}

Acad::ErrorStatus Inserter::apply(AcDbObjectId& blockId) {
  Acad::ErrorStatus es = Acad::eOk;
  AcDbSymbolTable* blocks = openDestTable(m_dest->blockTableId(), es);
  AcDbObjectId newBlockId;
  if (blocks != nullptr) {
    AcDbBlockTableRecord* block = new AcDbBlockTableRecord();
    block->setName(m_blockName);
    es = blocks->add(newBlockId, block);
    if (es == Acad::eOk) m_newBlock = block;
    else delete block;
  }
  // Records first, so the entities find their layers and linetypes in this drawing.
  for (PlannedCopy& p : m_plan) {
    if (es != Acad::eOk) break;
    if (p.kind != CopyKind::kRecord) continue;
    AcDbSymbolTable* table = openDestTable(p.destTable, es);
    if (table == nullptr) break;
    AcDbObjectId id;
    es = table->add(id, AcDbSymbolTableRecord::cast(p.obj));
    if (es != Acad::eOk) break;
    p.added = true;
    m_map.assign(p.src, id);
  }
  for (PlannedCopy& p : m_plan) {
    if (es != Acad::eOk) break;
    if (p.kind == CopyKind::kRecord) continue;
    AcDbObjectId id;
    if (p.kind == CopyKind::kEntity) {
      AcDbBlockTableRecord* into = m_newBlock;
      if (!p.srcBlock.isNull()) into = AcDbBlockTableRecord::cast(tzPeekObject(m_map.map(p.srcBlock)));
      if (into == nullptr) {
        es = Acad::eKeyNotFound;
        break;
      }
      p.obj->remapIds(m_map);  // records are mapped now; other ids stay until all are known
      es = into->appendAcDbEntity(id, AcDbEntity::cast(p.obj));
    } else {
      es = m_dest->addAcDbObject(id, p.obj);
    }
    if (es != Acad::eOk) break;
    p.added = true;
    m_map.assign(p.src, id);
  }
  if (es == Acad::eOk) {
    m_map.setKeepUnmapped(false);
    for (PlannedCopy& p : m_plan) {
      const AcDbObject* src = tzPeekObject(p.src);
      if (p.kind == CopyKind::kOwned) {
        TzPeekRead peek(src);
        p.obj->setOwnerId(m_map.map(src->ownerId()));
      }
      restoreLinks(src, p.obj, m_map);
      if (const AcDbDictionary* dict = AcDbDictionary::cast(src))
        restoreDictionaryEntries(dict, AcDbDictionary::cast(p.obj), m_map);
      else if (const AcDbBlockReference* ref = AcDbBlockReference::cast(src))
        restoreAttributes(ref, AcDbBlockReference::cast(p.obj), m_map);
      p.obj->remapIds(m_map);
    }
  } else {
    rollback();
  }
  for (PlannedCopy& p : m_plan)
    if (p.added) p.obj->close();
  if (m_newBlock != nullptr) m_newBlock->close();
  for (auto& t : m_openTables) t.second->close();
  if (es == Acad::eOk) blockId = newBlockId;
  return es;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const char* blockName, AcDbDatabase* source,
                                       bool /*preserveSourceDatabase: the source is never changed*/) {
  if (source == nullptr) return Acad::eNullObjectPointer;
  if (source == this) return Acad::eInvalidInput;
  if (!tzIsValidSymbolName(blockName, true)) return Acad::eInvalidSymbolTableName;
  if (!AcDbSymbolTable::lookupRecord(blockTableId(), blockName).isNull()) return Acad::eDuplicateRecordName;
  Inserter inserter(this, source, blockName);
  // Everything is read from the source before this drawing changes.
  Acad::ErrorStatus es = inserter.plan();
  if (es != Acad::eOk) return es;
  return inserter.apply(blockId);
}
