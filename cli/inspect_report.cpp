/*
 * Collects what a drawing holds for printing into one JSON object: the borders in model space, the
 * paper layouts with their viewports and print records, the template blocks and the GIS part.
 * tzBuildInspectReport calls one helper for each section, and the record_json functions turn the
 * library's records into JSON. Helpers usually copy ids out of a container and close it before
 * opening the objects, because an object left open makes the session dirty. Most things that
 * cannot be read are skipped or shown as null; only the template section can make the report fail.
 */
#include "cli/inspect_report.h"
#include "cli/inspect_gis.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "cli/record_json.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/viewport.h"
#include "platform/db/xrecord.h"
#include "platform/mbcs/mbcs.h"
#include "records/border_config_mgr.h"
#include "records/border_layer_mgr.h"
#include "records/layout_xrecord.h"
#include "records/acad_layout_xrecord_mgr.h"
#include "records/system_names.h"
#include "services/err_info.h"
#include "services/print_device_mgr.h"
#include "layout/acad_block_table_mgr.h"
#include "template/remark.h"
#include "template/scale_ruler.h"
#include "template/template_param.h"
#include "template/template_table.h"

using nlohmann::ordered_json;

namespace {
// Items of the layout's "TZPrintConfig" Xrecord; -1 when the layout carries none.
int printRecordItems(const AcDbObjectId& layoutId) {
  // The smart pointers close the layout and its dictionary on every return. A record with no items
  // gives 0, which callers must keep apart from -1 for no record.
  AcDbObjectPointer<AcDbObject> layout(layoutId, AcDb::kForRead);
  if (layout.openStatus() != Acad::eOk || layout->extensionDictionary().isNull()) return -1;
  AcDbObjectPointer<AcDbDictionary> xdict(layout->extensionDictionary(), AcDb::kForRead);
  AcDbXrecord* raw = nullptr;
  if (xdict.openStatus() != Acad::eOk || xdict->getAt(kLayoutRecordKey, raw, AcDb::kForRead) != Acad::eOk)
    return -1;
  AcDbObjectPointer<AcDbXrecord> xrec;
  // getAt returned an open raw pointer; acquire hands it to the smart pointer, which closes it.
  xrec.acquire(raw);
  return xrec->itemCount();
}

// The viewports of a layout's block but its overall one, in block order: layer, scale
// denominator (1000 / custom scale), twist in degrees, the names of the layers frozen.
ordered_json sheetViewports(const AcDbObjectId& blockId) {
  ordered_json list = ordered_json::array();
  // The ids are copied in an inner scope, so the block is closed again before its viewports are
  // opened.
  std::vector<AcDbObjectId> ids;
  {
    AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return list;
    ids = block->entityIds();
  }
  for (const AcDbObjectId& id : ids) {
    AcDbObjectPointer<AcDbViewport> vp(id, AcDb::kForRead);
    // Number 1 is the layout's overall viewport, which shows the paper itself.
    if (vp.openStatus() != Acad::eOk || vp->number() == 1) continue;
    ordered_json j;
    j["handle"] = tzHandleText(id);
    j["layer"] = tzUtf8(vp->layer());
    // The formula fits drawings in metres on paper in millimetres: a custom scale of 2 means 2 mm
    // for each metre, so 1000 / 2 gives the denominator 500. A scale of zero or less has no
    // denominator and becomes null, which also avoids a division by zero.
    const double custom = vp->customScale();
    j["scale"] = custom > 0 ? ordered_json(1000.0 / custom) : ordered_json(nullptr);
    // The platform gives radians and acos(-1) is pi, so a twist of pi / 2 is reported as 90.
    j["twist"] = vp->twistAngle() * 180.0 / std::acos(-1.0);
    ordered_json frozen = ordered_json::array();
    AcDbObjectIdArray layers;
    if (vp->getFrozenLayerList(layers) == Acad::eOk)
      for (int i = 0; i < layers.length(); ++i) {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(layers[i], AcDb::kForRead);
        // A layer that cannot be opened is listed by its handle, so the number of frozen layers
        // stays right.
        frozen.push_back(layer.openStatus() == Acad::eOk ? tzUtf8(layer->name()) : tzHandleText(layers[i]));
      }
    j["frozen"] = frozen;
    list.push_back(j);
  }
  return list;
}

// The layout's page setup: device, paper and its size as plotted; null when it names no paper.
ordered_json pageSetup(const AcDbObjectId& layoutId) {
  AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
  double w = 0, h = 0;
  if (layout.openStatus() != Acad::eOk || layout->paperName().IsEmpty() || !layout->getPlotPaperSize(w, h))
    return nullptr;
  // A quarter turn swaps the sides below: paper of 297 by 420 is reported as 420 wide and 297
  // high, and so as landscape. Equal sides also count as landscape.
  const bool turned = layout->plotQuarterTurn();
  ordered_json j;
  j["device"] = tzUtf8(layout->plotCfgName());
  j["paper"] = tzUtf8(layout->paperName());
  // The name people know the paper by, when the device's catalogue lists it.
  CArray<CPaperConfig, CPaperConfig&> papers;
  CAcadPrintDeviceMgr().GetLocalPrintPaper(layout->plotCfgName(), papers);
  // Set to null first, so the key is present even when the device lists no such paper. The loop
  // does not stop at a match, so the last one would count.
  j["localName"] = nullptr;
  for (INT_PTR i = 0; i < papers.GetSize(); ++i)
    if (papers[i].m_normalName == layout->paperName()) j["localName"] = tzUtf8(papers[i].m_localName);
  j["width"] = turned ? h : w;  // as the sheet lies on it
  j["height"] = turned ? w : h;
  j["orientation"] = (turned ? h : w) >= (turned ? w : h) ? "landscape" : "portrait";
  return j;
}

// What is needed of a layout after it is closed: the tab order to sort by, and the name and ids to
// read the rest.
struct LayoutEntry {
  int tab;
  CString name;
  AcDbObjectId id, blockId;
};

// Works in two passes. The first opens each layout briefly and notes its key data, leaving out the
// model layout; the second runs in tab order and lets the helpers open the layouts again by id.
ordered_json layouts(AcDbDatabase* db) {
  std::vector<LayoutEntry> found;
  AcDbDictionary* raw = nullptr;
  AcDbObjectPointer<AcDbDictionary> dict;
  // getLayoutDictionary returns an open raw pointer, and acquire makes the smart pointer
  // responsible for closing it.
  if (db->getLayoutDictionary(raw, AcDb::kForRead) == Acad::eOk && dict.acquire(raw) == Acad::eOk) {
    for (const AcDbDictionary::Entry& e : dict->entries()) {
      AcDbObjectPointer<AcDbLayout> layout(e.id, AcDb::kForRead);
      if (layout.openStatus() != Acad::eOk) continue;
      LayoutEntry entry{layout->getTabOrder(), CString(), e.id, layout->getBlockTableRecordId()};
      layout->getLayoutName(entry.name);
      if (entry.blockId != db->modelSpaceId()) found.push_back(entry);
    }
  }
  // The stable sort keeps layouts with the same tab order in dictionary order, so the output does
  // not vary between runs.
  std::stable_sort(found.begin(), found.end(),
                   [](const LayoutEntry& a, const LayoutEntry& b) { return a.tab < b.tab; });
  ordered_json list = ordered_json::array();
  for (const LayoutEntry& e : found) {
    ordered_json j;
    j["name"] = tzUtf8(e.name);
    j["handle"] = tzHandleText(e.id);
    j["block"] = tzHandleText(e.blockId);
    j["viewports"] = sheetViewports(e.blockId);
    j["pageSetup"] = pageSetup(e.id);
    const int items = printRecordItems(e.id);
    // Null means that the layout carries no print record. A record with zero items still gives an
    // object, with "items" set to 0.
    if (items < 0) {
      j[kLayoutRecordKey] = nullptr;
    } else {
      CLayoutXrecord record;
      // The record starts out blank, so the name is what tells ReadLayoutConfig which layout to
      // read.
      record.m_layoutName = e.name;
      CAcadLayoutXrecordMgr().ReadLayoutConfig(record);
      record.GetObjectIds();
      ordered_json r;
      r["items"] = items;
      r.update(tzLayoutRecordJson(record));
      j[kLayoutRecordKey] = r;
    }
    list.push_back(j);
  }
  return list;
}

// Lists the model-space entities that IsPrintBorder accepts, whatever their layer. The layer is
// only compared to fill "onPrintBorderLayer", which is false for each border when borderLayer is
// null.
ordered_json printBorders(AcDbDatabase* db, const CString* borderLayer) {
  ordered_json list = ordered_json::array();
  std::vector<AcDbObjectId> ids;
  {
    AcDbBlockTableRecordPointer ms(db->modelSpaceId(), AcDb::kForRead);
    if (ms.openStatus() != Acad::eOk) return list;
    ids = ms->entityIds();
  }
  CBorderConfigMgr borders;
  for (const AcDbObjectId& id : ids) {
    // Block contents can include ids of erased entities, so these are dropped before the border
    // test.
    if (id.isErased() || !borders.IsPrintBorder(id)) continue;
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) continue;
    const CString layer = ent->layer();
    const char* kind = ent->isA()->dxfName();
    // Closed before ReadBorderConfig, which gets the same entity by id. The layer was copied, and
    // the kind belongs to the class description and not to the entity.
    ent.close();
    CBorderConfig config;
    borders.ReadBorderConfig(id, config);
    ordered_json j;
    j["handle"] = tzHandleText(id);
    j["kind"] = kind != nullptr ? kind : "";
    j["layer"] = tzUtf8(layer);
    j["onPrintBorderLayer"] = borderLayer != nullptr && _mbsicmp(layer, *borderLayer) == 0;
    j.update(tzBorderConfigJson(config));
    list.push_back(j);
  }
  return list;
}

