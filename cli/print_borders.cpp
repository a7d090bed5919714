/*
 * Lists the entities on the recorded layer whose border configuration can be read, and finds one
 * by name by building that list afresh on each call.
 */
#include "cli/print_borders.h"

#include "platform/mbcs/mbcs.h"
#include "records/border_config_mgr.h"
#include "records/border_layer_mgr.h"
#include "services/acad_fun_manager.h"

CString tzPrintBorderLayer() {
  CString layer;
  CBorderLayerMgr().ReadPrintBorderLayer(layer);
  return layer;
}

std::vector<PrintBorder> tzPrintBorders() {
  std::vector<PrintBorder> found;
  const CString layer = tzPrintBorderLayer();
  if (layer.IsEmpty()) return found;
  AcDbObjectIdArray ids;
  g_acadFunManager.GetAllIdArrOnCADLayer(layer, ids);
  CBorderConfigMgr borders;
  for (int i = 0; i < ids.length(); ++i) {
    // An entity failing either test is left out without a message.
    if (!borders.IsPrintBorder(ids[i])) continue;
    CBorderConfig config;
    if (!borders.ReadBorderConfig(ids[i], config)) continue;
    found.push_back(PrintBorder{ids[i], config.m_borderName});
  }
  return found;
}

AcDbObjectId tzFindPrintBorder(const CString& name) {
  // With duplicate names, the first one listed wins.
  for (const PrintBorder& b : tzPrintBorders())
    if (_mbsicmp(b.name, name) == 0) return b.id;
  return AcDbObjectId();
}
