#include "platform/dxf/replacing_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary files in the making, for the signal handler: a fixed table, because the
// handler may only read memory and call unlink. A slot is claimed, the file made and its
// name filled in, then the slot is marked ready, all with the signals blocked in that
// thread; a handler running meanwhile in another thread waits for the claim to end.
constexpr int kSlots = 16;
enum SlotState { kFree, kClaimed, kReady };
struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
Slot g_slots[kSlots];
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporariesAndDie(int sig) {
  for (Slot& s : g_slots) {
    for (long spin = 0; s.state.load() == kClaimed && spin < 100000000L; ++spin) {}
    if (s.state.load() == kReady) ::unlink(s.path);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Installed once, and only where the program left the default: a program with its own
// handlers keeps them.
void installHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int sig : kSignals) {
      struct sigaction old;
      if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
      struct sigaction act;
      std::memset(&act, 0, sizeof act);
      act.sa_handler = removeTemporariesAndDie;
      sigemptyset(&act.sa_mask);
      sigaction(sig, &act, nullptr);
    }
  });
}

int claimSlot() {
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (g_slots[i].state.compare_exchange_strong(expected, kClaimed)) return i;
  }
  return -1;  // more writes at once than the table holds: that one is not cleaned
}

// Makes the temporary file from the template and enters it in the table, the signals
// held back meanwhile. The descriptor, or -1.
int makeTemporary(std::string& tmp, int& slot) {
  sigset_t block, old;
  sigemptyset(&block);
  for (int sig : kSignals) sigaddset(&block, sig);
  pthread_sigmask(SIG_BLOCK, &block, &old);
  slot = tmp.size() < PATH_MAX ? claimSlot() : -1;
  const int fd = ::mkstemp(&tmp[0]);
  const int saved = errno;
  if (slot >= 0) {
    if (fd >= 0) std::memcpy(g_slots[slot].path, tmp.c_str(), tmp.size() + 1);
    g_slots[slot].state.store(fd >= 0 ? kReady : kFree);
    if (fd < 0) slot = -1;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = saved;
  return fd;
}

void releaseSlot(int i) {
  if (i >= 0) g_slots[i].state.store(kFree);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string kindOf(mode_t m) {
  if (S_ISDIR(m)) return "a directory";
  if (S_ISFIFO(m)) return "a FIFO";
  if (S_ISCHR(m)) return "a character device";
  if (S_ISBLK(m)) return "a block device";
  if (S_ISSOCK(m)) return "a socket";
  return "not a regular file";
}

}  // namespace

TzReplacingFile::~TzReplacingFile() { discard(); }

void TzReplacingFile::discard() {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
  if (!m_tmp.empty()) ::unlink(m_tmp.c_str());
  m_tmp.clear();
  releaseSlot(m_slot);
  m_slot = -1;
}

bool TzReplacingFile::open(const std::string& target, std::string& error) {
  m_dest = target;
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (resolved == nullptr) {
      error = "a symbolic link to a file that cannot be reached (" + std::string(std::strerror(errno)) + ")";
      return false;
    }
    m_dest = resolved;
    std::free(resolved);
  }
  m_existed = ::stat(m_dest.c_str(), &st) == 0;
  if (m_existed) {
    if (!S_ISREG(st.st_mode)) {
      error = kindOf(st.st_mode) + ", which is not replaced by a drawing";
      return false;
    }
    if (st.st_nlink > 1) {
      error = "a file with " + std::to_string(st.st_nlink) +
              " names (hard links), which replacing would part; write to another name";
      return false;
    }
    if (::access(m_dest.c_str(), W_OK) != 0) {
      error = std::string("not writable: ") + std::strerror(errno);
      return false;
    }
    m_mode = st.st_mode & 07777;
    m_uid = st.st_uid;
    m_gid = st.st_gid;
  } else {
    // A new file gets the usual permissions rather than mkstemp's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    m_mode = 0666 & ~mask;
  }
  // Beside the file, under a name that stays within the folder's name limit.
  const std::string folder = folderOf(m_dest);
  const std::string base = m_dest.substr(m_dest.rfind('/') == std::string::npos ? 0 : m_dest.rfind('/') + 1);
  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::string suffix = ".tzsave-XXXXXX";
  std::string tmp = base.size() + suffix.size() <= static_cast<std::size_t>(nameMax > 0 ? nameMax : 255)
                        ? m_dest + suffix
                        : (folder == "/" ? "" : folder) + "/" + suffix;
  installHandlers();
  const int fd = makeTemporary(tmp, m_slot);
  if (fd < 0) {
    error = std::string("cannot create a file beside it: ") + std::strerror(errno);
    return false;
  }
  m_tmp = tmp;
  m_file = ::fdopen(fd, "wb");
  if (m_file == nullptr) {
    ::close(fd);
    error = std::string("cannot write: ") + std::strerror(errno);
    discard();
    return false;
  }
  return true;
}

bool TzReplacingFile::commit(std::string& error) {
  if (m_file == nullptr) {
    error = "nothing to put in place";
    return false;
  }
  const int fd = ::fileno(m_file);
  bool ok = std::fflush(m_file) == 0 && ::fsync(fd) == 0;
  if (!ok) error = std::string("writing failed: ") + std::strerror(errno);
  if (ok && m_existed && ::geteuid() == 0) {
    // Only the superuser can give a file away; others keep their own, as any editor does.
    if (::fchown(fd, m_uid, m_gid) != 0) { /* the mode below still holds */
    }
  }
  if (ok && ::fchmod(fd, m_mode) != 0) {
    error = std::string("cannot set the file's mode: ") + std::strerror(errno);
    ok = false;
  }
  if (std::fclose(m_file) != 0 && ok) {
    error = std::string("writing failed: ") + std::strerror(errno);
    ok = false;
  }
  m_file = nullptr;
  if (ok && std::rename(m_tmp.c_str(), m_dest.c_str()) != 0) {
    error = std::string("cannot put the file in place: ") + std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    discard();
    return false;
  }
  m_tmp.clear();
  releaseSlot(m_slot);
  m_slot = -1;
  return true;
}
