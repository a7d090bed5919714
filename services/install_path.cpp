/*
 * Finds the folder the suite runs from: one set through SetInstallPath wins, otherwise the running
 * executable's path is worked out afresh on each call.
 */
#include "services/install_path.h"

#include <unistd.h>

#include <string>

namespace {

CString& chosen() {
  static CString folder;
  return folder;
}

CString withSeparator(CString folder) {
  if (folder.IsEmpty()) return folder;
  const char last = folder.GetAt(folder.GetLength() - 1);
  if (last != '/' && last != '\\') folder += '/';
  return folder;
}

CString programFolder() {
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", &buf[0], buf.size() - 1);
  if (n <= 0) return CString("./");
  // readlink adds no terminating null, so its count sets the length; "/opt/suite/app" then gives
  // "/opt/suite/".
  buf.resize(static_cast<std::size_t>(n));
  const std::size_t slash = buf.rfind('/');
  return CString(slash == std::string::npos ? std::string("./") : buf.substr(0, slash + 1));
}

}  // namespace

CString GetInstallPath() {
  if (!chosen().IsEmpty()) return chosen();
  return programFolder();
}

void SetInstallPath(const CString& folder) { chosen() = withSeparator(folder); }
