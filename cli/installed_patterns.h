#pragma once
// Pattern files installed with the program (<prefix>/share/tzprint/patterns/*.pat, found
// from the program's own folder), added to the built-in patterns, so a site can add its
// own without building again.
#include <string>
#include <vector>

// The folder the installed program reads them from.
std::string tzInstalledPatternFolder();
// Adds every *.pat file of the folder to the process's catalogue, in name order; a missing
// folder adds nothing. Answers the files that could not be taken, with why (the
// catalogue stays as it was for those).
std::vector<std::string> tzLoadPatternFolder(const std::string& folder);
