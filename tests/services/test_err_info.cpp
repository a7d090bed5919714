/*
 * Checks that an error record maps known codes to fixed texts, accepts free text under code 0 and
 * can return to its null state, and that a prompt reaches the command line unaltered.
 */
#include <gtest/gtest.h>

#include "platform/ed/editor.h"
#include "services/err_info.h"

namespace {

TEST(ErrInfo, CodesCarryTheirTextsAndNullMeansNoError) {
  CErrInfo err;
  EXPECT_TRUE(err.IsNull());
  struct {
    Adesk::Int32 code;
    const char* text;
  } known[] = {
      {100, "无法读取要素的属性"}, {102, "GIS图层不存在"}, {1026, "模板文件路径为空"}, {1034, "模板文件不存在"}};
  for (const auto& k : known) {
    err.Set(CErrInfo::kError, k.code);
    EXPECT_FALSE(err.IsNull());
    EXPECT_EQ(err.m_level, CErrInfo::kError);
    EXPECT_EQ(err.m_prompt.m_code, k.code);
    EXPECT_EQ(err.m_prompt.m_text, k.text);
  }
  // A code without a text of its own falls back to a general wording that includes the number.
  err.Set(CErrInfo::kWarning, 4711);
  EXPECT_EQ(err.m_prompt.m_text, "错误 4711");
  err.Set(CErrInfo::kInfo, CString("自由文字"));
  EXPECT_EQ(err.m_prompt.m_code, 0);
  EXPECT_EQ(err.m_prompt.m_text, "自由文字");
  err.SetNull();
  EXPECT_TRUE(err.IsNull());
  EXPECT_EQ(err.m_prompt.m_code, 0);
  EXPECT_TRUE(err.m_prompt.m_text.IsEmpty());
}

TEST(ErrInfo, PrintfWritesALineFeedAndTheTextAsData) {
  tzEditor().commandLine().clear();
  // If the text were used as a format string, "%s" would read an argument that was not passed.
  CPrompt(1, "100% %s 完成").Printf();
  EXPECT_EQ(tzEditor().commandLine().text(), std::string("\n100% %s 完成"));
  tzEditor().commandLine().clear();
}

}  // namespace
