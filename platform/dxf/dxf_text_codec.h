#pragma once
#include <string>
#include <string_view>

// Turns the text of a drawing file into the code-page-936 text the database holds.
//
// Files of R2004 and older are in the code page their $DWGCODEPAGE names: ANSI_936 is
// kept as bytes, the other common ones are converted. Files of R2007 and newer are
// UTF-8. In every case "\U+XXXX" escapes become the character, and a character with no
// code-page-936 form stays (or becomes) "\U+XXXX", so that nothing is lost.
class DxfTextCodec {
 public:
  DxfTextCodec();
  ~DxfTextCodec();
  DxfTextCodec(const DxfTextCodec&) = delete;
  DxfTextCodec& operator=(const DxfTextCodec&) = delete;

  // Sets the source encoding from the file's version ("AC1018") and code page
  // ("ANSI_1252"). An unknown code page is read as ANSI_1252, the format's default.
  void setSource(std::string_view acadver, std::string_view dwgcodepage);
  bool sourceIsUtf8() const { return m_mode == kUtf8; }
  const char* sourceCharset() const { return m_charset.c_str(); }

  // Appends the database form of raw to out (out is not cleared).
  void decode(std::string_view raw, std::string& out);
  std::string decode(std::string_view raw) {
    std::string s;
    decode(raw, s);
    return s;
  }

  // The iconv name of a $DWGCODEPAGE value ("ANSI_1252" -> "CP1252"), or null.
  static const char* charsetOf(std::string_view dwgcodepage);

 private:
  enum Mode { kGbk, kUtf8, kOther };
  void appendCodePoint(char32_t cp, std::string& out);
  void decodeOther(std::string_view raw, std::string& out);

  Mode m_mode = kOther;
  std::string m_charset = "CP1252";
  void* m_toGbk = nullptr;       // iconv: UTF-32LE -> GBK, one character at a time
  void* m_fromSource = nullptr;  // iconv: source code page -> UTF-32LE
};

// Writes text of the database as a drawing file holds it: control characters in caret
// form ("^J"), so that a value never spans lines. The reader undoes it.
void dxfEncodeCaret(std::string_view text, std::string& out);
// True when text holds nothing the caret form would change.
bool dxfNeedsCaret(std::string_view text);
