#pragma once
#include "platform/db/object_id.h"
#include "platform/ge/ge_point2d.h"
#include "platform/mfc/ac_array.h"
#include "platform/mfc/cstring.h"

class AcDbDatabase;

// Selection of model-space entities by a polygon, as the CAD utility library offers it.
// Modes: "_CP" (crossing polygon: entities inside the polygon or crossing or touching its
// outline) and "_WP" (window polygon: entities wholly inside); the leading "_" may be left
// out, case does not matter (the whole of model space is CAcadFunManager's "_X"). Entity types and
// layers are comma lists as the drawing names them ("LWPOLYLINE,INSERT"; "R居住,S道路"), ""
// or "*" meaning all, '*' and '?' wildcards allowed, compared ignoring case. Selections
// run on the model-space index (CModelSpaceIndex), so a selection opens only the entities
// near the polygon.
class CAcadSelectMgr {
 public:
  CAcadSelectMgr() = default;
  CAcadSelectMgr(const AcArray<AcGePoint2d>& polygon, const CString& mode, const CString& entityTypes,
                 const CString& layerFilter);

  void SetPt2dAreaArr(const AcArray<AcGePoint2d>& polygon) { m_polygon = polygon; }
  void SetSelectMode(const CString& mode) { m_mode = mode; }
  void SetEntityType(const CString& entityTypes) { m_types = entityTypes; }
  void SetLayerFilter(const CString& layerFilter) { m_layers = layerFilter; }
  void SetDatabase(AcDbDatabase* db) { m_db = db; }  // null (the default): the working database

  // Appends the selected ids in the order they were made (handle order); returns how many. 0 (nothing appended)
  // for an unknown mode, no database, or a polygon of fewer than three distinct points.
  int GetSelectedObjectIdArr(AcDbObjectIdArray& ids) const;

 private:
  AcArray<AcGePoint2d> m_polygon;
  CString m_mode = "_CP";
  CString m_types;
  CString m_layers;
  AcDbDatabase* m_db = nullptr;
};
