#pragma once
#include "platform/ge/adesk.h"
#include "platform/mfc/cstring.h"

// A message of the CAD utility library: its number and text.
class CPrompt {
 public:
  CPrompt() = default;
  CPrompt(Adesk::Int32 code, const CString& text) : m_code(code), m_text(text) {}

  // Writes a line feed and the text to the command line.
  void Printf() const;

  Adesk::Int32 m_code = 0;
  CString m_text;
};

// An error record: how grave it is and its message.
class CErrInfo {
 public:
  enum ErrLevel { kNone = 0, kInfo = 1, kWarning = 2, kError = 3 };

  CErrInfo() = default;

  void SetNull();                                 // no error
  void Set(ErrLevel level, const CString& text);  // number 0, that text
  // That number with its text: 100 the feature's attributes cannot be read, 101 a field's
  // type cannot hold a value, 102 the GIS layer does not exist, 103 the feature's
  // attributes cannot be stored, 1026 the template path is empty, 1034 the template file does
  // not exist; another number gets a text naming it.
  void Set(ErrLevel level, Adesk::Int32 code);
  bool IsNull() const { return m_level == kNone; }

  // The text of a message number ("" never: unknown numbers are named).
  static CString TextOf(Adesk::Int32 code);

  ErrLevel m_level = kNone;
  CPrompt m_prompt;
};
