/*
 * Finds the page rectangle of a layout or of model space, and lists the paper layouts in tab
 * order. A layout's page comes from its plot settings when these name a paper with a usable size,
 * and otherwise from the extents of the entities in its block; model space takes the drawing
 * extents stored in the database. The helpers fill a local page, so the caller's page is replaced
 * in one step.
 */
#include "plot/plot_page.h"
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/layout.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/viewport.h"
#include "platform/ge/extents.h"

namespace {

// The first tag with the code decides, even when its value is bad. On false the value is
// untouched, so the caller's default stands.
bool tagReal(const RawTags& tags, int code, double& value) {
  for (const RawTag& t : tags)
    if (t.code == code) {
      char* end = nullptr;
      const double v = std::strtod(t.value.c_str(), &end);
      if (end == t.value.c_str() || !std::isfinite(v)) return false;
      value = v;
      return true;
    }
  return false;
}

// The paper the plot settings give, if they name one.
bool settingsPage(const AcDbLayout* layout, TzPlotPage& page) {
  if (layout->paperName().IsEmpty()) return false;
  const RawTags& tags = layout->plotSettingsTags();
  double w = 0, h = 0, units = 1, rotation = 0, left = 0, bottom = 0;
  if (!tagReal(tags, 44, w) || !tagReal(tags, 45, h) || !(w > 0) || !(h > 0)) return false;
  tagReal(tags, 72, units);
  tagReal(tags, 73, rotation);
  tagReal(tags, 40, left);
  tagReal(tags, 41, bottom);
  const double mm = units == 0 ? 25.4 : 1.0;  // 0: inches
  // Counts quarter turns; 1 and 3 lay the sheet on its side, so 210 by 297 becomes 297 by 210.
  const int quarter = static_cast<int>(rotation) & 3;
  if (quarter == 1 || quarter == 3) std::swap(w, h);
  page.width = w * mm;
  page.height = h * mm;
  // Without rotation the layout's origin sits inside the margins: a left margin of 5 puts the
  // page's left edge at -5.
  page.x0 = quarter == 0 ? -left : 0;
  page.y0 = quarter == 0 ? -bottom : 0;
  return page.width < 1e7 && page.height < 1e7;
}

// Entities that cannot be opened or have no extents are passed over, so success may come with an
// empty box; fromBox refuses that.
Acad::ErrorStatus blockExtents(AcDbObjectId blockId, AcDbExtents& box) {
  AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
  if (!block) return block.openStatus();
  AcDbBlockTableRecordIterator* raw = nullptr;
  const Acad::ErrorStatus es = block->newIterator(raw);
  if (es != Acad::eOk) return es;
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (!ent) continue;
    // Viewport number 1 stands for the paper sheet itself, not for something drawn on it, so it
    // must not widen the box.
    const AcDbViewport* vp = AcDbViewport::cast(ent.object());
    AcDbExtents e;
    if (!(vp != nullptr && vp->number() == 1) && ent->getGeomExtents(e) == Acad::eOk) box.addExt(e);
  }
  return Acad::eOk;
}

bool fromBox(const AcDbExtents& box, TzPlotPage& page) {
  if (box.isEmpty()) return false;
  const double w = box.maxPoint().x - box.minPoint().x, h = box.maxPoint().y - box.minPoint().y;
  // Written with negation so that NaN fails too. A lone horizontal line has no height and gives no
  // page.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return false;
  page.x0 = box.minPoint().x;
  page.y0 = box.minPoint().y;
  page.width = w;
  page.height = h;
  return true;
}

}  // namespace

Acad::ErrorStatus tzLayoutPage(AcDbObjectId layoutId, TzPlotPage& page) {
  TzPlotPage p;
  bool fromSettings = false;
  {
    AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
    if (!layout) return layout.openStatus();
    layout->getLayoutName(p.name);
    p.layoutId = layoutId;
    p.blockId = layout->getBlockTableRecordId();
    fromSettings = settingsPage(layout.object(), p);
  }  // closed before its block is opened
  p.model = p.blockId == layoutId.database()->modelSpaceId();
  if (!fromSettings) {
    AcDbExtents box;
    const Acad::ErrorStatus es = blockExtents(p.blockId, box);
    if (es != Acad::eOk) return es;
    if (!fromBox(box, p)) {
      page = p;  // named, without a size
      return Acad::eInvalidExtents;
    }
  }
  page = p;
  return Acad::eOk;
}

Acad::ErrorStatus tzModelPage(AcDbDatabase* db, TzPlotPage& page) {
  if (db == nullptr) return Acad::eNoDatabase;
  TzPlotPage p;
  p.name = "Model";
  p.blockId = db->modelSpaceId();
  p.model = true;
  // The drawing extents follow what model space holds.
  AcDbExtents box;
  // An empty drawing keeps its minimum above its maximum; the box then stays empty and the call
  // ends in eInvalidExtents.
  if (db->extmin().x <= db->extmax().x && db->extmin().y <= db->extmax().y) {
    box.addPoint(db->extmin());
    box.addPoint(db->extmax());
  }
  if (!fromBox(box, p)) return Acad::eInvalidExtents;
  page = p;
  return Acad::eOk;
}

std::vector<AcDbObjectId> tzPaperLayouts(AcDbDatabase* db) {
  std::vector<std::pair<int, AcDbObjectId>> found;
  AcDbDictionary* raw = nullptr;
  if (db != nullptr && db->getLayoutDictionary(raw, AcDb::kForRead) == Acad::eOk) {
    AcDbObjectPointer<AcDbDictionary> dict;
    dict.acquire(raw);
    for (const AcDbDictionary::Entry& e : dict->entries()) {
      AcDbObjectPointer<AcDbLayout> layout(e.id, AcDb::kForRead);
      if (!layout) continue;
      if (layout->getBlockTableRecordId() != db->modelSpaceId()) found.emplace_back(layout->getTabOrder(), e.id);
    }
  }
  // Layouts with equal tab order stay in dictionary order.
  std::stable_sort(found.begin(), found.end(),
                   [](const std::pair<int, AcDbObjectId>& a, const std::pair<int, AcDbObjectId>& b) {
                     return a.first < b.first;
                   });
  std::vector<AcDbObjectId> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}
