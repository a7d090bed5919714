/*
 * Builds the starting contents of an empty database in dependency order: tables, linetypes, layer
 * and text style, current settings, the two space blocks, then the dictionaries and layouts. The
 * helpers above the builder hand an object to its container and delete it if the container refuses
 * it, so a failed step yields a null that later steps test or pass on. Tables and space blocks
 * stay open until late, because records are still added to them and because layouts and blocks
 * need each other's ids.
 */
#include "platform/db/default_drawing.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/overall_viewport.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text_style_table_record.h"

namespace {

// The table comes back open, and the caller closes it once its records are in. A null result means
// the database refused it and nothing was registered.
template <class Table>
Table* addTable(AcDbDatabase& db, const char* dxfName) {
  Table* table = new Table();
  table->setDxfTableName(dxfName);
  AcDbObjectId id;
  if (db.addAcDbObject(id, table) != Acad::eOk) {
    delete table;
    return nullptr;
  }
  db.setTableId(dxfName, id);
  return table;
}

// Adds a record and closes it; the id, or null when the table refused it.
AcDbObjectId addRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  if (table == nullptr || table->add(id, rec) != Acad::eOk) {
    // A refused record still belongs to this function, as does one whose table could not be made,
    // so it is deleted here and callers must not touch the record again.
    delete rec;
    return AcDbObjectId::kNull;
  }
  rec->close();
  return id;
}

AcDbObjectId addLinetype(AcDbLinetypeTable* table, const char* name, const char* comments) {
  AcDbLinetypeTableRecord* lt = new AcDbLinetypeTableRecord();
  lt->setName(name);
  lt->setComments(comments);
  return addRecord(table, lt);
}

AcDbObjectId addSubDictionary(AcDbDictionary* parent, const char* key) {
  AcDbDictionary* dict = new AcDbDictionary();
  AcDbObjectId id;
  if (parent->setAt(key, dict, id) != Acad::eOk) {
    delete dict;
    return AcDbObjectId::kNull;
  }
  dict->close();
  return id;
}

// The name serves both as the dictionary key and as the layout's own name, so the two agree.
AcDbObjectId addLayout(AcDbDictionary* layouts, const char* name, int tabOrder, AcDbObjectId blockId) {
  AcDbLayout* layout = new AcDbLayout();
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(blockId);
  AcDbObjectId id;
  if (layouts->setAt(name, layout, id) != Acad::eOk) {
    delete layout;
    return AcDbObjectId::kNull;
  }
  layout->close();
  return id;
}

}  // namespace

void tzBuildDefaultDrawing(AcDbDatabase& db) {
  AcDbBlockTable* blocks = addTable<AcDbBlockTable>(db, "BLOCK_RECORD");
  AcDbLayerTable* layers = addTable<AcDbLayerTable>(db, "LAYER");
  AcDbTextStyleTable* styles = addTable<AcDbTextStyleTable>(db, "STYLE");
  AcDbLinetypeTable* linetypes = addTable<AcDbLinetypeTable>(db, "LTYPE");

  const AcDbObjectId byBlock = addLinetype(linetypes, "ByBlock", "");
  const AcDbObjectId byLayer = addLinetype(linetypes, "ByLayer", "");
  const AcDbObjectId continuous = addLinetype(linetypes, "Continuous", "Solid line");
  (void)byBlock;

  AcDbLayerTableRecord* zero = new AcDbLayerTableRecord();
  zero->setName("0");
  AcCmColor white;
  white.setColorIndex(7);
  zero->setColor(white);
  // Linetypes are added before layers so that this id exists by now; if it was refused, the layer
  // keeps the linetype its constructor gave it.
  if (!continuous.isNull()) zero->setLinetypeObjectId(continuous);
  const AcDbObjectId layerZero = addRecord(layers, zero);

  AcDbTextStyleTableRecord* standard = new AcDbTextStyleTableRecord();
  standard->setName("Standard");
  standard->setFileName("txt");
  standard->setBigFontFileName("");
  standard->setXScale(1.0);
  const AcDbObjectId standardId = addRecord(styles, standard);
  // Set before anything is drawn: an appended entity takes the current layer.
  db.setClayer(layerZero);
  db.setCeltype(byLayer);
  db.setTextstyle(standardId);

  AcDbBlockTableRecord* model = new AcDbBlockTableRecord();
  model->setName(ACDB_MODEL_SPACE);
  AcDbObjectId modelId;
  // A model space that was refused leaves a null pointer behind, which the later steps take as the
  // sign to skip it.
  if (blocks == nullptr || blocks->add(modelId, model) != Acad::eOk) {
    delete model;
    model = nullptr;
  }
  AcDbBlockTableRecord* paper = new AcDbBlockTableRecord();
  paper->setName(ACDB_PAPER_SPACE);
  AcDbObjectId paperId;
  if (blocks == nullptr || blocks->add(paperId, paper) != Acad::eOk) {
    delete paper;
    paper = nullptr;
  }

  AcDbDictionary* nod = new AcDbDictionary();
  AcDbObjectId nodId;
  if (db.addAcDbObject(nodId, nod) != Acad::eOk) {
    delete nod;
    nod = nullptr;
  } else {
    db.setNamedObjectsDictionaryId(nodId);
  }
  AcDbObjectId modelLayout, paperLayout;
  if (nod != nullptr) {
    addSubDictionary(nod, "ACAD_GROUP");
    AcDbObjectId layoutDictId = addSubDictionary(nod, "ACAD_LAYOUT");
    AcDbDictionary* layouts = nullptr;
    if (!layoutDictId.isNull() && acdbOpenObject(layouts, layoutDictId, AcDb::kForWrite) == Acad::eOk) {
      modelLayout = addLayout(layouts, "Model", 0, modelId);
      paperLayout = addLayout(layouts, "Layout1", 1, paperId);
      layouts->close();
    }
    nod->close();
  }
  if (model != nullptr) {
    // The link back from block to layout can only be set now, since the layout needed the block's
    // id first. If the layout was not made, the id here is still null.
    model->setLayoutId(modelLayout);
    model->close();
  }
  if (paper != nullptr) {
    paper->setLayoutId(paperLayout);
    tzAppendOverallViewport(paper);
    paper->close();
  }

  if (blocks != nullptr) blocks->close();
  if (layers != nullptr) layers->close();
  if (styles != nullptr) styles->close();
  if (linetypes != nullptr) linetypes->close();

  db.setTilemode(true);
  if (!modelLayout.isNull()) db.setCurrentLayoutId(modelLayout);
}
