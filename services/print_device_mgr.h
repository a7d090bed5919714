#pragma once
#include "platform/mfc/carray.h"
#include "platform/mfc/cstring.h"

// A paper of a plot device: the name the plot settings store and the name shown to people.
class CPaperConfig {
 public:
  CPaperConfig() = default;
  CPaperConfig(const CString& normalName, const CString& localName)
      : m_normalName(normalName), m_localName(localName) {}

  CString m_normalName;  // "ISO_A3_(420.00_x_297.00_MM)"
  CString m_localName;   // "A3"
};

// The catalogue of plot devices and their papers, one per process.
//
// Built in: the devices "tzprint-pdf", "tzprint-png" and "tzprint-svg", each with the ISO
// papers A0 to A4 and the lengthened papers of the national drawing standard (A3x3 ...).
// A program may replace it by a JSON file naming its devices:
//   {"devices": [{"name": "plotter", "papers": [{"normal": "ISO_A1_(841.00_x_594.00_MM)",
//                                               "local": "A1"}, ...]}, ...]}
// Texts in the file are UTF-8 and kept as code page 936.
class CAcadPrintDeviceMgr {
 public:
  // The papers of that device (name compared ignoring case), replacing what papers held;
  // returns how many (0 for a device the catalogue does not have).
  int GetLocalPrintPaper(const CString& device, CArray<CPaperConfig, CPaperConfig&>& papers);

  // Replaces the catalogue by the file's. A file that cannot be read, is not JSON, is not
  // of the shape above (a device without a name or papers, a paper without a normal name)
  // or holds text that has no form in code page 936 is refused: false, error says what
  // and where, and the catalogue stays as it was.
  static bool LoadCatalogue(const char* jsonPath, CString& error);
  // Back to the built-in catalogue.
  static void UseBuiltInCatalogue();
};
