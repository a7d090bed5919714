// Where a drawing is written and what it may replace: only regular files of one name,
// links followed, the mode kept, nothing left behind by a signal or a long name.
#include <gtest/gtest.h>
#include <csignal>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "platform/db/database.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"

namespace {

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

bool anyTemporary(const std::string& folder) {
  for (const std::string& n : namesIn(folder))
    if (n.find(".tzsave-") != std::string::npos) return true;
  return false;
}

class DxfReplacingFile : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzt::addText(db->modelSpaceId(), "kept", AcGePoint3d(1, 2, 0));
  }
  tzt::TempDir dir;
};

// Targets that are refused, each left exactly as it was.
TEST_F(DxfReplacingFile, WhatIsNotARegularFileOfOneNameIsNotReplaced) {
  const std::string fifo = dir.file("pipe.dxf"), linked = dir.file("linked.dxf"), other = dir.file("other.dxf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  tzt::writeFile(linked, "old");
  ASSERT_EQ(::link(linked.c_str(), other.c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", dir.file("device.dxf").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere/none.dxf", dir.file("dangling.dxf").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.file("folder.dxf").c_str(), 0755), 0);
  const struct {
    const char* name;
    const char* says;
  } cases[] = {{"pipe.dxf", "FIFO"},
               {"linked.dxf", "2 names (hard links)"},
               {"device.dxf", "character device"},
               {"dangling.dxf", "symbolic link"},
               {"folder.dxf", "directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    EXPECT_EQ(db->saveAs(path.c_str()), Acad::eFileAccessErr);
    EXPECT_NE(db->lastFileError().find(c.says), std::string::npos) << db->lastFileError();
    EXPECT_EQ(db->lastFileError().rfind(path + ":0: ", 0), 0u) << db->lastFileError();
  }
  struct stat st;
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(tzt::readFile(linked), "old");
  EXPECT_EQ(tzt::readFile(other), "old");
  EXPECT_FALSE(anyTemporary(dir.path()));
}

// A regular file keeps its mode; a link stays a link and the file it names is replaced.
TEST_F(DxfReplacingFile, TheModeIsKeptAndALinkIsFollowed) {
  const std::string secret = dir.file("secret.dxf"), real = dir.file("real.dxf"), link = dir.file("link.dxf");
  tzt::writeFile(secret, "old");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  ASSERT_EQ(db->saveAs(secret.c_str()), Acad::eOk) << db->lastFileError();
  struct stat st;
  ASSERT_EQ(::stat(secret.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  tzt::writeFile(real, "old");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  ASSERT_EQ(::symlink("real.dxf", link.c_str()), 0);
  ASSERT_EQ(db->saveAs(link.c_str()), Acad::eOk) << db->lastFileError();
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(tzt::readFile(real).find("kept"), std::string::npos);
  AcDbDatabase back(false);
  EXPECT_EQ(back.readDwgFile(link.c_str()), Acad::eOk) << back.lastFileError();
  EXPECT_FALSE(anyTemporary(dir.path()));
  expectClean(&back);
}

// A name at the folder's limit leaves no room for a suffix: the temporary file takes a
// short name of its own in the same folder.
TEST_F(DxfReplacingFile, ANameAtTheLengthLimitIsWritten) {
  const std::string longName = dir.file(std::string(251, 'n') + ".dxf");
  ASSERT_EQ(db->saveAs(longName.c_str()), Acad::eOk) << db->lastFileError();
  ASSERT_EQ(db->saveAs(longName.c_str()), Acad::eOk) << db->lastFileError();  // over itself
  EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

// A signal while the file is written removes the temporary file; the target does not
// appear, and the process still ends by that signal.
TEST_F(DxfReplacingFile, ASignalDuringAWriteLeavesNoTemporaryFile) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    const std::string folder = dir.file("sig" + std::to_string(sig));
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string target = folder + "/out.dxf";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Writes a drawing big enough to be caught in the act, over and over.
      for (int i = 0; i < 20000; ++i) tzt::addText(db->modelSpaceId(), "t", AcGePoint3d(i, i, 0));
      for (;;) {
        ::unlink(target.c_str());
        db->saveAs(target.c_str());
      }
    }
    bool caught = false;
    for (int tries = 0; tries < 20000 && !caught; ++tries) {
      if (anyTemporary(folder)) {
        ::kill(child, sig);
        caught = true;
      } else {
        ::usleep(500);
      }
    }
    if (!caught) ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(caught);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_FALSE(anyTemporary(folder));
  }
}

// Reading: what is not a regular file is refused at once (a FIFO would block the read).
TEST_F(DxfReplacingFile, ADrawingThatIsNotARegularFileIsNotRead) {
  const std::string fifo = dir.file("pipe.dxf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(db->readDwgFile(path.c_str()), Acad::eFileAccessErr);
    EXPECT_NE(db->lastFileError().find("not a regular file"), std::string::npos) << db->lastFileError();
  }
}

}  // namespace
