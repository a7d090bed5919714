/*
 * Checks what acutPrintf returns, what it adds to the command line's text, and that a listener
 * hears each non-empty output once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ed/editor.h"

namespace {

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override { tzEditor().reset(); }
  void TearDown() override {
    // The listener refers to a local vector of the test body, already destroyed by now, so it is
    // removed before the reset.
    tzEditor().commandLine().setListener(nullptr);
    tzEditor().reset();
  }
};

TEST_F(CommandLine, PrintfFormatsAnyLengthAndTellsTheListener) {
  std::vector<std::string> heard;
  tzEditor().commandLine().setListener([&](const std::string& s) { heard.push_back(s); });
  // The newline counts 1, the two characters 2 each and ": 3" another 3, giving 8.
  EXPECT_EQ(acutPrintf("\n%s: %d", "图层", 3), 8);  // two double-byte characters
  const std::string longText(5000, 'x');
  EXPECT_EQ(acutPrintf("%s!", longText.c_str()), 5001);
  EXPECT_EQ(tzEditor().commandLine().text(), "\n图层: 3" + longText + "!");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], longText + "!");
  EXPECT_EQ(acutPrintf("%s", ""), 0);
  EXPECT_EQ(heard.size(), 2u);  // nothing written, nothing told
  tzEditor().commandLine().clear();
  EXPECT_EQ(tzEditor().commandLine().text(), "");
}

}  // namespace
