/*
 * Resolves a file name against the current folder and then the search path, copying the first
 * regular file found into the caller's buffer. The buffer is emptied before the fault plan is
 * asked, so a refusal leaves an empty string.
 */
#include "platform/ed/find_file.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/db/resbuf.h"
#include "platform/ed/editor.h"

namespace {

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int answer(const std::string& path, char* result, int maxLen) {
  // The extra 1 is the terminator: a path of 4 bytes needs a maxLen of at least 5.
  if (path.size() + 1 > static_cast<std::size_t>(maxLen)) {
    if (maxLen > 0) result[0] = '\0';
    return RTERROR;
  }
  std::memcpy(result, path.c_str(), path.size() + 1);
  return RTNORM;
}

}  // namespace

int acedFindFile(const char* name, char* result, int maxLen) {
  if (result == nullptr || maxLen <= 0) return RTERROR;
  result[0] = '\0';
  if (name == nullptr || *name == '\0') return RTERROR;
  const int refused = tzEditor().faultPlan().check(TzEditorFaultPlan::kFindFile, name);
  if (refused != RTNORM) return refused;
  const std::string file(name);
  // A match that does not fit ends the search with RTERROR; later folders are not tried.
  if (isRegularFile(file)) return answer(file, result, maxLen);
  if (file[0] == '/') return RTERROR;
  for (const std::string& dir : tzEditor().searchPath()) {
    if (dir.empty()) continue;
    const std::string path = dir.back() == '/' ? dir + file : dir + "/" + file;
    if (isRegularFile(path)) return answer(path, result, maxLen);
  }
  return RTERROR;
}
