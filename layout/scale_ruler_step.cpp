/*
 * Reads the template's rulers, works out the geometry of each and draws it into the layout's
 * block. Each ruler is handled on its own: one that fails adds a warning and the next is still
 * tried. The sheet's scale is read once and shared by them all.
 */
#include "layout/scale_ruler_step.h"

#include <cstdlib>

#include "layout/scale_ruler_geometry.h"
#include "layout/sheet_entities.h"
#include "layout/sheet_template.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/symbol_table.h"
#include "records/system_names.h"
#include "services/acad_fun_manager.h"
#include "services/err_info.h"
#include "layout/acad_block_table_mgr.h"
#include "template/scale_ruler.h"

namespace {

void Warn(SheetWork& w, const CString& why) {
  CString text;
  text.Format("scale ruler: %s; not drawn", static_cast<const char*>(why));
  w.result.warnings.push_back(SheetWarning{SheetWarning::kScaleRuler, text});
}

// The pen is taken by value, so the text style set here does not carry over to the next ruler.
void DrawRuler(SheetPen pen, const CScaleRuler& ruler, const ScaleRulerGeometry& g) {
  // A text style named after the font: the drawing's own when it has one, else made.
  if (!ruler.m_fontName.IsEmpty()) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId style = AcDbSymbolTable::lookupRecord(db->textStyleTableId(), ruler.m_fontName);
    if (style.isNull()) g_acadFunManager.SetTTFStyle(ruler.m_fontName, ruler.m_fontName, db, style);
    pen.styleId = style;
  }
  const double h = ruler.m_textHeight;
  const double barHeight = 0.6 * h;
  const double x = ruler.m_position.x, y = ruler.m_position.y;
  // Even segments are filled, so the bar starts with a filled one at the ruler's position.
  for (int i = 0; i < g.segments; ++i)
    tzSheetBox(pen, x + i * g.segmentPaperLength, y, x + (i + 1) * g.segmentPaperLength, y + barHeight,
               i % 2 == 0);
  // One label more than there are segments, since both ends are marked: 4 segments of 20 m give 0,
  // 20, 40, 60 and 80.
  for (int i = 0; i <= g.segments; ++i)
    tzSheetText(pen, RulerLengthText(i * g.segmentModelLength),
                AcGePoint3d(x + i * g.segmentPaperLength, y - 0.4 * h, 0), h, AcDb::kTextCenter, AcDb::kTextTop);
  tzSheetText(pen, "m", AcGePoint3d(x + g.barPaperLength() + 0.6 * h, y + barHeight / 2, 0), h, AcDb::kTextLeft,
              AcDb::kTextVertMid);
}

}  // namespace

SheetError drawScaleRulers(SheetWork& w) {
  CStringArray keyTexts;
  keyTexts.Copy(w.templ.keyTexts);
  CArray<CScaleRuler, CScaleRuler&> rulers;
  CErrInfo err;
  // A false result only warns: the loop below still draws whatever rulers the array holds.
  if (!CAcadBlockTableMgr().GetScaleRuler(w.templ.blockId, keyTexts, rulers, err))
    Warn(w,
         "a \"[SR=\" text has fewer than 4 settings (segments, segment length in mm, font, text height); it and "
         "the rulers after it");
  // Leaving here, before the layer is prepared, keeps a template without rulers from touching it.
  if (rulers.IsEmpty()) return SheetError::kNone;
  const SheetPen pen{w.record.m_layoutBlockId, kScaleRulerLayer, AcDbObjectId::kNull};
  tzPrepareSheetLayer(pen);
  // A scale text that does not begin with a number gives 0, which WorkOutScaleRuler refuses, so
  // every ruler whose own settings are good then warns about the scale.
  const double scale = std::strtod(w.result.scale, nullptr);
  for (const CScaleRuler& ruler : rulers) {
    ScaleRulerGeometry g;
    CString why;
    if (!WorkOutScaleRuler(ruler, scale, g, why)) {
      Warn(w, why);
    } else if (!(ruler.m_textHeight > 0)) {
      // The bar's height and the label offsets are multiples of the text height, so without one
      // there is nothing to draw.
      why.Format("\"[SR=%s,%s,%s,...]\" has no text height", static_cast<const char*>(ruler.m_rulerParam1),
                 static_cast<const char*>(ruler.m_rulerParam2), static_cast<const char*>(ruler.m_fontName));
      Warn(w, why);
    } else {
      DrawRuler(pen, ruler, g);
    }
  }
  return SheetError::kNone;
}
