/*
 * Locates the pattern folder relative to the running program and feeds its .pat files to the
 * process-wide catalogue, gathering an error text for each file refused.
 */
#include "cli/installed_patterns.h"

#include <dirent.h>

#include <algorithm>

#include "platform/db/hatch_pattern_catalogue.h"
#include "services/install_path.h"

std::string tzInstalledPatternFolder() {
  // The program is <prefix>/bin/tzprint; never the source tree's path.
  return std::string(GetInstallPath().GetString()) + "../share/tzprint/patterns";
}

std::vector<std::string> tzLoadPatternFolder(const std::string& folder) {
  std::vector<std::string> files, refused;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      // The suffix match is case-sensitive, and a file named just ".pat" is left out.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pat") == 0) files.push_back(folder + "/" + name);
    }
    ::closedir(dir);
  }
  // readdir promises no order; sorting makes the loading order repeatable.
  std::sort(files.begin(), files.end());
  TzHatchPatternCatalogue& catalogue = tzHatchPatternCatalogue();
  for (const std::string& f : files)
    if (catalogue.loadFile(f.c_str()) != Acad::eOk) refused.push_back(catalogue.lastError());
  return refused;
}
