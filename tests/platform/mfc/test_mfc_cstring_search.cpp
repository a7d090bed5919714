// CString searching and replacing on characters: a trail byte equal to '[', ']' or '\\' is
// part of its character and never matches alone.
#include <gtest/gtest.h>

#include <climits>

#include "platform/mfc/cstring.h"

namespace {

// Tests finding, replacing, removing and case change on strings that mix single-byte and
// double-byte characters. Positions go in and come out as byte offsets, but matching steps by
// whole characters, so a trail byte that looks like a bracket or backslash is passed over. Tables
// hold the ordinary and edge cases, and separate tests pass a string's own text as the pattern or
// the replacement. The editing calls change the string in place and return a count or the string
// itself.
TEST(MfcCStringSearch, FindCharSkipsTrailBytesAndHonoursStart)
{
    struct Case {
        const char* s;
        char ch;
        int start;
        int expected;
    };
    const Case
        cases
            [] =
                {
                    {"\x81\x5B", '[', 0, -1},  {"\x81\x5D", ']', 0, -1},
                    {"\x81\x5C", '\\', 0, -1}, {"\x81\x5B[", '[', 0, 2},
                    {"\x81\x5B[", '[', 1, 2}, // start inside the character: still no trail match
                    {"a,b,c", ',', 2, 3},      {"a,b,c", ',', -7, 1},
                    {"a,b,c", ',', 4, -1},     {"a,b,c", ',', INT_MAX, -1},
                    {"ab\x81", '\x81', 0, 2}, // lone lead byte at the end
                };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.s << " start " << k.start);
        // Offsets are in bytes: in "\x81\x5B[" the real bracket is at 2. A negative start means 0,
        // and a start past the end finds nothing.
        EXPECT_EQ(k.expected, CString(k.s).Find(k.ch, k.start));
    }
}

TEST(MfcCStringSearch, FindTextMatchesWholeCharactersOnly)
{
    struct Case {
        const char* s;
        const char* sub;
        int start;
        int expected;
    };
    // A match must begin and end on character boundaries, so "\xED\xB1" is not found across two
    // neighbouring characters. Empty text is found at the start itself, up to and including the
    // length: start 3 in "abc" gives 3, but 4 gives -1. Null text is never found.
    const Case cases[] = {
        {"\x81\x5B"
         "TABLE=1",
         "[TABLE=", 0, -1},
        {"\x81\x5B[TABLE=1", "[TABLE=", 0, 2},
        {"[MIN]\x81\x5D", "]", 0, 4},
        {"\x81\x5D[MIN]", "]", 0, 6},
        {"\x81\x5C"
         "a\\a",
         "\\a", 0, 3},
        {"\xB1\xED\xB1\xED", "\xED\xB1", 0, -1},
        {"[X][X]", "[X]", 1, 3},
        {"[X][X]", "[X]", 4, -1},
        {"abc", "", 1, 1},
        {"abc", "", 3, 3},
        {"abc", "", 4, -1},
        {"abc", "c", -3, 2},
        {"abc", nullptr, 0, -1},
    };
    for (const Case& k : cases) {
        // Null is replaced for printing, since it cannot be streamed as a C string.
        SCOPED_TRACE(testing::Message() << k.s << " / " << (k.sub ? k.sub : "(null)"));
        EXPECT_EQ(k.expected, CString(k.s).Find(k.sub, k.start));
    }
}

TEST(MfcCStringSearch, ReverseFindAndFindOneOfSkipTrailBytes)
{
    EXPECT_EQ(-1, CString("\x81\x5C\x81\x5C").ReverseFind('\\'));
    // The backslash at offset 1 is the answer, although the byte at offset 3 has the same value.
    EXPECT_EQ(1, CString("a\\\x81\x5C"
                         "b")
                     .ReverseFind('\\'));
    EXPECT_EQ(0, CString("]\x81\x5D").ReverseFind(']'));
    EXPECT_EQ(2, CString("\x81\x5B[").FindOneOf("[]"));
    EXPECT_EQ(-1, CString("\x81\x5B\x81\x5D").FindOneOf("[]"));
    // The set is read by characters as well, so its two bytes form one member that matches at
    // offset 1.
    EXPECT_EQ(1, CString("a\x81\x5B").FindOneOf("\x81\x5B")); // a double-byte member
    EXPECT_EQ(-1, CString("abc").FindOneOf(""));
    EXPECT_EQ(-1, CString("abc").FindOneOf(nullptr));
}

