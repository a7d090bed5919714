#pragma once
#include <cstdio>
#include <string>
#include <sys/types.h>

// A file written beside its target and renamed over it only once it is whole, so that a
// failed or interrupted write leaves whatever was there untouched.
//
// What may be replaced: a regular file of one name that the user may write, or nothing.
// A symbolic link is followed: the file it names is replaced and the link stays (a link
// to nothing is refused). A FIFO, a device, a socket or a directory is never replaced;
// neither is a file with other names (hard links), which a rename would part from it.
// The new file keeps the mode (and, where allowed, the owner) of the file it replaces.
// While the temporary file exists, SIGINT, SIGTERM and SIGHUP (where the program left
// them to their default) remove it before the process ends.
class TzReplacingFile {
 public:
  TzReplacingFile() = default;
  ~TzReplacingFile();  // removes the temporary file unless committed
  TzReplacingFile(const TzReplacingFile&) = delete;
  TzReplacingFile& operator=(const TzReplacingFile&) = delete;

  // Checks the target and makes the temporary file; false with the reason otherwise.
  bool open(const std::string& target, std::string& error);
  std::FILE* file() const { return m_file; }
  const std::string& temporaryPath() const { return m_tmp; }
  // Flushes and syncs the data, gives it the mode and renames it into place.
  bool commit(std::string& error);

 private:
  void discard();

  std::FILE* m_file = nullptr;
  std::string m_dest;  // the file replaced: the target, or what its link names
  std::string m_tmp;
  int m_slot = -1;  // in the table the signal handler cleans
  bool m_existed = false;
  mode_t m_mode = 0;
  uid_t m_uid = 0;
  gid_t m_gid = 0;
};
