/*
 * Answers two questions about a path: whether the file system has a regular file there, and
 * whether its text alone makes it relative.
 */
#include "services/file_util.h"

#include <sys/stat.h>

int IsExistFile(const CString& path) {
  if (path.IsEmpty()) return 0;
  struct stat st;
  return ::stat(path.GetString(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

bool PathIsRelativeA(const char* path) {
  if (path == nullptr || path[0] == '\0') return true;
  if (path[0] == '\\' || path[0] == '/') return false;
  const char c = path[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return !(letter && path[1] == ':');
}