TEST(MfcCStringSearch, ReplaceTextIsLeftToRightNonOverlappingAndSkipsTrailBytes)
{
    struct Case {
        const char* s;
        const char* from;
        const char* to;
        int count;
        const char* result;
    };
    // The scan goes on after the replaced text. In "aaa" the first "aa" becomes "aab" and only one
    // 'a' is left, so the count is 1 and the result "aaba". An empty or null pattern replaces
    // nothing, while a null replacement deletes the match.
    const Case cases[] = {
        {"[YEAR]-[YEAR]", "[YEAR]", "2024", 2, "2024-2024"},
        {"aaaa", "aa", "b", 2, "bb"},
        {"aaa", "aa", "aab", 1, "aaba"}, // replaced text is not searched again
        {"\x81\x5B"
         "YEAR]",
         "[YEAR]", "x", 0,
         "\x81\x5B"
         "YEAR]"},
        {"\x81\x5D]", "]", "", 1, "\x81\x5D"},
        {"\x81\x5C\\", "\\", "/", 1, "\x81\x5C/"},
        {"\xB1\xED\xB1\xED", "\xED\xB1", "x", 0, "\xB1\xED\xB1\xED"},
        {"\xB1\xED"
         "a\xB1\xED",
         "\xB1\xED", "[T]", 2, "[T]a[T]"},
        {"abc", "", "x", 0, "abc"},
        {"abc", nullptr, "x", 0, "abc"},
        {"abc", "b", nullptr, 1, "ac"},
        {"", "a", "b", 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.s << " / " << (k.from ? k.from : "(null)"));
        CString s(k.s);
        EXPECT_EQ(k.count, s.Replace(k.from, k.to));
        EXPECT_STREQ(k.result, s);
    }
}

TEST(MfcCStringSearch, ReplaceWithItsOwnTextAsArguments)
{
    CString s("ab");
    // The pattern is the string's own buffer, so it must stay readable while the result is
    // written.
    EXPECT_EQ(1, s.Replace(s, "x"));
    EXPECT_STREQ("x", s);
    CString t("abab");
    // Each 'a' becomes "ab", so "abab" turns into "abb" twice. The replacement has to keep its
    // first value throughout.
    EXPECT_EQ(2, t.Replace("a", static_cast<LPCTSTR>(t) + 2)); // new text "ab" from t itself
    EXPECT_STREQ("abbabb", t);
}

TEST(MfcCStringSearch, ReplaceAndRemoveCharactersSkipTrailBytes)
{
    CString s("[\x81\x5B[");
    // The byte 0x5B occurs at 0, 2 and 3, but the one at 2 is a trail byte, so two are replaced.
    EXPECT_EQ(2, s.Replace('[', '('));
    EXPECT_STREQ("(\x81\x5B(", s);
    // Replacing a character with itself counts as no change.
    EXPECT_EQ(0, s.Replace('(', '('));
    CString r("\\a\x81\x5C\\");
    // The first and last backslashes go. The third 0x5C byte stays, because removing it would
    // leave a lone lead byte.
    EXPECT_EQ(2, r.Remove('\\'));
    EXPECT_STREQ("a\x81\x5C", r);
    CString t(
        "\x81\x5D"
        "]]");
    EXPECT_EQ(2, t.Remove(']'));
    EXPECT_STREQ("\x81\x5D", t);
    EXPECT_EQ(0, t.Remove('x'));
}

TEST(MfcCStringSearch, MakeUpperAndLowerLeaveTrailBytes)
{
    // The trail byte 0x61 equals 'a', and raising it to 0x41 would turn the pair into another
    // character.
    CString s(
        "ab\x81\x61"
        "c");
    s.MakeUpper();
    EXPECT_STREQ(
        "AB\x81\x61"
        "C",
        s);
    CString t(
        "AB\x81\x41"
        "C");
    EXPECT_STREQ(
        "ab\x81\x41"
        "c",
        t.MakeLower());
    // Reversing single bytes would give ED B1 in the middle, so each pair has to move as a unit.
    CString r(
        "a\xB1\xED"
        "b");
    EXPECT_STREQ(
        "b\xB1\xED"
        "a",
        r.MakeReverse()); // characters reversed, bytes kept
}

} // namespace
