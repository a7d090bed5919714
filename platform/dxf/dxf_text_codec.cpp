/*
 * Converts drawing text to GBK bytes one character at a time, and puts control characters into
 * caret form for the way back. setSource() picks one of three modes, and decode() then copies
 * plain ASCII, walks GBK or UTF-8 itself, or leaves other code pages to decodeOther(). Converted
 * characters and escapes meet in appendCodePoint(), which writes GBK or a "\U+XXXX" escape. The
 * iconv descriptors carry state between calls, so one codec must not be used by two threads at
 * once.
 */
#include "platform/dxf/dxf_text_codec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

// iconv_open reports failure with this value, not with null; null here means that no descriptor
// was opened.
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

struct CodePageName {
  const char* dxf;
  const char* iconvName;
};

// The code pages a drawing names in $DWGCODEPAGE and their iconv names.
const CodePageName kCodePages[] = {
    {"ANSI_936", "GBK"},     {"ANSI_1252", "CP1252"},     {"ANSI_1250", "CP1250"}, {"ANSI_1251", "CP1251"},
    {"ANSI_1253", "CP1253"}, {"ANSI_1254", "CP1254"},     {"ANSI_1255", "CP1255"}, {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"}, {"ANSI_1258", "CP1258"},     {"ANSI_874", "CP874"},   {"ANSI_932", "CP932"},
    {"ANSI_949", "CP949"},   {"ANSI_950", "BIG5"},        {"ANSI_1361", "JOHAB"},  {"DOS437", "CP437"},
    {"DOS850", "CP850"},     {"DOS852", "CP852"},         {"DOS855", "CP855"},     {"DOS857", "CP857"},
    {"DOS860", "CP860"},     {"DOS861", "CP861"},         {"DOS863", "CP863"},     {"DOS864", "CP864"},
    {"DOS865", "CP865"},     {"DOS869", "CP869"},         {"DOS932", "CP932"},     {"GB2312", "GBK"},
    {"BIG5", "BIG5"},        {"ISO8859-1", "ISO-8859-1"}, {"ASCII", "CP1252"},     {"UTF8", "UTF-8"},
    {"UTF-8", "UTF-8"},
};

// Folds ASCII letters only, so the result does not depend on the locale. Lengths must match, so
// "ANSI_125" does not find "ANSI_1252".
bool equalNoCase(std::string_view a, const char* b) {
  const std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "\U+XXXX" at p (4 hex digits); -1 when p holds no such escape.
long unicodeEscapeAt(std::string_view s, std::size_t p) {
  // The length test comes first because decodeEscape() also asks at i + 7, which may lie at or
  // past the end of the text.
  if (p + 7 > s.size() || s[p] != '\\' || (s[p + 1] != 'U' && s[p + 1] != 'u') || s[p + 2] != '+') return -1;
  long v = 0;
  for (std::size_t k = 3; k < 7; ++k) {
    const int h = hexValue(s[p + k]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

// First byte of a double-byte character; 0x80 and 0xFF stand alone. The caret functions below test
// the same range and have to agree with it, or a trail byte 0x5E would pass for '^'.
bool isGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

const char* DxfTextCodec::charsetOf(std::string_view dwgcodepage) {
  for (const CodePageName& c : kCodePages)
    if (equalNoCase(dwgcodepage, c.dxf)) return c.iconvName;
  return nullptr;
}

// The byte order is named so that iconv neither expects nor needs a byte order mark. If the open
// fails, everything from 0x80 up is written as escapes.
DxfTextCodec::DxfTextCodec() { m_toGbk = iconv_open("GBK", "UTF-32LE"); }

DxfTextCodec::~DxfTextCodec() {
  if (m_toGbk != nullptr && m_toGbk != kNoIconv) iconv_close(static_cast<iconv_t>(m_toGbk));
  if (m_fromSource != nullptr && m_fromSource != kNoIconv) iconv_close(static_cast<iconv_t>(m_fromSource));
}

void DxfTextCodec::setSource(std::string_view acadver, std::string_view dwgcodepage) {
  if (m_fromSource != nullptr && m_fromSource != kNoIconv) iconv_close(static_cast<iconv_t>(m_fromSource));
  // The GBK and UTF-8 branches return without opening a new descriptor, so a stale pointer left
  // here would be closed a second time by the destructor.
  m_fromSource = nullptr;
  // AC1021 (R2007) and later hold UTF-8 whatever their code page says.
  int ver = 0;
  // "AC1018" gives 1018. A version of another shape leaves 0, and the code page alone decides.
  if (acadver.size() == 6 && (acadver[0] == 'A' || acadver[0] == 'a') &&
      (acadver[1] == 'C' || acadver[1] == 'c')) {
    for (std::size_t i = 2; i < 6; ++i)
      ver = ver * 10 + (acadver[i] >= '0' && acadver[i] <= '9' ? acadver[i] - '0' : 0);
  }
  const char* cs = charsetOf(dwgcodepage);
  if (ver >= 1021 || (cs != nullptr && std::strcmp(cs, "UTF-8") == 0)) {
    m_mode = kUtf8;
    m_charset = "UTF-8";
    return;
  }
  if (cs == nullptr) cs = "CP1252";
  m_charset = cs;
  // The source is already in the target encoding, so no descriptor is needed.
  if (std::strcmp(cs, "GBK") == 0) {
    m_mode = kGbk;
    return;
  }
  m_mode = kOther;
  // If this fails, decodeOther() reads bytes from 0x80 up as Latin-1.
  m_fromSource = iconv_open("UTF-32LE", cs);
}

void DxfTextCodec::appendCodePoint(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  // Surrogates are not characters on their own and are kept from iconv; they fall through to the
  // escape.
  if (m_toGbk != nullptr && m_toGbk != kNoIconv && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
    // Little-endian UTF-32; the top byte is zero for any code point up to 0x10FFFF. U+4E2D goes in
    // as 2D 4E 00 00 and comes out as D6 D0.
    unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8),
                           static_cast<unsigned char>(cp >> 16), 0};
    char buf[8];
    char* ip = reinterpret_cast<char*>(in);
    char* op = buf;
    std::size_t il = 4, ol = sizeof buf;
    iconv_t cd = static_cast<iconv_t>(m_toGbk);
    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0) {
      out.append(buf, op);
      return;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset after a failure
  }
  // No code-page-936 form: the escape keeps the character (astral ones as a surrogate pair).
  char esc[24];
  if (cp > 0xFFFF && cp <= 0x10FFFF) {
    // U+1F600 leaves v = 0xF600, whose upper bits give D83D and lower ten bits DE00.
    const char32_t v = cp - 0x10000;
    std::snprintf(esc, sizeof esc, "\\U+%04X\\U+%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                  static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
  } else {
    std::snprintf(esc, sizeof esc, "\\U+%04X", static_cast<unsigned>(cp));
  }
  out += esc;
}

// Handles an escape or caret sequence at s[i]; returns the bytes used, 0 when none.
static std::size_t decodeEscape(std::string_view s, std::size_t i, char32_t& cp, std::string& rawOut) {
  const char c = s[i];
  if (c == '^' && i + 1 < s.size()) {
    const char n = s[i + 1];
    if (n == ' ') {
      cp = '^';
      return 2;
    }
    // The 32 characters from '@' to '_' stand for the control codes 0 to 31: "^J" is 0x4A - 0x40 =
    // 10, a line feed. Before other characters the caret is literal.
    if (n >= '@' && n <= '_') {
      cp = static_cast<char32_t>(n - '@');
      return 2;
    }
    return 0;
  }
  if (c != '\\') return 0;
  long v = unicodeEscapeAt(s, i);
  if (v >= 0) {
    // A surrogate pair written as two escapes.
    if (v >= 0xD800 && v <= 0xDBFF) {
      // Yields -1 when no second escape follows, which fails the range test below.
      const long w = unicodeEscapeAt(s, i + 7);
      if (w >= 0xDC00 && w <= 0xDFFF) {
        cp = static_cast<char32_t>(0x10000 + ((v - 0xD800) << 10) + (w - 0xDC00));
        return 14;
      }
    }
    // A lone surrogate is passed on too; appendCodePoint() writes it out again as an escape.
    cp = static_cast<char32_t>(v);
    return 7;
  }
  // "\M+5XXXX": a double-byte character of code page 936 written as hex.
  if (i + 8 <= s.size() && (s[i + 1] == 'M' || s[i + 1] == 'm') && s[i + 2] == '+' && s[i + 3] == '5') {
    int h[4];
    for (int k = 0; k < 4; ++k) h[k] = hexValue(s[i + 4 + k]);
    if (h[0] >= 0 && h[1] >= 0 && h[2] >= 0 && h[3] >= 0) {
      // "\M+5D6D0" gives the bytes D6 D0. They are already in the target encoding, so they bypass
      // appendCodePoint().
      rawOut += static_cast<char>(h[0] * 16 + h[1]);
      rawOut += static_cast<char>(h[2] * 16 + h[3]);
      cp = 0xFFFFFFFF;  // already appended
      return 8;
    }
  }
  return 0;
}

void DxfTextCodec::decode(std::string_view raw, std::string& out) {
  // Bytes below 0x80 other than '\' and '^' come through unchanged in all three modes, so text
  // made only of them is copied at once.
  bool plain = true;
  for (char ch : raw) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x80 || c == '\\' || c == '^') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out.append(raw.data(), raw.size());
    return;
  }
  if (m_mode == kOther) {
    decodeOther(raw, out);
    return;
  }
  const std::size_t n = raw.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    // Trail bytes are consumed with their lead bytes further down, so a '\' or '^' seen here
    // starts a character.
    if (c == '\\' || c == '^') {
      char32_t cp = 0;
      const std::size_t used = decodeEscape(raw, i, cp, out);
      if (used > 0) {
        if (cp != 0xFFFFFFFF) appendCodePoint(cp, out);
        i += used;
        continue;
      }
      // Not an escape, as in "\P": the byte itself is kept.
      out += raw[i++];
      continue;
    }
    if (c < 0x80) {
      out += raw[i++];
      continue;
    }
    if (m_mode == kGbk) {
      // Keep the double-byte character whole: its trail byte may look like '\' or '^'.
      out += raw[i++];
      if (isGbkLead(c) && i < n) out += raw[i++];
      continue;
    }
    // UTF-8.
    std::size_t len = 0;
    char32_t cp = 0;
    // C0 and C1 could only start overlong forms, and bytes above F4 would pass 0x10FFFF; they
    // leave len at 0, as a stray continuation byte does.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    }
    bool ok = len > 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      const unsigned char t = static_cast<unsigned char>(raw[i + k]);
      if ((t & 0xC0) != 0x80) ok = false;
      // E4 B8 AD builds 0x4, 0x138, then 0x4E2D.
      cp = (cp << 6) | (t & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 would give 0), values past the last code point and encoded
    // surrogates.
    if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF)))
      ok = false;
    if (!ok) {
      // A byte that is not UTF-8 is taken as the Latin-1 character of that value, so it
      // is still there (as itself or as an escape) rather than dropped.
      appendCodePoint(c, out);
      // Advancing a single byte lets the next valid character be found again.
      ++i;
      continue;
    }
    appendCodePoint(cp, out);
    i += len;
  }
}