// Reads the block's keyword texts once and lets each reader pick its own items from them. A block
// without a certain kind of item gives an empty list, so all keys are present for every template.
ordered_json templateJson(const AcDbObjectId& blockId, const CString& name) {
  CAcadBlockTableMgr blocks;
  CStringArray keyTexts;
  blocks.GetAllKeyTextInBlock(blockId, keyTexts);
  CTemplateParam param;
  blocks.ReadTemplateParams(blockId, keyTexts, param);
  // The table reader gets a copy, so keyTexts stays whole for the remarks, the rulers and the
  // "keyTexts" list, whatever the reader does to its argument.
  CStringArray rest;
  rest.Append(keyTexts);
  CArray<CTemplateTable, CTemplateTable&> tables;
  CErrInfo err;
  blocks.GetTemplateTables(blockId, rest, tables, err);
  CArray<CRemark, CRemark&> remarks;
  const int remarksRead = blocks.GetRemarks(blockId, keyTexts, remarks, err);
  CArray<CScaleRuler, CScaleRuler&> rulers;
  const int rulersRead = blocks.GetScaleRuler(blockId, keyTexts, rulers, err);

  ordered_json j;
  j["name"] = tzUtf8(name);
  j["handle"] = tzHandleText(blockId);
  ordered_json texts = ordered_json::array();
  for (INT_PTR i = 0; i < keyTexts.GetSize(); ++i) texts.push_back(tzUtf8(keyTexts[i]));
  j["keyTexts"] = texts;
  j["CTemplateParam"] = tzTemplateParamJson(param);
  ordered_json t = ordered_json::array();
  for (INT_PTR i = 0; i < tables.GetSize(); ++i) t.push_back(tzTemplateTableJson(tables[i]));
  j["tables"] = t;
  ordered_json r = ordered_json::array();
  for (INT_PTR i = 0; i < remarks.GetSize(); ++i) r.push_back(tzRemarkJson(remarks[i]));
  j["remarks"] = r;
  j["remarksComplete"] = remarksRead == 1;  // 0: a remark text with the wrong number of items
  ordered_json s = ordered_json::array();
  for (INT_PTR i = 0; i < rulers.GetSize(); ++i) s.push_back(tzScaleRulerJson(rulers[i]));
  j["scaleRulers"] = s;
  j["scaleRulersComplete"] = rulersRead == 1;
  return j;
}

