#pragma once
// What composing a sheet can answer besides success: an error stops the sheet (the
// drawing is then not to be saved); a warning names something the sheet was made without.
// Both are values; the program that asked words them for its user.
#include <vector>

#include "platform/mfc/cstring.h"

enum class SheetError {
  kNone = 0,
  // The template.
  kTemplateFileMissing,      // no template drawing at that path
  kTemplateFileNotInserted,  // the template drawing cannot be inserted as a block
  kTemplateBlockMissing,     // no block of that name
  kTemplateIsLayout,         // the block is a layout's, not a template
  kNoMapWindowTexts,         // no "[MIN]" and "[MAX]" keyword texts
  kMapWindowWithoutArea,     // "[MIN]" to "[MAX]" spans no area
  // The sheet.
  kModelLayout,          // the layout named is the model layout
  kLayoutBlockUnopened,  // a composed layout's block cannot be opened to clear it
  kLayoutNotCreated,     // the layout cannot be created
  kNoScaleFits,          // no scale fits the border into the map window
  kTemplateNotCopied,    // the template cannot be copied onto the paper
  kRecordNotStored,      // the print record cannot be stored with the layout
  kPageSetupNotStored,   // the layout's page setup cannot be set
};

struct SheetWarning {
  enum Kind {
    kNoFrontLayer,           // a layer to freeze in the front viewport does not exist; skipped
    kNoBackLayer,            // ... in the background viewport
    kNoPositionLayer,        // ... in the position viewport
    kNoKeptLayer,            // the layer to keep does not exist; nothing is kept
    kSheetTable,             // a table, or a cell of it, drawn short of what it asks (subject: why)
    kScaleRuler,             // a scale ruler not drawn (subject: why)
    kNoCatalogue,            // the drawing has no GIS layer catalogue: no legend
    kNoLegendLayer,          // a legend layer id the catalogue does not have; skipped
    kLegendBorderNoPolygon,  // the border gives no polygon to search: this sheet has no legend
    kNoPaper,                // the plot device (subject) lists no paper: the page setup is left as it was
  };
  Kind kind;
  CString subject;  // the name it is about, as the drawing spells it
};
using SheetWarnings = std::vector<SheetWarning>;
