/*
 * Fills in the tables, records, dictionaries and layouts that a drawing lacks after reading, and
 * names groups from their dictionary keys. The ensure helpers look for an existing object first
 * and create one only when that fails, so what the file supplied is kept. Order matters in
 * dxfCompleteDrawing: linetypes precede layer 0, which refers to Continuous, and the block records
 * and named-object dictionary precede the layouts that connect them. New objects belong to the
 * helper until a database, table or dictionary accepts them; they are deleted if refused and
 * closed if accepted.
 */
#include "platform/dxf/dxf_complete.h"

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/group.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/object_peek.h"
#include "platform/db/overall_viewport.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text_style_table_record.h"
#include "platform/dxf/dxf_context.h"

namespace {

template <class Table>
AcDbObjectId ensureTable(AcDbDatabase& db, AcDbObjectId have, const char* dxfName) {
  // An id that is set but no longer valid counts as missing, and a new table takes its place.
  if (!have.isNull() && have.isValid()) return have;
  Table* t = new Table;
  t->setDxfTableName(dxfName);
  AcDbObjectId id;
  if (db.addAcDbObject(id, t) != Acad::eOk) {
    delete t;
    return AcDbObjectId::kNull;
  }
  t->close();
  // Registering the id lets later calls find this table through the database, for example
  // db.layerTableId(), instead of making a second one.
  db.setTableId(dxfName, id);
  return id;
}

// Takes over rec in every case: the table owns it on success, and it is deleted on either failure,
// so callers must not touch it afterwards.
AcDbObjectId addRecord(AcDbObjectId tableId, AcDbSymbolTableRecord* rec) {
  AcDbSymbolTable* t = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(t, tableId, AcDb::kForWrite) != Acad::eOk) {
    delete rec;
    return AcDbObjectId::kNull;
  }
  if (t->add(id, rec) != Acad::eOk) {
    delete rec;
    t->close();
    return AcDbObjectId::kNull;
  }
  rec->close();
  t->close();
  return id;
}

AcDbObjectId ensureRecord(AcDbDatabase& db, DxfReadContext& ctx, DxfNameTable table, const char* name) {
  // The read context is asked first, by name. A record made here is entered there too, so that
  // later lookups of the name find it and do not create a duplicate.
  AcDbObjectId id = ctx.nameId(table, name);
  if (!id.isNull()) return id;
  id = dxfAddNamedRecord(db, table, name);
  if (!id.isNull()) ctx.addName(table, name, id);
  return id;
}

AcDbObjectId ensureEntry(AcDbObjectId dictId, const char* key) {
  AcDbDictionary* d = nullptr;
  if (acdbOpenObject(d, dictId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId id;
  // An entry already under the key is returned whatever its type; a new dictionary is made only
  // when the key is absent.
  if (d->getAt(key, id) != Acad::eOk) {
    AcDbDictionary* sub = new AcDbDictionary;
    if (d->setAt(key, sub, id) == Acad::eOk) sub->close();
    else {
      delete sub;
      id.setNull();
    }
  }
  d->close();
  return id;
}

// The layout of a layout block, made when the file had none for it.
void ensureLayout(AcDbObjectId layoutsId, AcDbObjectId blockId, const char* name, int tab) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk) return;
  const AcDbObjectId have = block->getLayoutId();
  // A block whose layout id still leads to a live object is left alone; a null, invalid or erased
  // one gets a new layout.
  if (!have.isNull() && have.isValid() && !have.isErased()) {
    block->close();
    return;
  }
  AcDbDictionary* layouts = nullptr;
  if (acdbOpenObject(layouts, layoutsId, AcDb::kForWrite) != Acad::eOk) {
    block->close();
    return;
  }
  std::string key = name;
  // The number is appended to the whole name until the key is free: if "Layout1" is taken,
  // "Layout12" is tried next, then "Layout13". The layout is given the same name as its key.
  for (int n = 2; layouts->has(key.c_str()); ++n) key = std::string(name) + std::to_string(n);
  AcDbLayout* layout = new AcDbLayout;
  layout->setLayoutName(key.c_str());
  layout->setTabOrder(tab);
  layout->setBlockTableRecordId(blockId);
  AcDbObjectId layoutId;
  if (layouts->setAt(key.c_str(), layout, layoutId) == Acad::eOk) {
    layout->close();
    // The layout already points to its block; the link back is set only once the dictionary has
    // accepted the layout, so the block never refers to a deleted one.
    block->setLayoutId(layoutId);
  } else {
    delete layout;
  }
  layouts->close();
  block->close();
}

}  // namespace