// Without onlyBlock, the blocks that hold keyword texts are listed and layout blocks are left out.
// With it, the named block is listed even if it is a layout's or has no keyword texts, and a name
// that is not found is an error.
bool templates(AcDbDatabase* db, const CString* onlyBlock, ordered_json& list, std::string& error) {
  list = ordered_json::array();
  struct Block {
    AcDbObjectId id;
    CString name;
  };
  // Names and ids are gathered while the block table is open; the inner scope closes it before the
  // template readers open the blocks themselves.
  std::vector<Block> blocks;
  {
    AcDbBlockTablePointer table(db, AcDb::kForRead);
    if (table.openStatus() != Acad::eOk) {
      error = "the block table cannot be read";
      return false;
    }
    AcDbBlockTableIterator* raw = nullptr;
    if (table->newIterator(raw) == Acad::eOk) {
      // The unique_ptr owns the iterator and deletes it before the table closes.
      for (std::unique_ptr<AcDbBlockTableIterator> it(raw); !it->done(); it->step()) {
        AcDbObjectId id;
        it->getRecordId(id);
        AcDbBlockTableRecordPointer rec(id, AcDb::kForRead);
        if (rec.openStatus() != Acad::eOk) continue;
        const Block b{id, rec->name()};
        if (rec->isLayout() && onlyBlock == nullptr) continue;
        // The name is compared without regard to case by the multibyte function, as the names are
        // in GBK and a byte of a two-byte character may look like a letter.
        if (onlyBlock != nullptr && _mbsicmp(b.name, *onlyBlock) != 0) continue;
        blocks.push_back(b);
      }
    }
  }
  if (onlyBlock != nullptr && blocks.empty()) {
    error = "no block named " + tzQuote(*onlyBlock);
    return false;
  }
  CAcadBlockTableMgr mgr;
  for (const Block& b : blocks) {
    CStringArray keyTexts;
    // The texts read here only decide whether the block counts as a template; templateJson reads
    // them again for its report.
    if (onlyBlock == nullptr && mgr.GetAllKeyTextInBlock(b.id, keyTexts) != 1) continue;
    list.push_back(templateJson(b.id, b.name));
  }
  return true;
}
}  // namespace

bool tzBuildInspectReport(const DrawingSession& drawing, const CString* onlyBlock, ordered_json& report,
                          std::string& error) {
  AcDbDatabase* db = drawing.db();
  report = ordered_json::object();
  report["drawing"] = drawing.path();
  CString layer;
  // ReadPrintBorderLayer takes no database, so the session must still have the drawing installed
  // as the working database. A stored but empty name is treated like none.
  const bool hasLayer = CBorderLayerMgr().ReadPrintBorderLayer(layer) == 1 && !layer.IsEmpty();
  report["printBorderLayer"] = hasLayer ? ordered_json(tzUtf8(layer)) : ordered_json(nullptr);
  report["printBorders"] = printBorders(db, hasLayer ? &layer : nullptr);
  report["layouts"] = layouts(db);
  ordered_json list;
  // On failure the caller's report already holds the earlier sections, so it must not be used when
  // false comes back.
  if (!templates(db, onlyBlock, list, error)) return false;
  report["templates"] = list;
  tzAddGisReport(db, report);
  return true;
}
