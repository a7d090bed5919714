/*
 * Checks how acedFindFile resolves bare, relative and absolute names, and how it treats the
 * caller's buffer. Each test gets its own temporary tree in which both.dxf is in two folders, to
 * show the search order, and only_b.dxf in one. The search path is editor state, so it is reset
 * around each test and starts out empty.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/resbuf.h"
#include "platform/ed/editor.h"

namespace {

class FindFile : public ::testing::Test {
 protected:
  void SetUp() override {
    tzEditor().reset();
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char dir[] = "/tmp/tz_find_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    m_root = dir;
    ::mkdir((m_root + "/a").c_str(), 0700);
    ::mkdir((m_root + "/b").c_str(), 0700);
    ::mkdir((m_root + "/b/sub.dxf").c_str(), 0700);  // a folder with a file's name
    touch("/a/both.dxf");
    touch("/b/both.dxf");
    touch("/b/only_b.dxf");
  }
  // rmdir removes only empty folders, so the files go first and the root last.
  void TearDown() override {
    tzEditor().reset();
    for (const char* f : {"/a/both.dxf", "/b/both.dxf", "/b/only_b.dxf"}) ::unlink((m_root + f).c_str());
    ::rmdir((m_root + "/b/sub.dxf").c_str());
    ::rmdir((m_root + "/a").c_str());
    ::rmdir((m_root + "/b").c_str());
    ::rmdir(m_root.c_str());
  }
  void touch(const char* rel) { std::ofstream(m_root + rel) << "x"; }
  std::string m_root;
};

TEST_F(FindFile, SearchesThePathInOrderForRegularFiles) {
  char out[512];
  EXPECT_EQ(acedFindFile("both.dxf", out, sizeof out), RTERROR);  // no search path yet
  EXPECT_STREQ(out, "");
  // One folder ends in a slash and the other does not; both results must still have a single slash
  // before the file name.
  tzEditor().setSearchPath({m_root + "/a/", m_root + "/b"});
  ASSERT_EQ(acedFindFile("both.dxf", out, sizeof out), RTNORM);
  EXPECT_EQ(std::string(out), m_root + "/a/both.dxf");
  ASSERT_EQ(acedFindFile("only_b.dxf", out, sizeof out), RTNORM);
  EXPECT_EQ(std::string(out), m_root + "/b/only_b.dxf");
  EXPECT_EQ(acedFindFile("sub.dxf", out, sizeof out), RTERROR);
  EXPECT_EQ(acedFindFile("", out, sizeof out), RTERROR);
  EXPECT_EQ(acedFindFile(nullptr, out, sizeof out), RTERROR);
}

TEST_F(FindFile, AbsoluteAndRelativeNamesAndShortBuffers) {
  char out[512];
  const std::string abs = m_root + "/b/only_b.dxf";
  ASSERT_EQ(acedFindFile(abs.c_str(), out, sizeof out), RTNORM);
  EXPECT_EQ(std::string(out), abs);
  tzEditor().setSearchPath({m_root + "/a"});
  // The search path does hold a both.dxf, but a name with a folder of its own is not looked up
  // there by its last part.
  EXPECT_EQ(acedFindFile((m_root + "/nowhere/both.dxf").c_str(), out, sizeof out), RTERROR);
  // Relative to the current folder.
  char cwd[1024];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(m_root.c_str()), 0);
  // The result is checked only after changing back, since a failing ASSERT here would leave the
  // process in the temporary folder.
  const int found = acedFindFile("b/only_b.dxf", out, sizeof out);
  ASSERT_EQ(::chdir(cwd), 0);
  ASSERT_EQ(found, RTNORM);
  EXPECT_STREQ(out, "b/only_b.dxf");
  // A result that does not fit is refused, never cut short.
  char small[8] = "xxxxxxx";
  EXPECT_EQ(acedFindFile(abs.c_str(), small, sizeof small), RTERROR);
  EXPECT_STREQ(small, "");
  char exact[256];
  // The size includes the terminating NUL: a path of n characters is refused with n bytes and fits
  // in n + 1.
  EXPECT_EQ(acedFindFile(abs.c_str(), exact, static_cast<int>(abs.size())), RTERROR);
  EXPECT_EQ(acedFindFile(abs.c_str(), exact, static_cast<int>(abs.size() + 1)), RTNORM);
  EXPECT_EQ(acedFindFile(abs.c_str(), nullptr, 10), RTERROR);
}

TEST_F(FindFile, FaultPlanRefusesAName) {
  // The file exists, so the error can come only from the rule, which names the full path.
  tzEditor().faultPlan().arm(TzEditorFaultPlan::kFindFile, m_root + "/b/only_b.dxf", RTERROR);
  char out[512];
  EXPECT_EQ(acedFindFile((m_root + "/b/only_b.dxf").c_str(), out, sizeof out), RTERROR);
  EXPECT_EQ(tzEditor().faultPlan().fired(TzEditorFaultPlan::kFindFile), 1);
}

}  // namespace
