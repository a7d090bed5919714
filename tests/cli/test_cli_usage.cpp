// Help and the command line itself: every command answers --help, bad usage exits 2.
#include "tests/cli/cli_runner.h"

class UsageTest : public CliTest {};

TEST_F(UsageTest, EveryCommandHasHelp) {
  // Covers the program itself, each command, the nested border add and the short form -h.
  const std::vector<std::string> cases[] = {
      {"--help"},
      {"inspect", "--help"},
      {"border", "--help"},
      {"border", "add", "--help"},
      {"compose", "--help"},
      {"convert", "--help"},
      {"compose", "-h"},
      {"sheet", "--help"},
  };
  for (const auto& args : cases) {
    // The first row has a single word, so the second one is added only where it exists.
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    const CliResult r = run(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Usage: tzprint"), std::string::npos) << r.out;
    // Requested help is a normal result: it goes to stdout with code 0, and stderr stays empty.
    EXPECT_EQ(r.err, "");
  }
  const CliResult compose = run({"compose", "--help"});
  for (const char* option :
       {"--template", "--border", "--border-name", "--all", "--layout", "--scale", "--freeze-front",
        "--freeze-back", "--freeze-position", "--keep-layer", "--position-range", "--position-window"})
    EXPECT_NE(compose.out.find(option), std::string::npos) << option;
}

TEST_F(UsageTest, VersionIsTheProjectsOne) {
  const CliResult r = run({"--version"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The pattern has to match the whole output including the newline, so any extra text fails,
  // while a new version number does not break the test.
  EXPECT_TRUE(::testing::internal::RE::FullMatch(r.out, "tzprint [0-9]+\\.[0-9]+\\.[0-9]+\n")) << r.out;
}

TEST_F(UsageTest, BadCommandLinesExitWithTwo) {
  // No a.dxf is put in place here, so code 2 together with the pointer to --help means that the
  // command line was refused, not the drawing. For instance, compose with --all lacks --template,
  // and sheet lacks --layout.
  const std::vector<std::string> cases[] = {
      {},
      {"frobnicate"},
      {"inspect"},
      {"inspect", "a.dxf", "--no-such-option"},
      {"border", "a.dxf"},
      {"border", "add", "a.dxf", "--entity", "1F"},
      {"convert", "a.dxf"},
      {"compose", "a.dxf", "-o", "b.dxf", "--all"},
      {"sheet", "a.dxf", "--scale", "500", "-o", "b.dxf"},
  };
  for (const auto& args : cases) {
    std::string trace;
    for (const std::string& a : args) trace += a + " ";
    SCOPED_TRACE(trace);
    const CliResult r = run(args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    EXPECT_FALSE(fileExists(file("b.dxf")));
  }
}

// An empty value is bad usage, not a value taken as absent (which would compose every
// layout under its border's name, or show every block).
TEST_F(UsageTest, AnEmptyValueIsBadUsage) {
  // With the drawing in place, a missing input file cannot be what gets refused.
  copyExample();
  // One row uses the form with "=" and nothing after it, which has to count as empty just like a
  // separate empty argument.
  const std::vector<std::string> cases[] = {
      {"inspect", "planning.dxf", "--block", ""},
      {"inspect", ""},
      {"compose", "planning.dxf", "--template", "T", "--all", "-o", "b.dxf", "--layout", ""},
      {"compose", "planning.dxf", "--template", "", "--all", "-o", "b.dxf"},
      {"compose", "planning.dxf", "--template", "T", "--all", "-o", "b.dxf", "--position-window="},
      {"convert", "planning.dxf", "-o", ""},
  };
  for (const auto& args : cases) {
    std::string trace;
    // The quotes make an empty argument visible in the trace.
    for (const std::string& a : args) trace += "'" + a + "' ";
    SCOPED_TRACE(trace);
    const CliResult r = run(args);
    EXPECT_EQ(r.code, 2) << r.err;
    // Either word will do: what matters is that the message speaks of the absent value and not of
    // some later consequence.
    EXPECT_TRUE(r.err.find("empty") != std::string::npos || r.err.find("missing") != std::string::npos) << r.err;
    EXPECT_FALSE(fileExists(file("b.dxf")));
  }
}
