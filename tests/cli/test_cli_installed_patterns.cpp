// Pattern files installed beside the program: found from the program's own folder and
// added to the built-in patterns.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "cli/installed_patterns.h"
#include "platform/db/hatch_pattern_catalogue.h"
#include "services/install_path.h"
#include "tests/cli/cli_runner.h"

namespace {
const char* kGood = "*TZEXTRA, a site's own pattern\n0, 0,0, 0,2\n";
// Here the offset is 0,0, so the lines would all fall on each other. The fault is on the file's
// second line, which is why the tests look for ":2:".
const char* kBad = "*TZBROKEN, lines no distance apart\n0, 0,0, 0,0\n";
}  // namespace

TEST(InstalledPatterns, TheFolderIsBesideTheProgramsFolder) {
  SetInstallPath("/opt/tz/bin");
  // The ".." stays in the result: the path is joined as text, so the folder need not exist for
  // this test.
  EXPECT_EQ(tzInstalledPatternFolder(), "/opt/tz/bin/../share/tzprint/patterns");
  SetInstallPath("");
}

TEST(InstalledPatterns, GoodFilesJoinTheCatalogueBadOnesAreNamedAndChangeNothing) {
  tzt::TempDir dir;
  tzt::writeFile(dir.file("a_good.pat"), kGood);
  tzt::writeFile(dir.file("b_bad.pat"), kBad);
  tzt::writeFile(dir.file("notes.txt"), "*TZNOTES, not a pattern file\n0, 0,0, 0,1\n");
  const std::vector<std::string> refused = tzLoadPatternFolder(dir.path());
  TzHatchPatternCatalogue& catalogue = tzHatchPatternCatalogue();
  // A count of one also shows that notes.txt was passed over silently, not tried and refused.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("b_bad.pat:2:"), std::string::npos) << refused[0];
  EXPECT_TRUE(catalogue.has("TZEXTRA"));
  EXPECT_FALSE(catalogue.has("TZBROKEN"));
  EXPECT_FALSE(catalogue.has("TZNOTES"));
  EXPECT_TRUE(catalogue.has("ANSI31"));
  // A missing folder gives no message, so a program installed without patterns runs quietly.
  EXPECT_TRUE(tzLoadPatternFolder(dir.file("no-such-folder")).empty());
  // The catalogue is shared by the whole process; without the reset TZEXTRA would remain for later
  // tests.
  catalogue.reset();
}

class InstalledProgramTest : public CliTest {};

// The program copied into <prefix>/bin reads <prefix>/share/tzprint/patterns, wherever the
// prefix is, and tells of a file it cannot take without failing the command.
TEST_F(InstalledProgramTest, ReadsThePatternFilesBesideItself) {
  // mkdir makes one level at a time, so the parents come first.
  ASSERT_EQ(::mkdir(file("bin").c_str(), 0755), 0);
  for (const char* d : {"share", "share/tzprint", "share/tzprint/patterns"})
    ASSERT_EQ(::mkdir(file(d).c_str(), 0755), 0);
  const std::string exe = file("bin/tzprint");
  tzt::writeFile(exe, tzt::readFile(tzprintPath()));
  // Only the bytes were copied, so the copy needs its execute permission set before it can be run.
  ASSERT_EQ(::chmod(exe.c_str(), 0755), 0);
  // A bad file is used on purpose: the message refusing it proves that the folder was found and
  // read.
  tzt::writeFile(file("share/tzprint/patterns/site.pat"), kBad);
  const char* before = std::getenv("TZPRINT_EXE");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer is only tested for null.
  const std::string saved = before != nullptr ? before : "";
  ::setenv("TZPRINT_EXE", exe.c_str(), 1);
  const CliResult r = run({"inspect", examplePath()});
  // Restored before the checks. A variable that was not set is removed again, not left as an empty
  // one.
  if (before != nullptr) {
    ::setenv("TZPRINT_EXE", saved.c_str(), 1);
  } else {
    ::unsetenv("TZPRINT_EXE");
  }
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("installed pattern file not taken: " + file("bin/../share/tzprint/patterns/site.pat:2:")),
            std::string::npos)
      << r.err;
}
