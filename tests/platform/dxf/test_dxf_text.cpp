// The text of drawing files: the groups a file splits into, and its text in code page 936.
#include <gtest/gtest.h>
#include <string>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>
#include "platform/db/database.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_tag_reader.h"
#include "platform/dxf/dxf_tag_writer.h"
#include "platform/dxf/dxf_text_codec.h"
#include "tests/fixtures/dxf_files.h"

namespace {

// Feeds hand-made drawing bytes to the codec, the tag reader and the real parser, and compares the
// results with written-out answers or, for reals, with strtod. A codec is given its version and
// code page by setSource before it decodes. A reader is opened on memory or on a file, then next()
// hands out one code and value pair per call; when it returns kError, error() and errorLine() tell
// what stopped it and where. The tests share no mutable state, so they can run in any order.
struct DecodeCase {
  const char* name;
  // Chooses the encoding before the code page is considered: the AC1032 row marked ANSI_1252 is
  // still read as UTF-8, while the AC1015 row with the same code page is read as single bytes.
  const char* acadver;
  const char* codepage;
  std::string raw;
  std::string want;  // code page 936 bytes
};

// Bytes are written out: the file's bytes and the database's must not depend on how this
// source is compiled.
const DecodeCase kDecode[] = {
    {"936 kept as bytes", "AC1018", "ANSI_936", "\xb5\xc0\xc2\xb7", "\xb5\xc0\xc2\xb7"},
    {"936 trail byte that looks like a backslash", "AC1018", "ANSI_936", "\x81\x5cU+0041", "\x81\x5cU+0041"},
    {"936 trail byte that looks like a caret", "AC1018", "ANSI_936", "\x81\x5eJ", "\x81\x5eJ"},
    {"escape decoded", "AC1018", "ANSI_936", "\\U+9053x", "\xb5\xc0x"},
    {"escape in lower case", "AC1015", "ANSI_1252", "\\u+9053", "\xb5\xc0"},
    {"escape with no form kept", "AC1018", "ANSI_936", "\\U+0E01", "\\U+0E01"},
    {"1252 converted", "AC1015", "ANSI_1252", "caf\xe9", "caf\xa8\xa6"},
    {"1251 converted", "AC1015", "ANSI_1251", "\xc0", "\xa7\xa1"},
    {"1252 with no form escaped", "AC1009", "ANSI_1252", "\xff", "\\U+00FF"},
    {"unknown code page read as 1252", "AC1015", "FOO", "\xe9", "\xa8\xa6"},
    {"UTF-8 of R2007 and later", "AC1032", "ANSI_1252", "\xe9\x81\x93\xe8\xb7\xaf", "\xb5\xc0\xc2\xb7"},
    {"UTF-8 with no form escaped", "AC1021", "ANSI_936", "\xe0\xb8\x81", "\\U+0E01"},
    {"UTF-8 beyond the basic plane as a pair", "AC1027", "", "\xf0\x9f\x98\x80", "\\U+D83D\\U+DE00"},
    {"a pair of escapes stays a pair", "AC1027", "", "\\U+D83D\\U+DE00", "\\U+D83D\\U+DE00"},
    {"a byte that is not UTF-8 is kept", "AC1032", "", "a\xffz", "a\\U+00FFz"},
    {"caret control character", "AC1018", "ANSI_936", "a^Jb", "a\nb"},
    {"caret space is a caret", "AC1018", "ANSI_936", "x^ y", "x^y"},
    {"caret before a lower-case letter is text", "AC1018", "ANSI_936", "2^b", "2^b"},
    {"multibyte escape of code page 936", "AC1015", "ANSI_1252", "\\M+5B5C0!", "\xb5\xc0!"},
    {"plain text untouched", "AC1032", "", "Layer-0 (1:500)", "Layer-0 (1:500)"},
};

// Text has to be walked by whole characters. In 81 5C the second byte belongs to a two-byte
// character, so the U+0041 after it is plain text and not an escape. Characters without a form in
// 936 come out as escapes, in two halves beyond FFFF: U+1F600 less 10000 is F600, which gives
// D800+3D = D83D and DC00+200 = DE00.
TEST(DxfTextCodec, DecodesEachSourceIntoCodePage936) {
  for (const DecodeCase& c : kDecode) {
    DxfTextCodec codec;
    codec.setSource(c.acadver, c.codepage);
    EXPECT_EQ(codec.decode(c.raw), c.want) << c.name;
  }
}

TEST(DxfTextCodec, CaretFormReadsBackToTheSameText) {
  const std::string texts[] = {"a\nb",
                               "^J literally",
                               "tab\tstays",
                               "\x81\x5e"
                               "J",
                               "end^",
                               "^ ",
                               "\r\x01"};
  DxfTextCodec codec;
  codec.setSource("AC1018", "ANSI_936");
  for (const std::string& t : texts) {
    std::string enc;
    // A caret stands for a control character by an offset of 40 hex: newline 0A becomes ^J, as J
    // is 4A. A real caret becomes caret and space, but 5E as the second byte of a character must
    // stay as it is, or decoding would not return the same text.
    dxfEncodeCaret(t, enc);
    // A raw line end inside a value would end its line early and shift every code and value after
    // it.
    EXPECT_EQ(enc.find('\n'), std::string::npos) << t;
    EXPECT_EQ(enc.find('\r'), std::string::npos) << t;
    EXPECT_EQ(codec.decode(enc), t) << enc;
    // The quick test must agree with the encoder exactly: true when encoding changes the text,
    // false when it would be copied unchanged.
    EXPECT_EQ(dxfNeedsCaret(t), enc != t) << t;
  }
}

TEST(DxfTagReader, SplitsGroupsAcrossLineEndsCommentsAndSpaces) {
  // Starts with a UTF-8 byte order mark, which must not become part of the first code.
  const std::string text = "\xef\xbb\xbf  0\r\nSECTION\r\n999\r\na comment\r\n  2 \nHEADER\n 10\n  1.5 \n0\nEOF\n";
  DxfTagReader r;
  r.openMemory(text.data(), text.size());
  DxfTag t;
  ASSERT_EQ(r.next(t), DxfTagReader::kTag);
  EXPECT_EQ(t.code, 0);
  EXPECT_EQ(t.value, "SECTION");
  // A tag carries the line of its code, not of its value.
  EXPECT_EQ(t.line, 1);
  ASSERT_EQ(r.next(t), DxfTagReader::kTag);
  EXPECT_EQ(t.code, 2);
  EXPECT_EQ(t.value, "HEADER");
  EXPECT_EQ(t.line, 5);  // the comment's two lines counted
  // The same tag is handed out again, and reading then goes on with the next one.
  r.pushBack();
  ASSERT_EQ(r.next(t), DxfTagReader::kTag);
  EXPECT_EQ(t.value, "HEADER");
  ASSERT_EQ(r.next(t), DxfTagReader::kTag);
  EXPECT_EQ(t.code, 10);
  EXPECT_EQ(t.value, "  1.5 ");  // values are left as they were: the reader of each type trims
  ASSERT_EQ(r.next(t), DxfTagReader::kTag);
  EXPECT_EQ(t.value, "EOF");
  EXPECT_EQ(r.next(t), DxfTagReader::kEnd);
}

TEST(DxfTagReader, RefusesCodesItCannotHold) {
  // 1071 is the highest code accepted. Eight digits are refused as no code at all rather than as
  // out of range. The last case passes its length, 6, since a string built from the pointer alone
  // would stop at the NUL.
  const std::pair<std::string, std::string> cases[] = {{"-1\nx\n", "out of range"},
                                                       {"1072\nx\n", "out of range"},
                                                       {"12345678\nx\n", "group code expected"},
                                                       {"\nx\n", "group code expected"},
                                                       {"1 0\nx\n", "group code expected"},
                                                       {std::string("0\nA\0B\n", 6), "NUL"}};
  for (const auto& c : cases) {
    DxfTagReader r;
    r.openMemory(c.first.data(), c.first.size());
    DxfTag t;
    EXPECT_EQ(r.next(t), DxfTagReader::kError) << c.first;
    EXPECT_NE(r.error().find(c.second), std::string::npos) << r.error();
    EXPECT_EQ(r.errorLine(), c.first.rfind("0\nA", 0) == 0 ? 2 : 1);
  }
}

// The end of the input within a code line's first bytes, where the reader looks for a
// short code: each case is read from a copy of exactly its size, so that a look past the
// end is caught by AddressSanitizer.
TEST(DxfTagReader, EndsOfInputInsideACodeLine) {
  struct Case {
    const char* name;
    std::string text;
    long tags;         // read before the end or the error
    const char* says;  // "" for a clean end
    long line;
  };
  const std::string eof = "  0\nEOF\n";
  const Case cases[] = {
      {"a code with no newline", eof + "       1", 1, "value of group code 1", 3},
      {"spaces with no newline", eof + "        ", 1, "group code expected", 3},
      {"digits with no newline", eof + "    1071", 1, "value of group code 1071", 3},
      {"a code and its line end", eof + "      1\r\n", 1, "value of group code 1", 3},
      {"a long run of spaces before a code", eof + std::string(40, ' ') + "0\nX\n", 2, "", 0},
      {"a short code line at the very end", eof + "  0\n", 1, "value of group code 0", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A string keeps a readable NUL after its last character, which would hide a read one byte too
    // far; a vector has no such byte.
    const std::vector<char> bytes(c.text.begin(), c.text.end());
    DxfTagReader r;
    r.openMemory(bytes.data(), bytes.size());
    DxfTag t;
    long n = 0;
    DxfTagReader::Result res;
    while ((res = r.next(t)) == DxfTagReader::kTag) ++n;
    EXPECT_EQ(n, c.tags);
    if (*c.says == 0) {
      EXPECT_EQ(res, DxfTagReader::kEnd) << r.error();
    } else {
      EXPECT_EQ(res, DxfTagReader::kError);
      EXPECT_NE(r.error().find(c.says), std::string::npos) << r.error();
      EXPECT_EQ(r.errorLine(), c.line);
    }
  }
}

// A code line of many spaces across the boundary of the file reader's buffer.
TEST(DxfTagReader, ACodeLineAcrossTheReadBuffersEdge) {
  tzt::TempDir dir;
  const std::string path = dir.file("edge.dxf");
  // How many bytes of the code line lie before the edge. All are below 30, so the edge always
  // falls among its spaces: with 8, eight spaces come before it and 22 after.
  for (std::size_t back : {1, 4, 7, 8, 20}) {
    SCOPED_TRACE(back);
    // Comments up to a few bytes before 4 MiB, then the code line.
    std::string text;
    const std::size_t edge = 4u << 20;
    const std::string comment = "999\n" + std::string(1000, 'c') + "\n";
    while (text.size() + comment.size() < edge - back - 100) text += comment;
    // The loop stops with more than 100 bytes to go, so this unsigned length cannot wrap. The 5 is
    // for "999", its line end and the closing one.
    text += "999\n" + std::string(edge - back - text.size() - 5, 'c') + "\n";
    ASSERT_EQ(text.size(), edge - back);
    text += std::string(30, ' ') + "0\nEOF\n";
    tzt::writeFile(path, text);
    DxfTagReader r;
    ASSERT_TRUE(r.openFile(path.c_str()));
    DxfTag t;
    ASSERT_EQ(r.next(t), DxfTagReader::kTag) << r.error();
    EXPECT_EQ(t.code, 0);
    EXPECT_EQ(t.value, "EOF");
    EXPECT_EQ(r.next(t), DxfTagReader::kEnd);
  }
}

// Reals read back bit for bit: the writer's shortest form, and fixed forms as other
// programs write them, against the C library's own reading.
TEST(DxfReals, ReadBackExactlyWhateverTheirForm) {
  AcDbDatabase db(false);
  DxfReadContext ctx(db, "reals.dxf");
  // Wraps the text as a single group 40. The text has to outlive the call, since the cursor only
  // points at it.
  auto parse = [&](const std::string& text, double& v) {
    DxfObjTag t{40, 0, static_cast<std::uint32_t>(text.size()), 1};
    DxfTagCursor c;
    c.tags = &t;
    c.n = 1;
    c.text = text.data();
    return ctx.real(c, t, v);
  };
  // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 20000; ++i) {
    const double x = unit(rng) * std::pow(10.0, static_cast<int>(rng() % 40) - 20);
    std::string shortest;
    dxfAppendReal(shortest, x);
    char fixed[64];
    // Up to 11 decimals and at most 20 digits before the point, with sign and spaces, stay well
    // within 64 bytes.
    std::snprintf(fixed, sizeof fixed, " %.*f ", static_cast<int>(rng() % 12), x);
    for (const std::string& text : {shortest, std::string(fixed)}) {
      double v = 0;
      ASSERT_TRUE(parse(text, v)) << text;
      // Compared with strtod of the text and not with x, because the fixed form has already
      // rounded x.
      EXPECT_EQ(v, std::strtod(text.c_str(), nullptr)) << text;
    }
  }
  for (const char* text :
       {"0", "-0.0", "+2.5", "123456789012345678", "0.1234567890123456789", "1.", ".5", "1e300"}) {
    double v = 0;
    ASSERT_TRUE(parse(text, v)) << text;
    EXPECT_EQ(v, std::strtod(text, nullptr)) << text;
  }
  // strtod alone would not do here: it takes hex, nan and inf, reads the front of "12a", and turns
  // 1e999 into infinity.
  for (const char* text : {"", "-", "1.2.3", "0x10", "nan", "inf", "1e999", "12a"}) {
    // A new context for each text, so that failed() speaks of this text alone.
    DxfReadContext fresh(db, "bad.dxf");
    double v = 0;
    DxfObjTag t{40, 0, static_cast<std::uint32_t>(std::strlen(text)), 1};
    DxfTagCursor c;
    c.tags = &t;
    c.n = 1;
    c.text = text;
    EXPECT_FALSE(fresh.real(c, t, v)) << text;
    EXPECT_TRUE(fresh.failed()) << text;
  }
}

}  // namespace
