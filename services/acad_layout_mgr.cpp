/*
 * Switches the current layout through the host's layout manager, either to a given layout id or to
 * the model layout, which is reached from the working database's model-space block.
 */
#include "services/acad_layout_mgr.h"

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layout_manager.h"
#include "platform/db/object_pointer.h"

int CAcadLayoutMgr::SetCurrentLayoutId(const AcDbObjectId& layoutId) {
  if (layoutId.isNull()) return 0;
  AcDbLayoutManager* manager = acdbHostApplicationServices()->layoutManager();
  return manager != nullptr && manager->setCurrentLayoutId(layoutId) == Acad::eOk ? 1 : 0;
}

int CAcadLayoutMgr::ChangeToModelSpace() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  AcDbLayoutManager* manager = acdbHostApplicationServices()->layoutManager();
  if (manager == nullptr) return 0;
  // The model layout is found through its block, whatever the layout is called.
  AcDbObjectId modelLayout;
  {
    // The inner scope closes the block record before the switch, which would otherwise run with it
    // still open for read.
    AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForRead);
    if (model.openStatus() != Acad::eOk) return 0;
    modelLayout = model->getLayoutId();
  }
  // Without a linked layout there is no id to make current, so the TILEMODE setting is used to
  // turn model space on.
  if (modelLayout.isNull()) return db->setTilemode(true) == Acad::eOk ? 1 : 0;
  return manager->setCurrentLayoutId(modelLayout) == Acad::eOk ? 1 : 0;
}
