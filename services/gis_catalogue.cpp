/*
 * Moves a layer catalogue between memory and the drawing's named-object dictionary. On writing,
 * fill turns each layer into a flat list of typed items by way of layerItems, all under a
 * temporary key that is renamed to the live one once the tree is complete. On reading,
 * layerFromItems walks such a list and rebuilds the layer. These two functions share the group
 * codes, so a code changed in one must change in the other. Smart pointers close what was opened,
 * and their scopes decide when an object can be opened again.
 */
#include "services/gis_catalogue.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/object_pointer.h"
#include "platform/db/xrecord.h"

namespace {

constexpr const char* kHeaderKey = "CATALOGUE";
constexpr const char* kLayersKey = "LAYERS";
constexpr const char* kPendingKey = "TZGIS_CATALOGUE_PENDING";
constexpr int kFormatVersion = 1;

using Item = AcDbXrecord::Item;

Item textItem(int code, const CString& s) {
  Item it;
  it.code = code;
  it.kind = RbValueKind::kString;
  it.text = s.GetString();
  return it;
}
// The kind follows from the code's own range: 70 is stored as a 16-bit integer and 90 as a 32-bit
// one, so readers must test for the matching kind.
Item intItem(int code, Adesk::Int64 v) {
  Item it;
  it.code = code;
  it.kind = acutRbValueKind(code);
  it.integer = v;
  return it;
}
Item realItem(int code, double v) {
  Item it;
  it.code = code;
  it.kind = RbValueKind::kReal;
  it.point[0] = v;
  return it;
}
Item pointItem(int code, const AcGePoint3d& p) {
  Item it;
  it.code = code;
  it.kind = RbValueKind::kPoint;
  it.point[0] = p.x;
  it.point[1] = p.y;
  it.point[2] = p.z;
  return it;
}

std::vector<Item> layerItems(const CGHGISLayer& l) {
  std::vector<Item> items;
  items.push_back(intItem(90, l.m_layerId));
  items.push_back(textItem(1, l.m_layerName));
  items.push_back(intItem(70, l.m_geometryType));
  for (const CString& cad : l.m_standLayers) items.push_back(textItem(8, cad));
  const CCADLayerInfo& look = l.m_cadLayerInfo;
  items.push_back(textItem(300, look.m_caption));
  items.push_back(textItem(301, look.m_styleText));
  items.push_back(intItem(91, look.m_colorIndex));
  items.push_back(realItem(40, look.m_lineWidth));
  items.push_back(textItem(302, look.m_hatchPattern));
  items.push_back(textItem(7, look.m_textStyle));
  items.push_back(intItem(271, l.m_legendStyle.m_drawFrame));
  items.push_back(intItem(272, l.m_legendStyle.m_drawSymbol));
  items.push_back(intItem(273, l.m_legendStyle.m_selected));
  items.push_back(intItem(274, l.m_legendStyle.m_fillMode));
  // Code 2 is written only when there is a symbol, because its presence is what sets the flag
  // again on reading.
  if (l.m_hasLabelSymbol) {
    const _S_BlockCfg& s = l.m_labelSymbol;
    items.push_back(textItem(2, s.m_blockName));
    items.push_back(pointItem(10, s.m_position));
    items.push_back(realItem(41, s.m_scaleX));
    items.push_back(realItem(42, s.m_scaleY));
    items.push_back(realItem(43, s.m_scaleZ));
  }
  // Each field is a run opened by 303. The name has to come before 170, 171 and 172, which the
  // reader attaches to the latest field.
  for (const CGISFieldInfo& f : l.m_fields) {
    items.push_back(textItem(303, f.m_fieldName));
    items.push_back(intItem(170, f.m_fieldType));
    items.push_back(intItem(171, f.m_decimals));
    items.push_back(intItem(172, f.m_precision));
  }
  return items;
}

// A layer from its record's items; false when the record cannot describe a layer.
bool layerFromItems(const std::vector<Item>& items, CGHGISLayer& l) {
  bool hasId = false, hasName = false, hasKind = false;
  // Points at the last element of l.m_fields. Growing the vector may move its elements, so the
  // pointer is set again after each emplace_back.
  CGISFieldInfo* field = nullptr;
  for (const Item& it : items) {
    const bool isText = it.kind == RbValueKind::kString;
    const bool isInt = it.kind == RbValueKind::kShort || it.kind == RbValueKind::kInt32;
    const bool isReal = it.kind == RbValueKind::kReal;
    switch (it.code) {
      case 90:
        // An id of the wrong kind rejects the record at once; a wrong kind in 1 or 70 only clears
        // its flag and is caught by the check after the loop.
        if (!isInt) return false;
        l.m_layerId = static_cast<Adesk::Int32>(it.integer);
        hasId = true;
        break;
      case 1:
        l.m_layerName = it.text.c_str();
        hasName = isText;
        break;
      case 70:
        l.m_geometryType = static_cast<int>(it.integer);
        hasKind = isInt;
        break;
      case 8:
        if (isText && !it.text.empty()) l.m_standLayers.push_back(CString(it.text.c_str()));
        break;
      case 300: l.m_cadLayerInfo.m_caption = it.text.c_str(); break;
      case 301: l.m_cadLayerInfo.m_styleText = it.text.c_str(); break;
      case 91:
        if (isInt) l.m_cadLayerInfo.m_colorIndex = static_cast<Adesk::Int32>(it.integer);
        break;
      case 40:
        if (isReal) l.m_cadLayerInfo.m_lineWidth = it.point[0];
        break;
      case 302: l.m_cadLayerInfo.m_hatchPattern = it.text.c_str(); break;
      case 7: l.m_cadLayerInfo.m_textStyle = it.text.c_str(); break;
      case 271: l.m_legendStyle.m_drawFrame = static_cast<int>(it.integer); break;
      case 272: l.m_legendStyle.m_drawSymbol = static_cast<int>(it.integer); break;
      case 273: l.m_legendStyle.m_selected = static_cast<int>(it.integer); break;
      case 274: l.m_legendStyle.m_fillMode = static_cast<int>(it.integer); break;
      case 2:
        // An empty block name counts as no symbol, whatever position and scale follow.
        l.m_hasLabelSymbol = isText && !it.text.empty();
        l.m_labelSymbol.m_blockName = it.text.c_str();
        break;
      case 10:
        if (it.kind == RbValueKind::kPoint)
          l.m_labelSymbol.m_position = AcGePoint3d(it.point[0], it.point[1], it.point[2]);
        break;
      case 41:
        if (isReal) l.m_labelSymbol.m_scaleX = it.point[0];
        break;
      case 42:
        if (isReal) l.m_labelSymbol.m_scaleY = it.point[0];
        break;
      case 43:
        if (isReal) l.m_labelSymbol.m_scaleZ = it.point[0];
        break;
      case 303:
        l.m_fields.emplace_back();
        field = &l.m_fields.back();
        field->m_fieldName = it.text.c_str();
        break;
      case 170:
        // A type with no field before it means the order is broken, so the record is refused;
        // stray decimals or precision are merely ignored.
        if (field == nullptr) return false;
        field->m_fieldType = static_cast<int>(it.integer);
        break;
      case 171:
        if (field != nullptr) field->m_decimals = static_cast<int>(it.integer);
        break;
      case 172:
        if (field != nullptr) field->m_precision = static_cast<int>(it.integer);
        break;
      default: break;  // kept for later versions
    }
  }
  // Ids below zero are refused because -1 stands for no layer in m_summaryLayerId.
  if (!hasId || !hasName || !hasKind || l.m_layerId < 0 || l.m_standLayers.empty()) return false;
  if (l.m_geometryType < kGisPointLayer || l.m_geometryType > kGisAreaLayer) return false;
  for (const CGISFieldInfo& f : l.m_fields)
    if (!IsGisFieldType(f.m_fieldType) || f.m_fieldName.IsEmpty()) return false;
  // These two are not stored. They are derived from the look, as layerFrom does for JSON: a text
  // style that is not empty gives a text layer.
  l.m_figureLayer.m_hasTextLayer = !l.m_cadLayerInfo.m_textStyle.IsEmpty();
  l.m_figureLayer.m_textLayer = l.m_cadLayerInfo;
  return true;
}

// Erases an object and, for a dictionary, everything in it.
void eraseTree(AcDbObjectId id) {
  AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
  if (obj.openStatus() != Acad::eOk) return;
  if (AcDbDictionary* dict = AcDbDictionary::cast(obj.object()))
    for (std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator()); !it->done(); it->next())
      eraseTree(it->objectId());
  // The object itself goes last, after its entries: layer records before LAYERS, and LAYERS before
  // the catalogue dictionary.
  obj->erase();
}

