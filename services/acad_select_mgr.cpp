/*
 * Turns the stored mode, type list and layer list into a polygon query on the model-space index.
 * The setters only store values; mode and filters are interpreted anew at each
 * GetSelectedObjectIdArr call.
 */
#include "services/acad_select_mgr.h"

#include "platform/db/entity.h"
#include "services/model_space_index.h"
#include "services/name_filter.h"

CAcadSelectMgr::CAcadSelectMgr(const AcArray<AcGePoint2d>& polygon, const CString& mode,
                               const CString& entityTypes, const CString& layerFilter)
    : m_polygon(polygon), m_mode(mode), m_types(entityTypes), m_layers(layerFilter) {}

int CAcadSelectMgr::GetSelectedObjectIdArr(AcDbObjectIdArray& ids) const {
  CString mode = m_mode;
  mode.Trim();
  mode.TrimLeft('_');
  const bool crossing = mode.CompareNoCase("CP") == 0;
  const bool window = mode.CompareNoCase("WP") == 0;
  if (!crossing && !window) return 0;
  CModelSpaceIndex* index = CModelSpaceIndex::Of(m_db);
  if (index == nullptr) return 0;
  const CNameFilter layers(m_layers);
  const CNameFilter types(m_types);
  CModelSpaceIndex::Filter keep;
  // With both lists open to all, keep stays empty and no entity is tested. Otherwise it refers to
  // the local filters, so it must not be used after this call returns.
  if (!layers.IsAll() || !types.IsAll())
    keep = [&](const AcDbEntity* ent) {
      if (!types.IsAll()) {
        const char* kind = ent->isA()->dxfName();
        if (kind == nullptr || !types.Matches(kind)) return false;
      }
      return layers.IsAll() || layers.Matches(ent->layer());
    };
  return index->QueryPolygon(m_polygon, ids, keep, window);
}
