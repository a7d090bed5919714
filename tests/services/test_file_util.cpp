/*
 * Checks that only regular files count as existing, and which path forms count as relative.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "services/file_util.h"

namespace {

TEST(FileUtil, OnlyRegularFilesExist) {
  // mkdtemp writes the generated name over the X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char dir[] = "/tmp/tz_file_util_XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/template.dxf";
  std::ofstream(file) << "0\nEOF\n";
  EXPECT_NE(IsExistFile(file.c_str()), 0);
  EXPECT_EQ(IsExistFile(dir), 0);
  EXPECT_EQ(IsExistFile((std::string(dir) + "/missing.dxf").c_str()), 0);
  EXPECT_EQ(IsExistFile(""), 0);
  ::unlink(file.c_str());
  ::rmdir(dir);
}

TEST(FileUtil, RelativeUnlessRootedOrOnADrive) {
  // A drive needs a letter: "d:t.dxf" is not relative even without a root, while "1:x" is.
  struct {
    const char* path;
    bool relative;
  } cases[] = {{"a\\b.dxf", true},           {"..\\t.dxf", true}, {"t.dxf", true},       {"", true},
               {"\\\\server\\share", false}, {"\\root", false},   {"/usr/share", false}, {"C:\\tz\\t.dxf", false},
               {"d:t.dxf", false},           {"1:x", true}};
  for (const auto& c : cases) EXPECT_EQ(PathIsRelativeA(c.path), c.relative) << c.path;
  EXPECT_TRUE(PathIsRelativeA(nullptr));
}

}  // namespace