Acad::ErrorStatus addXrecord(AcDbDictionary* dict, const char* key, std::vector<Item> items) {
  AcDbObjectPointer<AcDbXrecord> rec;
  rec.create();  // deleted unless the dictionary takes it
  // Filled before it is added, so a record whose items are refused never reaches the dictionary.
  const Acad::ErrorStatus es = rec->setItems(std::move(items));
  if (es != Acad::eOk) return es;
  AcDbObjectId id;
  return dict->setAt(key, rec.object(), id);
}

// Fills an empty catalogue dictionary (open for write).
Acad::ErrorStatus fill(AcDbDictionary* dict, const CGISCatalogue& cat) {
  Acad::ErrorStatus es =
      addXrecord(dict, kHeaderKey, {intItem(90, kFormatVersion), intItem(91, cat.m_summaryLayerId)});
  if (es != Acad::eOk) return es;
  AcDbObjectPointer<AcDbDictionary> layers;
  layers.create();  // deleted unless the catalogue takes it
  AcDbObjectId layersId;
  // LAYERS joins the catalogue before it has any records, so an error further down leaves a
  // partial tree, which WriteGisCatalogue then erases.
  es = dict->setAt(kLayersKey, layers.object(), layersId);
  if (es != Acad::eOk) return es;
  for (const CGHGISLayer& l : cat.m_layers) {
    // A layer with id 12 gets the key "12"; on reading, the id is taken from item 90, not from
    // this key.
    es = addXrecord(layers.object(), std::to_string(l.m_layerId).c_str(), layerItems(l));
    if (es != Acad::eOk) break;
  }
  return es;
}

}  // namespace

