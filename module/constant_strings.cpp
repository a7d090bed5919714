/*
 * Keeps one shared set of the module's strings, copied from the name constants. Readers go through
 * tzConstStrings, which builds the set when needed, so no explicit build has to come first.
 */
#include "module/constant_strings.h"

#include "records/system_names.h"

namespace {

CTzConstStrings& storage() {
  static CTzConstStrings strings;
  return strings;
}

}  // namespace

void tzBuildConstStrings() {
  CTzConstStrings& s = storage();
  // Makes repeated builds cheap and leaves strings already handed out untouched.
  if (s.m_built) return;
  s.m_backgroundViewportLayer = kBackgroundViewportLayer;
  s.m_frontViewportLayer = kFrontViewportLayer;
  s.m_positionViewportLayer = kPositionViewportLayer;
  s.m_notPrintLayerFormat = kNotPrintLayerFormat;
  s.m_printHatchLayerFormat = kPrintHatchLayerFormat;
  s.m_layoutRecordKey = kLayoutRecordKey;
  s.m_borderRecordKey = kBorderRecordKey;
  s.m_borderLayerLevel1Key = kBorderLayerLevel1Key;
  s.m_borderLayerLevel2Key = kBorderLayerLevel2Key;
  s.m_borderLayerRecordKey = kBorderLayerRecordKey;
  s.m_eraseTag = kEraseTag;
  s.m_wipeoutCommand = kWipeoutCommand;
  s.m_fileNotFound = kFileNotFound;
  s.m_chooseSummarySubject = kChooseSummarySubject;
  s.m_built = true;
}

// Assigning a fresh object empties the strings and resets m_built, which lets the next use fill
// the same object again.
void tzReleaseConstStrings() { storage() = CTzConstStrings(); }

const CTzConstStrings& tzConstStrings() {
  tzBuildConstStrings();
  return storage();
}
