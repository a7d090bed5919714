#pragma once
#include "platform/db/object_id.h"
#include "platform/db/error_status.h"
#include "platform/mfc/cstring.h"

class AcDbDatabase;

// Creates, finds, deletes and switches the layouts of a drawing. Every call acts on the
// database it is given, or on the working database; without either it answers
// eNoDatabase. Names are compared ignoring the case of Latin letters.
class AcDbLayoutManager {
 public:
  // A new paper layout: a new "*Paper_SpaceN" block and an AcDbLayout in "ACAD_LAYOUT",
  // linked both ways, the block holding the overall viewport, the tab after the last.
  // A name in use gives eDuplicateKey; an empty or invalid name eInvalidInput. On a
  // failure nothing is left behind but erased objects.
  Acad::ErrorStatus createLayout(const char* name, AcDbObjectId& layoutId, AcDbObjectId& blockId,
                                 AcDbDatabase* db = nullptr);
  Acad::ErrorStatus findLayoutNamed(const char* name, AcDbObjectId& layoutId, AcDbDatabase* db = nullptr) const;
  // Erases the layout, its block and what the block holds. The model layout and the
  // last paper layout cannot go (eNotApplicable). When the current layout goes, the
  // first remaining paper layout becomes current.
  Acad::ErrorStatus deleteLayout(const char* name, AcDbDatabase* db = nullptr);
  Acad::ErrorStatus setCurrentLayout(const char* name, AcDbDatabase* db = nullptr);
  Acad::ErrorStatus setCurrentLayoutId(AcDbObjectId layoutId);  // in the layout's own database
  // The current layout's name; with allowModel false and the model current, the name
  // of the paper layout last active (the one whose block is "*Paper_Space").
  Acad::ErrorStatus getActiveLayoutName(CString& name, bool allowModel, AcDbDatabase* db = nullptr) const;
  bool layoutExists(const char* name, AcDbDatabase* db = nullptr) const;
  int countLayouts(AcDbDatabase* db = nullptr) const;  // the model layout included
  // The block of the named layout (null when there is none).
  AcDbObjectId getLayoutBlockId(const char* name, AcDbDatabase* db = nullptr) const;
};
