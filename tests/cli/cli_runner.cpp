/*
 * Starts the program under test through /bin/sh, waits for it and returns its exit code and
 * captured output. runTzprint sends both streams to hidden files in the work folder, then reads
 * and deletes them, so two runs must not use one folder at the same time. expectRefused checks
 * such a result, while the fixture's methods supply drawings and the output of Python scripts.
 */
#include "tests/cli/cli_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

std::string tzprintPath() {
  if (const char* p = std::getenv("TZPRINT_EXE")) return p;
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "tzprint";
  // readlink writes no terminating zero, so the string is built from the length it returned.
  std::string dir(self, static_cast<std::size_t>(n));
  dir = dir.substr(0, dir.rfind('/'));  // <build>/tests
  // For /b/tests/prog the first cut gives /b/tests and this one /b, hence /b/cli/tzprint.
  return dir.substr(0, dir.rfind('/')) + "/cli/tzprint";
}

CliResult runTzprint(const std::vector<std::string>& args, const std::string& workDir) {
  CliResult r;
  const std::string outFile = workDir + "/.stdout", errFile = workDir + "/.stderr";
  const std::string exe = tzprintPath();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With files rather than pipes the child cannot block on a full pipe while the parent sits in
  // waitpid.
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child works in the folder: relative names resolve there.
  const std::string script = "cd \"$0\" && exec \"$@\"";
  // After the script the shell takes the next word as $0 and the rest as "$@", so the folder must
  // come first and argv after it. Being quoted, arguments with blanks pass unchanged. exec puts
  // the program in the shell's place, so waitpid sees the program's own end.
  std::vector<char*> shell = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                              const_cast<char*>(script.c_str()), const_cast<char*>(workDir.c_str())};
  shell.insert(shell.end(), argv.begin(), argv.end());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, shell.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return r;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = tzt::readFile(outFile);
  r.err = tzt::readFile(errFile);
  unlink(outFile.c_str());
  unlink(errFile.c_str());
  return r;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string examplePath() {
  const char* src = std::getenv("TZ_SOURCE_DIR");
  return std::string(src != nullptr ? src : TZ_SOURCE_DIR) + "/examples/planning.dxf";
}

std::string CliTest::copyExample(const std::string& name) {
  const std::string path = file(name);
  tzt::writeFile(path, tzt::readFile(examplePath()));
  return path;
}

std::string CliTest::python(const std::string& script, const std::vector<std::string>& args) {
  std::string out;
  const int status = tzt::runPython(script, args, out);
  // A fatal ASSERT cannot be used in a function that returns a value, so the caller goes on with
  // whatever was printed.
  EXPECT_EQ(status, 0) << out;
  return out;
}

void expectRefused(const CliResult& r, int code, const std::vector<std::string>& fragments,
                   const std::string& absent) {
  EXPECT_EQ(r.code, code) << r.err;
  for (const std::string& f : fragments)
    EXPECT_NE(r.err.find(f), std::string::npos) << "no '" << f << "' in: " << r.err;
  EXPECT_EQ(r.out, "");
  // An empty path means there is no output file to look for.
  if (!absent.empty()) {
    EXPECT_FALSE(fileExists(absent)) << absent << " was written";
  }
}