void DxfTextCodec::decodeOther(std::string_view raw, std::string& out) {
  const std::size_t n = raw.size();
  std::size_t i = 0;
  iconv_t cd = static_cast<iconv_t>(m_fromSource);
  const bool haveIconv = cd != nullptr && cd != kNoIconv;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    if (c == '\\' || c == '^') {
      char32_t cp = 0;
      const std::size_t used = decodeEscape(raw, i, cp, out);
      if (used > 0) {
        if (cp != 0xFFFFFFFF) appendCodePoint(cp, out);
        i += used;
        continue;
      }
    }
    if (c < 0x80 || !haveIconv) {
      if (c < 0x80) out += raw[i];
      else appendCodePoint(c, out);
      ++i;
      continue;
    }
    // One character: a single byte, or two for the double-byte code pages.
    bool done = false;
    // One byte is tried first: in CP932, 0x82 alone is incomplete and fails, then 82 A0 gives
    // U+3042.
    for (std::size_t len = 1; len <= 2 && i + len <= n && !done; ++len) {
      char in[2] = {raw[i], len == 2 ? raw[i + 1] : '\0'};
      unsigned char buf[8];
      char* ip = in;
      char* op = reinterpret_cast<char*>(buf);
      std::size_t il = len, ol = sizeof buf;
      const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
      // Four output bytes are exactly one UTF-32 code point; any other amount counts as no match.
      if (r != static_cast<std::size_t>(-1) && il == 0 && op - reinterpret_cast<char*>(buf) == 4) {
        const char32_t cp = buf[0] | (buf[1] << 8) | (buf[2] << 16) | (static_cast<char32_t>(buf[3]) << 24);
        appendCodePoint(cp, out);
        i += len;
        done = true;
      } else {
        // Clears what the failed attempt may have left in the descriptor before the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
      }
    }
    // Neither length converted, so the byte is kept as Latin-1 and the loop still moves on.
    if (!done) {
      appendCodePoint(c, out);
      ++i;
    }
  }
}

