#pragma once
// Output files written whole or not at all: each is written under a temporary name
// beside it and renamed into place once every file of the run is complete.
#include <string>
#include <vector>

class TzPlotFiles {
 public:
  ~TzPlotFiles();  // temporary files not committed are removed
  // A temporary name for the file at path; false with why when the folder cannot take it.
  bool reserve(const std::string& path, std::string& temp, std::string& error);
  // Renames every reserved file into place; false with why (the rest are removed).
  bool commit(std::string& error);

 private:
  struct Entry {
    std::string path, temp;
  };
  std::vector<Entry> m_entries;
};

// The files a plot writes: the path itself for a PDF or for one page; for several pages
// of an image kind, "OUT-NAME.ext" per page (NAME the page's UTF-8 name with path
// separators replaced).
std::vector<std::string> tzPlotPaths(const std::string& path, bool onePerPage,
                                     const std::vector<std::string>& names);
