/*
 * Reserves temporary files beside their targets, renames them into place together, and works out
 * the names of one-per-page output. Reserving records a pair of names that commit consumes;
 * whatever was not committed is deleted on destruction. A rename that fails stops the run, while
 * files already renamed stay.
 */
#include "plot/plot_files.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

TzPlotFiles::~TzPlotFiles() {
  for (const Entry& e : m_entries) ::unlink(e.temp.c_str());
}

bool TzPlotFiles::reserve(const std::string& path, std::string& temp, std::string& error) {
  std::string name = path + ".tzplot-XXXXXX";
  // mkstemp writes the chosen name over the Xs, hence the writable buffer.
  const int fd = mkstemp(&name[0]);
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  // A new file gets the usual permissions rather than mkstemp's private ones.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once.
  umask(mask);
  // With a umask of 022 this gives 0644.
  chmod(name.c_str(), 0666 & ~mask);
  m_entries.push_back(Entry{path, name});
  temp = name;
  return true;
}

bool TzPlotFiles::commit(std::string& error) {
  std::vector<Entry> pending;
  pending.swap(m_entries);
  bool ok = true;
  for (const Entry& e : pending) {
    if (ok && std::rename(e.temp.c_str(), e.path.c_str()) != 0) {
      error = "cannot write " + e.path + ": " + std::strerror(errno);
      ok = false;
    }
    if (!ok) ::unlink(e.temp.c_str());
  }
  return ok;
}

std::vector<std::string> tzPlotPaths(const std::string& path, bool onePerPage,
                                     const std::vector<std::string>& names) {
  if (!onePerPage || names.size() <= 1) return {path};
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot in a folder name is no extension: a.b/plan has none.
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExt ? path.substr(0, dot) : path;
  const std::string ext = hasExt ? path.substr(dot) : std::string();
  std::vector<std::string> out;
  for (std::string name : names) {
    for (char& c : name)
      if (c == '/' || c == '\\' || c == '\0') c = '_';
    out.push_back(stem + "-" + name + ext);
  }
  return out;
}
