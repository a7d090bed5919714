#include "layout/create_cut_line.h"

#include <memory>

#include "layout/acad_block_table_mgr.h"
#include "legend/legend_geometry.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/group.h"
#include "platform/db/host_services.h"
#include "platform/db/object_pointer.h"
#include "records/layout_xrecord.h"
#include "services/acad_layer_mgr.h"
#include "services/acad_layout_mgr.h"

namespace {

// True when the group had members and every one of them is erased and was an entity of
// the block: what is left of a label symbol's group once the old legend is gone.
bool onlyErasedMembersOf(const AcDbGroup* group, AcDbObjectId blockId) {
  const std::vector<AcDbObjectId>& members = group->entityIds();
  if (members.empty()) return false;
  for (const AcDbObjectId& id : members) {
    if (!id.isErased()) return false;
    AcDbObjectPointer<AcDbObject> member(id, AcDb::kForRead, true);
    if (!member || member->ownerId() != blockId) return false;
  }
  return true;
}

// Erasing the old legend leaves its groups behind, empty; they go with it, so a legend
// composed again leaves nothing of the one before.
void eraseEmptiedGroups(AcDbObjectId blockId) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDictionary* raw = nullptr;
  if (db == nullptr || db->getGroupDictionary(raw, AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectPointer<AcDbDictionary> groups;
  groups.acquire(raw);
  AcDbObjectIdArray stale;
  const std::unique_ptr<AcDbDictionaryIterator> it(groups->newIterator());
  for (; !it->done(); it->next()) {
    AcDbObjectPointer<AcDbGroup> group(it->objectId(), AcDb::kForRead);
    if (group && onlyErasedMembersOf(group.object(), blockId)) stale.append(it->objectId());
  }
  groups.close();
  for (const AcDbObjectId& id : stale) {
    AcDbObjectPointer<AcDbGroup> group(id, AcDb::kForWrite);
    if (group) group->erase();
  }
}

}  // namespace

void CreateCutLine(const CLayoutXrecord& record, const CTemplateParam& templateParam,
                   const AcGePoint3d& insertPoint, const CFontConfig& font, const CCutlineStyleArray& styles,
                   AcArray<AcGePoint2d>& boundary, double scale) {
  CAcadLayerMgr().AddLayer(CLayerConfig(record.m_cutlineLayer));
  CAcadLayoutMgr().ChangeToModelSpace();
  CAcadBlockTableMgr blocks;
  blocks.DeleteAcDbEntity(record.m_layoutBlockId, record.m_cutlineLayer);
  eraseEmptiedGroups(record.m_layoutBlockId);

  CAcadCutlineParam param;
  param.GetInfoFromTemplateParam(templateParam, insertPoint);
  param.m_layerName = record.m_cutlineLayer;
  CString blockName;
  blocks.GetBlockName(record.m_layoutBlockId, blockName);

  CAcadCutlineMgr cutlines;
  cutlines.m_fontConfig = font;
  cutlines.DrawGeometryCutline(blockName, styles, boundary, param);
  transformBySacle(record.m_layoutBlockId, record.m_cutlineLayer, scale, insertPoint);
}
