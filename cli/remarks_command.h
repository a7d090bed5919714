#pragma once
// tzprint remarks: the field remarks of a template drawing file, read against a drawing's
// planning features (per field: the feature, its GIS layer, the field and the value's
// display text), and with --set the values written back into those features.
//
// A relative template path is taken in the install folder: --install-path, else the
// environment variable TZPRINT_INSTALL_PATH, else the drawing's folder.
#include <string>
#include <vector>

struct RemarksOptions {
  std::string drawing;
  std::string templateFile;
  bool json = false;
  std::string installPath;
  std::vector<std::string> settings;  // FIELD=VALUE
  std::string output;
};

int tzRunRemarks(const RemarksOptions& options);