const CGHGISLayer* CGISCatalogue::FindLayer(Adesk::Int32 id) const {
  for (const CGHGISLayer& l : m_layers)
    if (l.m_layerId == id) return &l;
  return nullptr;
}

Acad::ErrorStatus ReadGisCatalogue(AcDbDatabase* db, CGISCatalogue& cat) {
  // Emptied first, so that no failure below leaves layers from an earlier reading.
  cat = CGISCatalogue();
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObjectId catId;
  {
    AcDbDictionary* raw = nullptr;
    Acad::ErrorStatus es = db->getNamedObjectsDictionary(raw, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectPointer<AcDbDictionary> nod;
    // Takes over the dictionary that is already open, so that it is closed at the end of this
    // block, before the catalogue is opened.
    nod.acquire(raw);
    if (nod->getAt(kGisCatalogueKey, catId) != Acad::eOk) return Acad::eKeyNotFound;
  }
  AcDbObjectPointer<AcDbDictionary> dict(catId, AcDb::kForRead);
  if (dict.openStatus() != Acad::eOk) return dict.openStatus();
  AcDbObjectId headerId, layersId;
  // A missing or unreadable header is no failure: the summary layer stays at -1. In the same way,
  // a catalogue without LAYERS reads as eOk with no layers.
  if (dict->getAt(kHeaderKey, headerId) == Acad::eOk) {
    AcDbObjectPointer<AcDbXrecord> header(headerId, AcDb::kForRead);
    if (header.openStatus() == Acad::eOk)
      for (const Item& it : header->items())
        if (it.code == 91 && it.kind == RbValueKind::kInt32)
          cat.m_summaryLayerId = static_cast<Adesk::Int32>(it.integer);
  }
  AcDbObjectPointer<AcDbDictionary> layers;
  if (dict->getAt(kLayersKey, layersId) == Acad::eOk && layers.open(layersId, AcDb::kForRead) == Acad::eOk) {
    for (std::unique_ptr<AcDbDictionaryIterator> it(layers->newIterator()); !it->done(); it->next()) {
      AcDbObjectPointer<AcDbXrecord> rec(it->objectId(), AcDb::kForRead);
      if (rec.openStatus() != Acad::eOk) continue;
      CGHGISLayer l;
      // When two records carry the same id, the first one met is kept and the later one is
      // dropped.
      if (layerFromItems(rec->items(), l) && cat.FindLayer(l.m_layerId) == nullptr)
        cat.m_layers.push_back(std::move(l));
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus WriteGisCatalogue(AcDbDatabase* db, const CGISCatalogue& cat) {
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbDictionary* raw = nullptr;
  Acad::ErrorStatus es = db->getNamedObjectsDictionary(raw, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbObjectPointer<AcDbDictionary> nod;
  nod.acquire(raw);
  AcDbObjectId stale;
  if (nod->getAt(kPendingKey, stale) == Acad::eOk) {  // left by an earlier failure
    nod->remove(kPendingKey);
    eraseTree(stale);
  }
  AcDbObjectId freshId;
  {
    AcDbObjectPointer<AcDbDictionary> fresh;
    fresh.create();  // deleted unless the named-object dictionary takes it
    es = nod->setAt(kPendingKey, fresh.object(), freshId);
    if (es != Acad::eOk) return es;
    es = fill(fresh.object(), cat);
  }
  // The end of the block above has closed the new dictionary, so eraseTree can open it for write.
  // The live key has not been touched yet.
  if (es != Acad::eOk) {
    nod->remove(kPendingKey);
    eraseTree(freshId);
    return es;
  }
  AcDbObjectId old;
  // The live key must be free before the rename. The old tree is given up only here, after fill
  // has succeeded; a drawing that had no catalogue skips the erasing.
  if (nod->remove(kGisCatalogueKey, old) == Acad::eOk) eraseTree(old);
  return nod->setName(kPendingKey, kGisCatalogueKey);
}
