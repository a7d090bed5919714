/*
 * Turns a boundary and a list of layer styles into a legend laid out in columns. Features are
 * gathered per geometry kind, each kind is reduced to one feature per CAD layer, and the joined id
 * list is cut into columns whose entries go to DrawCutlineByType. Only ids pass between the steps:
 * each step opens an entity for reading, takes what it needs and lets it close before the next.
 * The order of the joined list decides the place of every entry.
 */
#include "legend/acad_cutline_mgr.h"

#include <algorithm>
#include <map>
#include <string>

#include "legend/legend_placement.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/mbcs/mbcs.h"
#include "services/acad_fun_manager.h"
#include "services/acad_layout_mgr.h"
#include "services/acad_select_mgr.h"
#include "services/entity_property.h"
#include "services/gis_core.h"

namespace {

// Layer names in the drawing's code page, compared byte by byte as multibyte strings.
struct MbsLess {
  bool operator()(const std::string& a, const std::string& b) const { return _mbscmp(a.c_str(), b.c_str()) < 0; }
};

// The label of a feature's layer; false when the feature gives none.
bool labelOf(const AcDbObjectId& id, CString& label) {
  AcDbEntityPointer ent(id, AcDb::kForRead);
  CFigureInfo info;
  CCADLayerInfo* look = nullptr;
  if (!ent || !ReadEntityProperty(ent.object(), info, 0) || !info.GetFigureCADLayerInfo(look)) return false;
  // The look points into the local info, so the caption is copied out before info is destroyed.
  label = look->m_caption;
  return true;
}

}  // namespace

int CAcadCutlineMgr::DrawGeometryCutline(const CString& blockName, const CCutlineStyleArray& styles,
                                         AcArray<AcGePoint2d>& boundary, const CAcadCutlineParam& param) {
  if (blockName.IsEmpty() || styles.IsEmpty()) return 0;
  // The selection below must run against model space; the switch is not undone here, so callers
  // find model space current afterwards.
  CAcadLayoutMgr().ChangeToModelSpace();
  CCutlineEntitysArray entities;
  for (const _enumEntityType kind : {kAreaEntity, kLineEntity, kPointEntity}) {
    CCutlineEntitys group;
    group.m_entityType = kind;
    GetGeometryCutlineIdArr(styles, kind, boundary, group.m_entityIds);
    // A kind with no features still adds its empty group, which the overload below absorbs
    // harmlessly.
    entities.Add(group);
  }
  return DrawGeometryCutline(blockName, styles, entities, param);
}

int CAcadCutlineMgr::DrawGeometryCutline(const CString& blockName, const CCutlineStyleArray& styles,
                                         const CCutlineEntitysArray& entities, const CAcadCutlineParam& param) {
  AcArray<AcDbObjectId> areas, lines, points;
  for (INT_PTR i = 0; i < entities.GetSize(); ++i) {
    const CCutlineEntitys& group = entities[i];
    AcArray<AcDbObjectId>* into = group.m_entityType == kAreaEntity    ? &areas
                                  : group.m_entityType == kLineEntity  ? &lines
                                  : group.m_entityType == kPointEntity ? &points
                                                                       : nullptr;
    if (into != nullptr) into->append(group.m_entityIds);
  }
  // Each kind is reduced separately, before joining: sorting the joined list by layer name would
  // mix the kinds and lose the area, line, point order. A layer name found in two kinds therefore
  // keeps an entry in each.
  RemoveSameCutlineIdArr(areas);
  RemoveSameCutlineIdArr(lines);
  RemoveSameCutlineIdArr(points);
  AcArray<AcDbObjectId> all;
  all.append(areas);
  all.append(lines);
  all.append(points);
  if (!all.isEmpty()) DrawCutlineIdArr(blockName, all, styles, param);
  return 1;
}