AcDbObjectId dxfAddBlockRecord(AcDbDatabase& db, const char* name) {
  const AcDbObjectId table = ensureTable<AcDbBlockTable>(db, db.blockTableId(), "BLOCK_RECORD");
  if (table.isNull()) return AcDbObjectId::kNull;
  AcDbBlockTableRecord* rec = new AcDbBlockTableRecord;
  rec->setName(name);
  return addRecord(table, rec);
}

AcDbObjectId dxfAddNamedRecord(AcDbDatabase& db, DxfNameTable table, const char* name) {
  switch (table) {
    case DxfNameTable::kLayer: {
      const AcDbObjectId t = ensureTable<AcDbLayerTable>(db, db.layerTableId(), "LAYER");
      AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
      rec->setName(name);
      AcCmColor white;
      white.setColorIndex(7);
      rec->setColor(white);
      // The linetype is looked up by name and set only if found, so a layer added before
      // Continuous exists keeps the record's initial linetype.
      const AcDbObjectId cont = AcDbSymbolTable::lookupRecord(db.linetypeTableId(), "Continuous");
      if (!cont.isNull()) rec->setLinetypeObjectId(cont);
      return addRecord(t, rec);
    }
    case DxfNameTable::kLinetype: {
      const AcDbObjectId t = ensureTable<AcDbLinetypeTable>(db, db.linetypeTableId(), "LTYPE");
      AcDbLinetypeTableRecord* rec = new AcDbLinetypeTableRecord;
      rec->setName(name);
      return addRecord(t, rec);
    }
    case DxfNameTable::kStyle: {
      const AcDbObjectId t = ensureTable<AcDbTextStyleTable>(db, db.textStyleTableId(), "STYLE");
      AcDbTextStyleTableRecord* rec = new AcDbTextStyleTableRecord;
      rec->setName(name);
      rec->setFileName("txt");
      return addRecord(t, rec);
    }
    case DxfNameTable::kBlock: return dxfAddBlockRecord(db, name);
    default: return AcDbObjectId::kNull;
  }
}

bool dxfCompleteDrawing(AcDbDatabase& db, DxfReadContext& ctx) {
  ensureRecord(db, ctx, DxfNameTable::kLinetype, "ByBlock");
  ensureRecord(db, ctx, DxfNameTable::kLinetype, "ByLayer");
  ensureRecord(db, ctx, DxfNameTable::kLinetype, "Continuous");
  ensureRecord(db, ctx, DxfNameTable::kLayer, "0");
  ensureRecord(db, ctx, DxfNameTable::kStyle, "Standard");
  const AcDbObjectId model = ensureRecord(db, ctx, DxfNameTable::kBlock, ACDB_MODEL_SPACE);
  const AcDbObjectId paper = ensureRecord(db, ctx, DxfNameTable::kBlock, ACDB_PAPER_SPACE);
  // Both spaces are required, since the layouts hang on them. The linetypes, layer and style above
  // are not checked: failing to make one does not stop the completion.
  if (model.isNull() || paper.isNull()) {
    ctx.fail(0, "the drawing's model and paper space could not be made");
    return false;
  }
  AcDbObjectId nod = db.namedObjectsDictionaryId();
  // An id alone is not enough: the object is peeked at to see that it really is a dictionary, and
  // otherwise a new one is registered in its place.
  if (nod.isNull() || AcDbDictionary::cast(tzPeekObject(nod)) == nullptr) {
    AcDbDictionary* d = new AcDbDictionary;
    if (db.addAcDbObject(nod, d) != Acad::eOk) {
      delete d;
      ctx.fail(0, "the named-object dictionary could not be made");
      return false;
    }
    d->close();
    db.setNamedObjectsDictionaryId(nod);
  }
  ensureEntry(nod, "ACAD_GROUP");
  const AcDbObjectId layouts = ensureEntry(nod, "ACAD_LAYOUT");
  // Without a layout dictionary both layouts are skipped, yet the drawing still counts as
  // completed.
  if (!layouts.isNull()) {
    ensureLayout(layouts, model, "Model", 0);
    ensureLayout(layouts, paper, "Layout1", 1);
  }
  return true;
}

void dxfNameGroups(AcDbDatabase& db) {
  const AcDbObjectId groupsId = db.groupDictionaryId();
  AcDbDictionary* groups = nullptr;
  if (groupsId.isNull() || acdbOpenObject(groups, groupsId, AcDb::kForRead) != Acad::eOk) return;
  for (const AcDbDictionary::Entry& e : groups->entries()) {
    AcDbGroup* g = nullptr;
    // The type is checked by peeking before the entry is opened for writing, so objects that are
    // not groups are passed over unopened. A group that cannot be opened keeps its name and the
    // loop goes on.
    if (AcDbGroup::cast(tzPeekObject(e.id)) == nullptr || acdbOpenObject(g, e.id, AcDb::kForWrite) != Acad::eOk)
      continue;
    g->setName(e.key);
    g->close();
  }
  groups->close();
}
