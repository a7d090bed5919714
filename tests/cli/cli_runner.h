#pragma once
// Runs the tzprint program as a user would: a child process with arguments, in a
// temporary folder, its standard output and error captured.
//
// The program checks the database it worked on before it answers: nothing open and no
// open/close violation recorded, or it fails (exit 1) without writing. Exit code 0 from
// a command therefore also says the run left its database clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/dxf_files.h"

struct CliResult {
  int code = -1;  // exit code; -1 when the program could not run or was killed
  std::string out;
  std::string err;
};

// The program under test: $TZPRINT_EXE, else cli/tzprint of the build tree this test
// program belongs to.
std::string tzprintPath();
// Runs tzprint with the arguments, the folder as its working directory.
CliResult runTzprint(const std::vector<std::string>& args, const std::string& workDir);

bool fileExists(const std::string& path);
// The shipped example drawing.
std::string examplePath();

class CliTest : public ::testing::Test {
 protected:
  CliResult run(const std::vector<std::string>& args) { return runTzprint(args, dir.path()); }
  std::string file(const std::string& name) const { return dir.file(name); }
  // A copy of the example drawing in the folder; its path.
  std::string copyExample(const std::string& name = "planning.dxf");
  // Runs a Python script (ezdxf available) with /usr/bin/python3; fails the test when it
  // does not end with status 0. Its output.
  std::string python(const std::string& script, const std::vector<std::string>& args);

  tzt::TempDir dir;
};

// Asserts a failed command: its exit code, a message on stderr holding every fragment,
// nothing on stdout and no file at `absent`.
void expectRefused(const CliResult& r, int code, const std::vector<std::string>& fragments,
                   const std::string& absent);
