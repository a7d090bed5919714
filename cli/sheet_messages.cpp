/*
 * Turns the error or warning of composing a sheet into one line of text for the user. Both
 * functions are a switch over the kind and keep no state: errors name the request's layout or
 * border, and most warnings build on the subject they carry.
 */
#include "cli/sheet_messages.h"

#include "cli/cli_messages.h"
#include "layout/sheet_composer.h"

std::string tzSheetErrorText(SheetError error, const SheetRequest& req) {
  const std::string layout = "layout " + tzQuote(req.layoutName);
  switch (error) {
    case SheetError::kModelLayout: return layout + " is the model layout; a sheet needs a paper layout";
    case SheetError::kLayoutBlockUnopened: return layout + ": its block cannot be opened";
    case SheetError::kLayoutNotCreated: return layout + " cannot be created (is the name valid?)";
    case SheetError::kNoScaleFits:
      return "border " + tzQuote(req.borderName) +
             ": its scale cannot be computed (no scale from 1:1 to 1:10000000 fits it into the template's map "
             "window)";
    case SheetError::kTemplateNotCopied: return "the template cannot be copied into " + layout;
    case SheetError::kRecordNotStored: return "the print record of " + layout + " cannot be stored";
    case SheetError::kPageSetupNotStored: return "the page setup of " + layout + " cannot be set";
    // kNone and any error without words of its own end here, told apart by number alone.
    default:
      return "the sheet of " + layout + " cannot be made (error " + std::to_string(static_cast<int>(error)) + ")";
  }
}

std::string tzSheetWarningText(const SheetWarning& w) {
  // The subject differs by kind: a layer name for the first four, a finished message for
  // kSheetTable and kScaleRuler, a GIS layer for kNoLegendLayer, then a border or a plot device.
  // The layer text is built before the switch and goes unused by the other kinds.
  const std::string layer = "no layer named " + tzQuote(w.subject);
  switch (w.kind) {
    case SheetWarning::kNoFrontLayer: return "--freeze-front: " + layer + "; skipped";
    case SheetWarning::kNoBackLayer: return "--freeze-back: " + layer + "; skipped";
    case SheetWarning::kNoPositionLayer: return "--freeze-position: " + layer + "; skipped";
    case SheetWarning::kNoKeptLayer: return "--keep-layer: " + layer + "; nothing is kept";
    case SheetWarning::kSheetTable:
    case SheetWarning::kScaleRuler: return tzUtf8(w.subject);
    case SheetWarning::kNoCatalogue:
      return "the drawing has no GIS layer catalogue: the sheets have no legend "
             "(bring one in with 'tzprint catalogue import')";
    case SheetWarning::kNoLegendLayer:
      return "--legend-layers: the catalogue has no GIS layer " + tzUtf8(w.subject) + "; skipped";
    case SheetWarning::kLegendBorderNoPolygon:
      return "border " + tzQuote(w.subject) + " is not a polyline with an area: its sheet has no legend";
    case SheetWarning::kNoPaper:
      return "the plot device " + tzQuote(w.subject) + " lists no paper: the page setup is left as it was";
  }
  // Reached for a kind outside the cases. With no default in the switch, a compiler can point out
  // a new kind that lacks its text.
  return tzQuote(w.subject);
}
