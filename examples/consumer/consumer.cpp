// Composes the sheet of a drawing's first print border with a template block, through the
// library's own calls, and saves the drawing:  consumer IN.dxf TEMPLATE-BLOCK OUT.dxf
#include <cstdio>

#include "layout/sheet_composer.h"
#include "layout/sheet_template.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/mbcs/code_page.h"
#include "records/border_config_mgr.h"
#include "records/border_layer_mgr.h"
#include "services/acad_fun_manager.h"
#include "template/template_param.h"

int main(int argc, char** argv) {
  if (argc != 4) return std::fprintf(stderr, "usage: consumer IN.dxf TEMPLATE-BLOCK OUT.dxf\n"), 2;
  AcDbDatabase db(false);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  if (db.readDwgFile(argv[1]) != Acad::eOk) return std::fprintf(stderr, "%s\n", db.lastFileError().c_str()), 1;

  // The template's parameters: the map window the sheet's border is fitted into.
  SheetTemplate templ;  // names in the drawing are code page 936; the command line is UTF-8
  if (tzReadSheetTemplate(CString(utf8ToGbk(argv[2])), templ) != SheetError::kNone)
    return std::fprintf(stderr, "%s: no usable template block\n", argv[2]), 1;
  const CTemplateParam& p = *templ.param;
  std::printf("map window %.1f,%.1f to %.1f,%.1f\n", p.m_minPoint.x, p.m_minPoint.y, p.m_maxPoint.x,
              p.m_maxPoint.y);

  // The first print border on the drawing's print-border layer.
  CString layer;
  AcDbObjectIdArray ids;
  if (CBorderLayerMgr().ReadPrintBorderLayer(layer) == 1) g_acadFunManager.GetAllIdArrOnCADLayer(layer, ids);
  CBorderConfigMgr borders;
  SheetRequest request;
  for (int i = 0; i < ids.length() && request.borderId.isNull(); ++i) {
    CBorderConfig config;
    if (borders.IsPrintBorder(ids[i]) && borders.ReadBorderConfig(ids[i], config)) {
      request.borderId = ids[i];
      request.borderName = request.layoutName = config.m_borderName;
    }
  }
  if (request.borderId.isNull()) return std::fprintf(stderr, "%s: no print border\n", argv[1]), 1;

  SheetResult result;
  if (tzComposeSheet(request, templ, result) != SheetError::kNone)
    return std::fprintf(stderr, "the sheet could not be composed\n"), 1;
  std::printf("sheet %s at 1:%s with %d viewports\n", gbkToUtf8(request.layoutName.GetString()).c_str(),
              result.scale.GetString(), result.viewports);
  if (!db.openObjects().empty() || db.saveAs(argv[3]) != Acad::eOk)
    return std::fprintf(stderr, "%s: not written %s\n", argv[3], db.lastFileError().c_str()), 1;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return 0;
}
