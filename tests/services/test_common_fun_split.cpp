#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/common_fun_manager.h"

namespace {

std::vector<std::string> split(const CString& text, const CString& sep, int* count = nullptr) {
  CStringArray items;
  items.Add("left over");  // what the array held before goes
  const int n = g_commonFunManager.AnalyseStringToArray(text, sep, items);
  if (count != nullptr) *count = n;
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) out.push_back(items[i].str());
  EXPECT_EQ(n, static_cast<int>(items.GetSize()));
  return out;
}

using V = std::vector<std::string>;

TEST(AnalyseStringToArray, KeepsEmptyAndUntrimmedItems) {
  EXPECT_EQ(split("a,b,c", ","), (V{"a", "b", "c"}));
  EXPECT_EQ(split("a,,b,", ","), (V{"a", "", "b", ""}));
  EXPECT_EQ(split(",", ","), (V{"", ""}));
  EXPECT_EQ(split(" a , b ", ","), (V{" a ", " b "}));
  EXPECT_EQ(split("abc", ","), (V{"abc"}));
  EXPECT_EQ(split("a;;b;;;c", ";;"), (V{"a", "b", ";c"}));
  EXPECT_EQ(split("a,b", ""), (V{"a,b"}));
  int n = -1;
  EXPECT_EQ(split("", ","), V{});
  split("", ",", &n);
  EXPECT_EQ(n, 0);
}

TEST(AnalyseStringToArray, NeverSplitsAtATrailByte) {
  // "\xB1\x7C" is one double-byte character whose trail byte is '|'; "\x95\x5C" one whose
  // trail byte is '\\'.
  EXPECT_EQ(split("\xB1\x7C|x", "|"), (V{"\xB1\x7C", "x"}));
  EXPECT_EQ(split("a\x95\x5C"
                  "b\\c",
                  "\\"),
            (V{"a\x95\x5C"
               "b",
               "c"}));
  // A double-byte separator ("\xA1\xA2"): its bytes also appear across the boundary of
  // "\xB0\xA1" and "\xA2\xB1", which is no match.
  EXPECT_EQ(split("\xB0\xA1\xA2\xB1", "\xA1\xA2"), (V{"\xB0\xA1\xA2\xB1"}));
  EXPECT_EQ(split("\xB0\xA1\xA1\xA2z", "\xA1\xA2"), (V{"\xB0\xA1", "z"}));
  EXPECT_EQ(split("图层,名称", ","), (V{"图层", "名称"}));
}

}  // namespace
