/*
 * Changes the viewports of an already composed sheet together with its print record.
 * tzReadSheetChange turns the option texts into a SheetChange without needing a drawing,
 * tzApplySheetChange carries it out on the working database, and tzRunSheet puts loading, warnings
 * and saving around them. Viewports are addressed by the layout's block id and a layer name; the
 * print record supplies the default layer names and the old scale. Checks come before edits, but
 * an edit can still fail halfway, so the drawing is saved only after full success.
 */
#include "cli/sheet_command.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "cli/arg_values.h"
#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "layout/acad_block_table_mgr.h"
#include "layout/viewport_candidates.h"
#include "platform/db/host_services.h"
#include "platform/db/layout_manager.h"
#include "platform/db/viewport.h"
#include "platform/mbcs/mbcs.h"
#include "records/acad_layout_xrecord_mgr.h"
#include "records/layout_xrecord.h"

namespace {

// A finite number written in full ("12.5", "-30").
bool readReal(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The end test refuses trailing text such as "12.5mm", and isfinite refuses "inf", "nan" and an
  // overflow such as "1e999". value is left alone on failure.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// The viewports on the layer but the layout's overall one (the sheet itself, number 1).
int viewportsOn(const AcDbObjectId& blockId, const CString& layer) {
  // A layer that holds just the overall viewport counts as 0, and tzApplySheetChange then refuses
  // the change.
  int n = 0;
  WalkViewportCandidates(blockId, layer, [&](AcDbViewport* vp) {
    if (vp->number() != 1) ++n;
    return false;
  });
  return n;
}

// The ids of the layers named; a name that no layer has is skipped with a warning.
AcDbObjectIdArray layerIds(const CLayoutXrecord& record, const CStringArray& names, const char* option,
                           std::vector<std::string>& warnings) {
  AcDbObjectIdArray ids;
  for (int i = 0; i < names.GetSize(); ++i) {
    AcDbObjectId id;
    if (record.FindLayerId(names[i], id)) ids.append(id);
    else warnings.push_back(std::string(option) + ": no layer named " + tzQuote(names[i]) + "; skipped");
  }
  return ids;
}

// Whether the layer is one of the sheet's three viewport layers.
bool isViewportLayer(const CLayoutXrecord& record, const CString& layer) {
  for (const CString* l :
       {&record.m_frontViewportLayer, &record.m_backViewportLayer, &record.m_positionViewportLayer})
    if (_mbsicmp(layer, *l) == 0) return true;
  return false;
}

}  // namespace

bool tzReadSheetChange(const SheetOptions& o, SheetChange& c, std::string& error) {
  auto bad = [&](const std::string& what) {
    error = what;
    return false;
  };
  if (!tzGbkFromUtf8(o.layout, c.layout) || c.layout.IsEmpty())
    return bad("--layout: " + tzQuote(o.layout) + " is no layout name in code page 936");
  if (!tzGbkFromUtf8(o.viewport, c.viewport))
    return bad("--viewport: " + tzQuote(o.viewport) + " has no form in code page 936");
  if (!tzReadNameList(o.freeze, c.freeze))
    return bad("--freeze: " + tzQuote(o.freeze) + " has a name without a form in code page 936");
  if (!tzReadNameList(o.thaw, c.thaw))
    return bad("--thaw: " + tzQuote(o.thaw) + " has a name without a form in code page 936");
  // The pairs are compared without regard to case, so --freeze ROAD with --thaw road is refused.
  // tzApplySheetChange freezes first and thaws second, so such a layer would otherwise quietly end
  // up thawed.
  for (int i = 0; i < c.freeze.GetSize(); ++i)
    for (int j = 0; j < c.thaw.GetSize(); ++j)
      if (_mbsicmp(c.freeze[i], c.thaw[j]) == 0)
        return bad("layer " + tzQuote(c.freeze[i]) + " is both frozen and thawed");
  bool isAuto = false;
  c.rescale = !o.scale.empty();
  // tzReadScale also takes an automatic scale and reports it through isAuto; it is refused here
  // because the change is worked out from the old and the new denominator.
  if (c.rescale && (!tzReadScale(o.scale, isAuto, c.denominator) || isAuto))
    return bad("--scale: " + tzQuote(o.scale) + " is not a decimal scale from 1 to 10000000");
  double degrees = 0;
  // The flag and not the angle tells whether to twist: --twist 0 is a change to 0 radians, while
  // without the option twistRadians is 0 too.
  c.twist = !o.twist.empty();
  if (c.twist && !readReal(o.twist, degrees))
    return bad("--twist: " + tzQuote(o.twist) + " is not a finite number of degrees");
  // acos(-1.0) is pi, so 90 degrees becomes about 1.5708.
  c.twistRadians = degrees * std::acos(-1.0) / 180.0;
  if (c.freeze.GetSize() == 0 && c.thaw.GetSize() == 0 && !c.rescale && !c.twist)
    return bad("nothing to change: give --freeze, --thaw, --scale or --twist");
  return true;
}

bool tzApplySheetChange(const SheetChange& c, std::vector<std::string>& warnings, std::string& error) {
  const std::string layout = "layout " + tzQuote(c.layout);
  auto fail = [&](const std::string& what) {
    error = what;
    return false;
  };
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  AcDbObjectId layoutId;
  if (layouts->findLayoutNamed(c.layout, layoutId) != Acad::eOk)
    return fail("no layout named " + tzQuote(c.layout));
  if (!tzCarriesPrintRecord(layoutId)) return fail(layout + " has no print record (compose its sheet first)");
  CLayoutXrecord record;
  // The name is what tells ReadLayoutConfig which layout's record to fetch, so it is set first.
  record.m_layoutName = c.layout;
  if (!CAcadLayoutXrecordMgr().ReadLayoutConfig(record)) return fail(layout + ": its print record cannot be read");
  // The record is stored with handles: the ids are taken from them here for the work, and
  // SetHandleFromObjectID turns them back before the record is written.
  record.GetObjectIds();
  const AcDbObjectId blockId = layouts->getLayoutBlockId(c.layout);

  if (!c.viewport.IsEmpty() && !isViewportLayer(record, c.viewport))
    return fail(tzQuote(c.viewport) + " is not a viewport layer of " + layout + " (" +
                tzUtf8(record.m_backViewportLayer) + ", " + tzUtf8(record.m_frontViewportLayer) + ", " +
                tzUtf8(record.m_positionViewportLayer) + ")");
  // Which viewports each change goes to; each must be there before anything changes.
  const CString layerTarget = c.viewport.IsEmpty() ? record.m_frontViewportLayer : c.viewport;
  std::vector<CString> viewTargets = {c.viewport};
  if (c.viewport.IsEmpty()) viewTargets = {record.m_backViewportLayer, record.m_frontViewportLayer};
  // A layer may be listed twice: --freeze A --scale 500 without --viewport needs front,
  // background, front. The repeat costs one more count and changes nothing.
  std::vector<CString> needed;
  if (c.freeze.GetSize() > 0 || c.thaw.GetSize() > 0) needed.push_back(layerTarget);
  if (c.rescale || c.twist) needed.insert(needed.end(), viewTargets.begin(), viewTargets.end());
  for (const CString& layer : needed)
    if (viewportsOn(blockId, layer) == 0) return fail(layout + " has no viewport on layer " + tzQuote(layer));
  // A stored "inf" (a sheet composed before such scales were refused) is no scale to go from:
  // the ratio to it would shrink the views to nothing.
  bool storedAuto = false;
  CString stored;
  const bool printable = tzReadScale(record.m_scaleDenominator.GetString(), storedAuto, stored) && !storedAuto;
  // 0 stands for "no usable scale" and matters only with --scale; freezing, thawing and twisting
  // still go ahead on such a record.
  const double oldScale = printable ? std::atof(stored.GetString()) : 0;
  if (c.rescale && !(oldScale > 0)) return fail(layout + ": its print record holds no scale to change from");

  CAcadBlockTableMgr sheet;
  if (c.freeze.GetSize() > 0 || c.thaw.GetSize() > 0) {
    sheet.FreezeLayersInViewport(blockId, layerTarget, layerIds(record, c.freeze, "--freeze", warnings));
    sheet.ThawViewportLayers(blockId, layerTarget, layerIds(record, c.thaw, "--thaw", warnings));
    // The frozen list lives in the viewport: the record's stored items do not carry it.
    AcDbObjectIdArray frozen;
    // The list itself is not used further; the call is there so that a list that cannot be read
    // makes the change fail.
    if (!sheet.getFrozenLayerList(blockId, layerTarget, frozen))
      return fail(layout + ": the frozen layers of viewport layer " + tzQuote(layerTarget) + " cannot be read");
  }
  if (c.rescale) {
    const double newScale = std::atof(c.denominator.GetString());
    for (const CString& layer : viewTargets)
      if (!sheet.RefreshViewportScale(blockId, layer, oldScale, newScale))
        return fail(layout + ": the viewports on layer " + tzQuote(layer) +
                    " refused the scale 1:" + tzUtf8(c.denominator));
    // Set once every target viewport has taken the scale. The next --scale reads this text as the
    // scale to go from: after a change from 1000 to 500, a later one to 200 starts at 500.
    record.m_scaleDenominator = c.denominator;
  }
  if (c.twist)
    for (const CString& layer : viewTargets)
      if (!sheet.TwistViewports(blockId, layer, c.twistRadians))
        return fail(layout + ": the viewports on layer " + tzQuote(layer) + " refused the twist");

  record.SetHandleFromObjectID();
  if (!CAcadLayoutXrecordMgr().WriteLayoutConfig(record))
    return fail(layout + ": its print record cannot be stored");
  return true;
}

int tzRunSheet(const SheetOptions& o) {
  SheetChange change;
  std::string error;
  if (!tzReadSheetChange(o, change, error)) return tzUsage(error);
  DrawingSession drawing;
  if (!drawing.load(o.drawing, error)) return tzFail(error);
  std::vector<std::string> warnings;
  const bool done = tzApplySheetChange(change, warnings, error);
  // Printed before the result is looked at, so skipped names are reported even when a later step
  // failed.
  for (const std::string& w : warnings) tzWarn(w);
  if (!done) return tzFail(o.drawing + ": " + error);
  if (!drawing.save(o.output, error)) return tzFail(error);
  tzInfo("wrote " + o.output);
  return kExitOk;
}
