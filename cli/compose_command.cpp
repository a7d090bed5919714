/*
 * Composes one sheet layout for each selected border, saves the drawing and plots the new sheets
 * on request. Options are checked before the drawing is loaded, so a mistyped one costs no load
 * and answers with the usage code. Then the borders are selected, their layout names checked
 * against each other and the template loaded. One request is refilled for each border in turn, and
 * the drawing is saved once, after the last sheet. The order in which borders are selected fixes
 * the sheet numbers and the plotting order.
 */
#include "cli/compose_command.h"

#include <set>

#include "cli/arg_values.h"
#include "cli/cli_messages.h"
#include "cli/compose_template.h"
#include "cli/drawing_session.h"
#include "cli/plot_command.h"
#include "cli/print_borders.h"
#include "cli/sheet_messages.h"
#include "layout/sheet_composer.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/mbcs/mbcs.h"
#include "records/border_config_mgr.h"

namespace {
struct Lists {
  CStringArray front, back, position;
  CString kept;
};

// Adds the option's name to the error, so that the three freeze lists can share one check.
bool readList(const std::string& option, const std::string& text, CStringArray& names, std::string& error) {
  if (tzReadNameList(text, names)) return true;
  error = option + ": " + tzQuote(text) + " has a name without a form in code page 936";
  return false;
}

// One selected border. Its stored name may be empty, which matters only when no --layout is given,
// because the name then becomes the layout's name.
struct Border {
  AcDbObjectId id;
  CString name;
  std::string label;  // how messages name it
};

// The first label stays: a border chosen by handle and again by name is reported by its handle and
// keeps its earlier place.
bool addBorder(std::vector<Border>& borders, const AcDbObjectId& id, const std::string& label) {
  for (const Border& b : borders)
    if (b.id == id) return true;  // asked for twice: one sheet
  CBorderConfig config;
  CBorderConfigMgr().ReadBorderConfig(id, config);
  borders.push_back(Border{id, config.m_borderName, label});
  return true;
}

// Handles come first, then names, then the borders --all finds, each group in its own order; this
// becomes the sheet order. The first handle or name that cannot be resolved ends the selection.
bool selectBorders(const ComposeOptions& o, const DrawingSession& drawing, std::vector<Border>& borders,
                   std::string& error) {
  CBorderConfigMgr configs;
  for (const std::string& h : o.borderHandles) {
    const AcDbObjectId id = drawing.idFromHandle(h);
    if (id.isNull() || id.isErased() || AcDbEntityPointer(id, AcDb::kForRead).openStatus() != Acad::eOk) {
      error = "--border: no entity with handle " + h;
      return false;
    }
    if (!configs.IsPrintBorder(id)) {
      error = "--border: entity " + h + " is not a print border (make it one with 'tzprint border add')";
      return false;
    }
    addBorder(borders, id, "border " + h);
  }
  const CString layer = tzPrintBorderLayer();
  const std::string onLayer = layer.IsEmpty() ? std::string(" (the drawing records no print-border layer)")
                                              : " on the print-border layer " + tzQuote(layer);
  for (const std::string& n : o.borderNames) {
    CString name;
    AcDbObjectId id;
    // A name without a form in code page 936 leaves the id null and so ends in the same error as
    // an unknown name.
    if (tzGbkFromUtf8(n, name)) id = tzFindPrintBorder(name);
    if (id.isNull()) {
      error = "--border-name: no print border named " + tzQuote(n) + onLayer;
      return false;
    }
    addBorder(borders, id, "border " + tzQuote(n));
  }
  if (o.all) {
    for (const PrintBorder& b : tzPrintBorders()) addBorder(borders, b.id, "border " + tzHandleText(b.id));
    // The test is on the whole selection, so --all fails only if handles and names gave no border
    // either.
    if (borders.empty()) {
      error = "--all: no print borders" + onLayer;
      return false;
    }
  }
  return true;
}

// --set KEY=VALUE as the keyword "[KEY]"; the keywords each sheet fills itself are refused.
bool readSettings(const std::vector<std::string>& settings, std::vector<CReplaceKeyWordCfg>& out,
                  std::string& error) {
  static const char* const kOwn[] = {"[TZBORDER]", "[SHEETNO]", "[SHEETCOUNT]", "[SCALE]"};
  for (const std::string& s : settings) {
    CString key, value;
    if (!tzReadAssignment(s, key, value)) {
      error = "--set: " + tzQuote(s) + " is not KEY=VALUE (a key, then \"=\", in code page 936)";
      return false;
    }
    // "[NAME]=x" and "NAME=x" thus mean the same. A key of "[]" becomes empty here and is refused
    // below, as is one with a bracket left inside.
    if (key.GetLength() >= 2 && key.GetAt(0) == '[' && key.GetAt(key.GetLength() - 1) == ']')
      key = key.Mid(1, key.GetLength() - 2);  // brackets written anyway
    if (key.IsEmpty() || key.Find('[') >= 0 || key.Find(']') >= 0) {
      error = "--set: " + tzQuote(s) + ": give the key without brackets (--set NAME=VALUE fills \"[NAME]\")";
      return false;
    }
    CReplaceKeyWordCfg cfg;
    cfg.m_keyWord = "[" + key + "]";
    cfg.m_value = value;
    // The comparison ignores case, so "scale=500" is refused like "SCALE=500".
    for (const char* own : kOwn)
      if (_mbsicmp(cfg.m_keyWord, own) == 0) {
        error = "--set: " + tzQuote(cfg.m_keyWord) + " is filled by each sheet itself and cannot be set";
        return false;
      }
    out.push_back(cfg);
  }
  return true;
}

// Fills layouts in step with borders, so layouts[i] belongs to borders[i]; it must be empty on
// entry. Both the messages here and the composing loop rely on that pairing.
bool checkSheetNames(const ComposeOptions& o, std::vector<Border>& borders, std::vector<CString>& layouts,
                     std::string& error) {
  for (const Border& b : borders) {
    CString layout = b.name;
    // The conversion needs no test here, since the caller has already refused a --layout that
    // cannot be converted.
    if (!o.layout.empty()) tzGbkFromUtf8(o.layout, layout);
    if (layout.IsEmpty()) {
      error =
          b.label + " has no name to name its layout: give --layout, or name it with 'tzprint border add --name'";
      return false;
    }
    // Names differing only in case count as the same layout: borders "A1" and "a1" cannot be
    // composed together. Without this check two sheets of one batch would claim the same layout.
    for (std::size_t i = 0; i < layouts.size(); ++i)
      if (_mbsicmp(layouts[i], layout) == 0) {
        error = borders[i].label + " and " + b.label + " would both be composed in layout " + tzQuote(layout) +
                ": each sheet needs a layout of its own";
        return false;
      }
    layouts.push_back(layout);
  }
  return true;
}
}  // namespace