// Returns true at the first thing dxfEncodeCaret() would rewrite, so the writer can copy other
// text in one piece.
bool dxfNeedsCaret(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x81 && c <= 0xFE) {  // a double-byte character: skip its trail byte
      ++i;
      continue;
    }
    if (c < 0x20 && c != '\t') return true;
    // A caret matters only where the reader would take it for a sequence: "2^3" can stay, "x^J"
    // cannot.
    if (c == '^' && i + 1 < text.size()) {
      const char n = text[i + 1];
      if (n == ' ' || (n >= '@' && n <= '_')) return true;
    }
  }
  return false;
}

void dxfEncodeCaret(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A lead byte that ends the text has no trail byte and is copied alone by the last branch.
    if (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) {
      out += text[i];
      out += text[++i];
      continue;
    }
    if ((c < 0x20 && c != '\t')) {
      out += '^';
      // The reverse of decodeEscape(): 10 + 64 is 'J'. Tabs stay, as they do not end a line.
      out += static_cast<char>(c + '@');
    } else if (c == '^' && i + 1 < text.size() &&
               (text[i + 1] == ' ' || (text[i + 1] >= '@' && text[i + 1] <= '_'))) {
      // Only the caret is replaced; the next pass writes the character after it. A literal "^J"
      // becomes "^ J" and is read back as "^J".
      out += "^ ";
    } else {
      out += static_cast<char>(c);
    }
  }
}
