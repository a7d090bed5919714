#pragma once
// tzprint sheet: changes a composed sheet without composing it again. Layers are frozen or
// thawed in one viewport (the front one unless --viewport names another viewport layer),
// and a new scale or twist goes to the background and front viewports together (they show
// the same map) or to the viewports of the layer --viewport names. The layout's print
// record follows a new scale (its scale text); the freeze lists are the viewports' own.
#include <string>
#include <vector>

#include "platform/mfc/cstring.h"
#include "platform/mfc/cstring_array.h"

struct SheetOptions {
  std::string drawing;
  std::string layout;
  std::string viewport;      // a viewport layer; empty: as above
  std::string freeze, thaw;  // comma lists of layer names
  std::string scale;         // the denominator N of 1:N
  std::string twist;         // degrees
  std::string output;
};

// The change the options ask for, in the drawing's code page.
struct SheetChange {
  CString layout, viewport;
  CStringArray freeze, thaw;
  bool rescale = false;
  CString denominator;  // as the record keeps it
  bool twist = false;
  double twistRadians = 0;
};

// The change, or false and what is wrong with the options.
bool tzReadSheetChange(const SheetOptions& options, SheetChange& change, std::string& error);
// Applies the change to the working database: false and why when it cannot be made (the
// drawing is then not to be saved). Layer names that name no layer are skipped, each
// with a warning. Every object opened is closed.
bool tzApplySheetChange(const SheetChange& change, std::vector<std::string>& warnings, std::string& error);

int tzRunSheet(const SheetOptions& options);