int tzRunCompose(const ComposeOptions& o) {
  // What the options say, before the drawing is read.
  const std::size_t asked = o.borderHandles.size() + o.borderNames.size();
  if (asked == 0 && !o.all) return tzUsage("choose the borders: --border HANDLE, --border-name NAME or --all");
  // What counts is what was typed, not the distinct borders: one handle given twice is refused
  // with --layout, although it would give one sheet.
  if (!o.layout.empty() && (o.all || asked > 1))
    return tzUsage("--layout names the layout of one sheet; give exactly one border with it");
  for (const std::string& h : o.borderHandles)
    if (!tzIsHandleText(h)) return tzUsage("--border: " + tzQuote(h) + " is not a handle (hexadecimal)");
  SheetRequest req;
  if (!tzReadScale(o.scale, req.autoScale, req.scale))
    return tzUsage("--scale: " + tzQuote(o.scale) + " is not auto or a decimal scale from 1 to 10000000");
  CString layoutName;
  // Converted here only to refuse a bad name as a usage error before the load; checkSheetNames
  // converts it again for the sheet.
  if (!tzGbkFromUtf8(o.layout, layoutName))
    return tzUsage("--layout: " + tzQuote(o.layout) + " has no form in code page 936");
  std::string error;
  if (!readList("--freeze-front", o.freezeFront, req.frontLayers, error) ||
      !readList("--freeze-back", o.freezeBack, req.backLayers, error) ||
      !readList("--freeze-position", o.freezePosition, req.positionLayers, error))
    return tzUsage(error);
  if (!tzGbkFromUtf8(o.keepLayer, req.keptLayer))
    return tzUsage("--keep-layer: " + tzQuote(o.keepLayer) + " has no form in code page 936");
  if (!o.positionRange.empty() && !tzIsHandleText(o.positionRange))
    return tzUsage("--position-range: " + tzQuote(o.positionRange) + " is not a handle (hexadecimal)");
  if (!o.positionWindow.empty()) {
    if (!tzReadWindow(o.positionWindow, req.positionWindowMin, req.positionWindowMax))
      return tzUsage("--position-window: " + tzQuote(o.positionWindow) +
                     " is not X1,Y1,X2,Y2 of a window with an area");
    req.hasPositionWindow = true;
  }
  std::vector<CReplaceKeyWordCfg> settings;
  if (!readSettings(o.settings, settings, error)) return tzUsage(error);
  if (!o.plot.empty())
    if (const int bad = tzCheckPlotOutput(o.plot, kTzPlotDefaultDpi)) return bad;
  req.legend = !o.noLegend;
  if (!o.legendLayers.empty()) {
    std::vector<int> ids;
    if (!tzReadLayerIds(o.legendLayers, ids))
      return tzUsage("--legend-layers: " + tzQuote(o.legendLayers) + " is not a comma list of GIS layer ids");
    req.legendLayers.assign(ids.begin(), ids.end());
  }

  DrawingSession drawing;
  if (!drawing.load(o.drawing, error)) return tzFail(error);
  const std::string where = o.drawing + ": ";
  if (!o.positionRange.empty()) {
    req.positionRangeId = drawing.idFromHandle(o.positionRange);
    // Opening the entity is the test that the handle leads to one; the temporary pointer closes it
    // again at once.
    if (AcDbEntityPointer(req.positionRangeId, AcDb::kForRead).openStatus() != Acad::eOk)
      return tzFail(where + "--position-range: no entity with handle " + o.positionRange);
  }
  std::vector<Border> borders;
  if (!selectBorders(o, drawing, borders, error)) return tzFail(where + error);
  std::vector<CString> layouts;
  // The layout names of the whole batch are settled before the first sheet is composed, so a clash
  // cannot show up halfway.
  if (!checkSheetNames(o, borders, layouts, error)) return tzFail(where + error);
  SheetTemplate templ;
  if (!tzLoadSheetTemplate(o.templateName, templ, error)) return tzFail(where + error);

  // The library skips names that name no layer; the user hears of each, once.
  for (const SheetWarning& w : tzSheetRequestWarnings(req, &templ)) tzWarn(tzSheetWarningText(w));

  std::vector<AcDbObjectId> composed;
  // The request is shared: each pass replaces the border, the layout name and the keyword values,
  // while scale, layers and legend choices stay. Starting again from the settings drops the last
  // sheet's number and count; otherwise the third sheet would carry three [SHEETNO] entries.
  for (std::size_t i = 0; i < borders.size(); ++i) {
    req.borderId = borders[i].id;
    req.borderName = borders[i].name;
    req.layoutName = layouts[i];
    // The sheet's number in this batch and the batch's size, in the borders' order.
    req.keywordValues = settings;
    CReplaceKeyWordCfg number, count;
    number.m_keyWord = "[SHEETNO]";
    // The index starts at 0 and sheet numbers at 1: with three borders the sheets get 1, 2 and 3,
    // and each gets a count of 3.
    number.m_value.Format("%zu", i + 1);
    count.m_keyWord = "[SHEETCOUNT]";
    count.m_value.Format("%zu", borders.size());
    req.keywordValues.push_back(number);
    req.keywordValues.push_back(count);
    SheetResult result;
    const SheetError e = tzComposeSheet(req, templ, result);
    // A failing sheet ends the batch before the save, so the sheets composed before it are not
    // written to the output either.
    if (e != SheetError::kNone) return tzFail(where + tzSheetErrorText(e, req));
    composed.push_back(result.layoutId);
    for (const SheetWarning& w : result.warnings) tzWarn(tzSheetWarningText(w));
    // A negative number of legend entries leaves the legend out of the message; zero is still
    // reported.
    tzInfo("sheet " + tzQuote(layouts[i]) + (result.replaced ? " composed again" : " composed") + ": " +
           borders[i].label + ", 1:" + tzUtf8(result.scale) + ", " + std::to_string(result.viewports) +
           " viewports" +
           (result.legendEntries >= 0 ? ", legend of " + std::to_string(result.legendEntries) + " entries" : ""));
  }
  // Saving comes before plotting, so the output drawing stays written even if the plot then fails,
  // and the plot's result becomes the exit code.
  if (!drawing.save(o.output, error)) return tzFail(error);
  tzInfo("wrote " + o.output);
  // The sheets just composed, plotted from the drawing as written.
  if (!o.plot.empty())
    return tzPlotLayouts(drawing.db(), composed, o.plot, kTzPlotDefaultDpi, false, tzPlotTitleOf(o.output));
  return kExitOk;
}
