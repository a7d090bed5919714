/*
 * Holds one error level with its message; a number is turned into text by TextOf at the moment it
 * is set, and printing writes that text alone, without the number.
 */
#include "services/err_info.h"

#include "platform/ed/command_line.h"

void CPrompt::Printf() const {
  // The text is data, never a format.
  acutPrintf("\n%s", m_text.GetString());
}

void CErrInfo::SetNull() {
  m_level = kNone;
  m_prompt = CPrompt();
}

void CErrInfo::Set(ErrLevel level, const CString& text) {
  m_level = level;
  m_prompt = CPrompt(0, text);
}

void CErrInfo::Set(ErrLevel level, Adesk::Int32 code) {
  m_level = level;
  m_prompt = CPrompt(code, TextOf(code));
}

CString CErrInfo::TextOf(Adesk::Int32 code) {
  switch (code) {
    case 100: return "无法读取要素的属性";
    case 101: return "字段的类型不能保存该值";
    case 102: return "GIS图层不存在";
    case 103: return "无法保存要素的属性";
    case 1026: return "模板文件路径为空";
    case 1034: return "模板文件不存在";
    default: break;
  }
  CString text;
  // For example, number 7 gives "错误 7".
  text.Format("错误 %d", static_cast<int>(code));
  return text;
}