int CAcadCutlineMgr::GetGeometryCutlineIdArr(const CCutlineStyleArray& styles, const _enumEntityType& kind,
                                             AcArray<AcGePoint2d>& boundary, AcArray<AcDbObjectId>& ids) {
  // Lines and areas share one entity type, so the type filter cannot tell them apart; the geometry
  // kind of the GIS layer does that below.
  const char* type = kind == kPointEntity                           ? "INSERT"
                     : (kind == kLineEntity || kind == kAreaEntity) ? "LWPOLYLINE"
                                                                    : nullptr;
  if (type == nullptr) return 0;
  CArray<long, long> layerIds;
  for (INT_PTR i = 0; i < styles.GetSize(); ++i) {
    if (styles[i].m_selected == 0) continue;
    const CGHGISLayer* layer = getLayer(styles[i].m_layerId, 0, nullptr, 0);
    // The cast relies on the enumerators having the same numbers as the layer's geometry codes,
    // which GetCutlineType reads as 0 point, 1 line, 2 area.
    if (layer != nullptr && layer->GetGeometryType() == static_cast<int>(kind)) layerIds.Add(styles[i].m_layerId);
  }
  if (layerIds.IsEmpty()) return 0;
  CString layerFilter;
  if (!GetGISGroupStandardLayers(layerIds, layerFilter)) return 0;
  CAcadSelectMgr select;
  select.SetPt2dAreaArr(boundary);
  // Crossing polygon: takes what lies inside the boundary as well as what crosses it.
  select.SetSelectMode("_CP");
  select.SetEntityType(type);
  select.SetLayerFilter(layerFilter);
  select.GetSelectedObjectIdArr(ids);
  return ids.isEmpty() ? 0 : 1;
}

int CAcadCutlineMgr::RemoveSameCutlineIdArr(AcArray<AcDbObjectId>& ids) {
  // The map does both jobs: its keys drop repeats and its order becomes the legend's. Layers B, A,
  // B with ids 1, 2, 3 come out as 2, 1.
  std::map<std::string, AcDbObjectId, MbsLess> firstOnLayer;
  for (const AcDbObjectId& id : ids) {
    AcDbEntityPointer ent(id, AcDb::kForRead);
    CFigureInfo info;
    if (!ent || !ReadEntityProperty(ent.object(), info, 0)) continue;
    CString key = ent->layer();
    key.Trim();
    if (!key.IsEmpty()) firstOnLayer.emplace(key.str(), id);  // a key present keeps its first id
  }
  ids.removeAll();
  for (const auto& entry : firstOnLayer) ids.append(entry.second);
  return 1;
}

int CAcadCutlineMgr::DrawCutlineIdArr(const CString& blockName, AcArray<AcDbObjectId>& ids,
                                      const CCutlineStyleArray& styles, const CAcadCutlineParam& param) {
  if (param.m_hasLegendStartPoint == 0 && param.m_hasLegendParams == 0) return 0;
  const int n = ids.length();
  if (n == 0) return 0;
  const int r = std::max(param.m_rowsPerColumn, 1);  // a column holds at least one entry
  auto drawColumn = [&](const AcGePoint3d& top, int first, int count) {
    AcArray<AcGePoint3d> rows;
    g_acadFunManager.GetRowInsertPointsArray(top, count, param.m_boxHeight, param.m_rowGap, rows);
    // An entry without a matching style is skipped but its row stays reserved, so later entries do
    // not move up.
    for (int k = 0; k < count && k < rows.length(); ++k) {
      CCutlineStyle style;
      if (GetDrawCutlineConfig(ids[first + k], styles, style))
        DrawCutlineByType(blockName, ids[first + k], rows[k], param, style);
    }
  };
  // A count equal to r takes the path below, where labels are required even though one column is
  // enough.
  if (n < r) {
    drawColumn(param.m_insertPoint, 0, n);
    return 1;
  }
  // All labels are read before anything is drawn, so a failure here leaves the block untouched.
  // They are in entry order, as the column placement needs them.
  CStringArray labels;
  for (const AcDbObjectId& id : ids) {
    CString label;
    if (!labelOf(id, label)) return 0;
    labels.Add(label);
  }
  AcArray<AcGePoint3d> columnStarts;
  GetInsertPointsArrayByTLNums(r, param.m_insertPoint, param.m_boxWidth, param.m_boxHeight, param.m_textGap,
                               param.m_columnGap, labels, columnStarts);
  // With n = 7 and r = 3, the columns begin at entries 0, 3 and 6 and take 3, 3 and 1 entries.
  for (int c = 0; c < columnStarts.length(); ++c) drawColumn(columnStarts[c], c * r, std::min(r, n - c * r));
  return 1;
}

int CAcadCutlineMgr::GetDrawCutlineConfig(const AcDbObjectId& entityId, const CCutlineStyleArray& styles,
                                          CCutlineStyle& style) {
  // Stays -1 when the entity or its attributes cannot be read, which the test below treats like a
  // negative layer id.
  long key = -1;
  {
    AcDbEntityPointer ent(entityId, AcDb::kForRead);
    CFigureInfo info;
    if (ent && ReadEntityProperty(ent.object(), info, 0)) key = info.GetLayerId();
  }
  if (key < 0) return 0;
  for (INT_PTR i = 0; i < styles.GetSize(); ++i) {
    if (styles[i].m_layerId == key) {
      style = styles[i];
      return 1;
    }
  }
  return 0;
}
