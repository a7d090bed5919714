/*
 * Measures what lies on the paper, looks for the listed paper closest in size and stores that
 * paper in the layout. Paper sizes are not read from separate fields but parsed out of the normal
 * names, and inches are converted so that all comparisons are in millimetres. The step needs the
 * template already copied into the block, because the frame size comes from the entities found
 * there. Finding no paper is a warning; failing to store one is an error.
 */
#include "layout/sheet_page_setup.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include "layout/sheet_step.h"
#include "platform/db/block_table_record.h"
#include "platform/db/layout.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/viewport.h"
#include "platform/ge/extents.h"
#include "services/print_device_mgr.h"

namespace {

// The size a normal name gives: "..._(W_x_H_MM)" or "..._(W_x_H_Inches)".
bool sizeOfNormalName(const CString& name, double& w, double& h) {
  const std::string s = name.str();
  // The last parenthesis is taken, so an earlier one in the name does no harm.
  const std::size_t open = s.rfind('(');
  if (open == std::string::npos) return false;
  char unit[16] = {0};
  // All three parts must be read. "(8.50_x_11.00_Inches)" gives 8.5, 11 and "Inches", which
  // becomes 215.9 x 279.4. On failure w and h may already have been changed, so callers use them
  // only after true.
  if (std::sscanf(s.c_str() + open, "(%lf_x_%lf_%15[A-Za-z])", &w, &h, unit) != 3) return false;
  const std::string u = unit;
  if (u == "Inches" || u == "IN" || u == "in") {
    w *= 25.4;
    h *= 25.4;
  } else if (u != "MM" && u != "mm") {
    return false;
  }
  return w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
}

// What the layout's block holds but its viewports: the template just copied.
bool frameExtents(AcDbObjectId blockId, AcDbExtents& ext) {
  AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
  if (block.openStatus() != Acad::eOk) return false;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw) != Acad::eOk) return false;
  bool any = false;
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbEntityPointer ent(id, AcDb::kForRead);
    // Viewports are skipped so that the sheet's own overall viewport does not enlarge the measured
    // frame.
    if (ent.openStatus() != Acad::eOk || AcDbViewport::cast(ent.object()) != nullptr) continue;
    AcDbExtents e;
    if (ent->getGeomExtents(e) != Acad::eOk) continue;
    ext.addExt(e);
    any = true;
  }
  return any;
}

}  // namespace

bool tzNearestPaper(const CString& device, double width, double height, SheetPaper& paper) {
  CArray<CPaperConfig, CPaperConfig&> papers;
  CAcadPrintDeviceMgr().GetLocalPrintPaper(device, papers);
  // Long side is compared with long side and short with short, so orientation does not affect the
  // distance. A 297 x 420 frame against a 420 x 297 paper has distance 0 and only sets
  // quarterTurn.
  const double fl = std::max(width, height), fs = std::min(width, height);
  double best = -1;
  for (INT_PTR i = 0; i < papers.GetSize(); ++i) {
    double w = 0, h = 0;
    if (!sizeOfNormalName(papers[i].m_normalName, w, h)) continue;
    const double d = std::fabs(std::max(w, h) - fl) + std::fabs(std::min(w, h) - fs);
    // A negative best means that nothing has been found yet. On equal distance the paper listed
    // first stays.
    if (best >= 0 && d >= best) continue;
    best = d;
    paper.normalName = papers[i].m_normalName;
    paper.localName = papers[i].m_localName;
    paper.width = w;
    paper.height = h;
    paper.quarterTurn = (w >= h) != (width >= height);
  }
  return best >= 0;
}

SheetError tzSetSheetPageSetup(SheetWork& w) {
  AcDbExtents ext;
  if (!frameExtents(w.record.m_layoutBlockId, ext)) return SheetError::kNone;  // nothing to measure
  const double fw = ext.maxPoint().x - ext.minPoint().x, fh = ext.maxPoint().y - ext.minPoint().y;
  SheetPaper paper;
  // Written as a negated test so that a NaN size is refused along with zero and negative ones.
  if (!(fw > 0 && fh > 0) || !tzNearestPaper(w.request.plotDevice, fw, fh, paper)) {
    w.result.warnings.push_back(SheetWarning{SheetWarning::kNoPaper, w.request.plotDevice});
    return SheetError::kNone;
  }
  AcDbObjectPointer<AcDbLayout> layout(w.record.m_layoutId, AcDb::kForWrite);
  if (layout.openStatus() != Acad::eOk || layout->setPlotPaper(w.request.plotDevice, paper.normalName, paper.width,
                                                               paper.height, paper.quarterTurn) != Acad::eOk)
    return SheetError::kPageSetupNotStored;
  // The result is filled only once the layout has accepted the paper, so its names describe what
  // was really set.
  w.result.paper = paper.normalName;
  w.result.paperLocalName = paper.localName;
  w.result.paperTurned = paper.quarterTurn;
  return SheetError::kNone;
}
