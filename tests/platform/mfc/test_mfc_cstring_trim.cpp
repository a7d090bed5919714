// Trimming, spans and tokens walk characters, so a trail byte is never cut off or split.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/mfc/cstring.h"

namespace {

// Tests trimming, leading spans and tokenizing on strings where a trail byte may equal a character
// of the set. Both the text and the set are read as whole characters, so a pair is kept or removed
// as one. The trims change the string and also return it, while spans and tokens return new text.
// Tokenizing carries its position from call to call in a variable of the caller, and -1 in it
// marks the end.
TEST(MfcCStringTrim, WhiteSpaceTrimKeepsDoubleByteCharacters)
{
    struct Case {
        const char* s;
        const char* left;
        const char* right;
        const char* both;
    };
    // Trimming from the right cannot judge the last byte alone, because it may be the second half
    // of a pair. A lone 0x81 before a space does not take the space as its trail byte, so the
    // space is still trimmed.
    const Case cases[] = {
        {"  ab  ", "ab  ", "  ab", "ab"},
        {"\t\r\n\v\f x \t", "x \t", "\t\r\n\v\f x", "x"},
        {" \x81\x5B ", "\x81\x5B ", " \x81\x5B", "\x81\x5B"},
        {"\xA1\xA1"
         "a\xA1\xA1",
         "\xA1\xA1"
         "a\xA1\xA1",
         "\xA1\xA1"
         "a\xA1\xA1",
         "\xA1\xA1"
         "a\xA1\xA1"}, // the full-width space is a character, not white space
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"ab\x81 ", "ab\x81 ", "ab\x81", "ab\x81"}, // lone lead byte before a space
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(CString(k.s)));
        // Each trim edits its string, so every variant needs a fresh copy.
        CString l(k.s), r(k.s), b(k.s);
        EXPECT_STREQ(k.left, l.TrimLeft());
        EXPECT_STREQ(k.right, r.TrimRight());
        EXPECT_STREQ(k.both, b.Trim());
    }
}

TEST(MfcCStringTrim, TrimOfACharacterOrASetNeverCutsATrailByte)
{
    struct Case {
        const char* s;
        const char* set; // one byte: the char overloads too
        const char* both;
        const char* left;
        const char* right;
    };
    // The two bytes B1 ED form one member of the set. In "\xED" "a\xB1" the same bytes occur apart
    // and do not form that character, so nothing is trimmed.
    const Case cases[] = {
        {"x\x81\x5B", "[", "x\x81\x5B", "x\x81\x5B", "x\x81\x5B"},
        {"[\x81\x5B[", "[", "\x81\x5B", "\x81\x5B[", "[\x81\x5B"},
        {"]\x81\x5D", "]", "\x81\x5D", "\x81\x5D", "]\x81\x5D"},
        {"\x81\x5C\\", "\\", "\x81\x5C", "\x81\x5C\\", "\x81\x5C"},
        {"\x81\x41"
         "A",
         "A", "\x81\x41",
         "\x81\x41"
         "A",
         "\x81\x41"},
        {"[[]]", "[]", "", "", ""},
        {"[\x81\x5B\x81\x5D]", "[]", "\x81\x5B\x81\x5D", "\x81\x5B\x81\x5D]", "[\x81\x5B\x81\x5D"},
        {"\xB1\xED"
         "a\xB1\xED",
         "\xB1\xED", "a", "a\xB1\xED",
         "\xB1\xED"
         "a"}, // double-byte member
        {"\xED"
         "a\xB1",
         "\xB1\xED",
         "\xED"
         "a\xB1",
         "\xED"
         "a\xB1",
         "\xED"
         "a\xB1"},
        {"abc", "", "abc", "abc", "abc"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(CString(k.s)) << " set "
                                        << testing::PrintToString(CString(k.set)));
        CString b(k.s), l(k.s), r(k.s);
        EXPECT_STREQ(k.both, b.Trim(k.set));
        EXPECT_STREQ(k.left, l.TrimLeft(k.set));
        EXPECT_STREQ(k.right, r.TrimRight(k.set));
        // A one-byte set means the same as a single character, so the char overloads must give the
        // same three results.
        if (std::strlen(k.set) == 1) {
            CString b1(k.s), l1(k.s), r1(k.s);
            EXPECT_STREQ(k.both, b1.Trim(k.set[0]));
            EXPECT_STREQ(k.left, l1.TrimLeft(k.set[0]));
            EXPECT_STREQ(k.right, r1.TrimRight(k.set[0]));
        }
    }
}

TEST(MfcCStringTrim, SpansStopAtTheFirstCharacterOutsideOrInsideTheSet)
{
    EXPECT_STREQ("123", CString("123abc").SpanIncluding("0123456789"));
    // The span ends at once, since 0x81 is not a digit, whatever digits follow.
    EXPECT_STREQ("", CString("\x81\x35"
                             "1")
                         .SpanIncluding("0123456789"));
    EXPECT_STREQ("", CString("\x81\x5B").SpanIncluding("["));
    EXPECT_STREQ("abc", CString("abc,def").SpanExcluding(","));
    // The 0x5D at offset 1 is a trail byte, so the span runs on to the real bracket at offset 3.
    EXPECT_STREQ(
        "\x81\x5D"
        "a",
        CString("\x81\x5D"
                "a]b")
            .SpanExcluding("]"));
    // A null set has no members: excluding it keeps the whole text, and including it keeps none.
    EXPECT_STREQ("abc", CString("abc").SpanExcluding(nullptr));
    EXPECT_STREQ("", CString("abc").SpanIncluding(nullptr));
}

// Collects tokens until the position becomes -1. The test is on the position and not on an empty
// token, and the token returned with it must be empty and is not collected.
std::vector<CString> tokens(const CString& s, const char* delims)
{
    std::vector<CString> out;
    int pos = 0;
    // The limit turns a position that never reaches -1 into a test failure instead of an endless
    // loop.
    for (int guard = 0; guard < 100; ++guard) {
        CString t = s.Tokenize(delims, pos);
        if (pos == -1) {
            EXPECT_TRUE(t.IsEmpty());
            return out;
        }
        out.push_back(t);
    }
    ADD_FAILURE() << "Tokenize did not end";
    return out;
}

TEST(MfcCStringTrim, TokenizeSkipsEmptyFieldsAndEnds)
{
    struct Case {
        const char* s;
        const char* delims;
        std::vector<CString> expected;
    };
    // Runs of delimiters count as one, and those at either end yield nothing, so "a,b,,c," gives
    // three tokens. An empty delimiter set gives the whole text as one token.
    const std::vector<Case> cases = {
        {"a,b,,c,", ",", {"a", "b", "c"}},
        {",,", ",", {}},
        {"", ",", {}},
        {"x y\tz", " \t", {"x", "y", "z"}},
        {"\x81\x2C"
         ",b",
         ",",
         {"\x81", "b"}}, // 0x2C cannot trail: a real comma
        {"\x81\x5B[b", "[", {"\x81\x5B", "b"}},
        {"a\xB1\xED"
         "b",
         "\xB1\xED",
         {"a", "b"}}, // a two-byte delimiter
        {"abc", "", {"abc"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(CString(k.s)));
        EXPECT_EQ(k.expected, tokens(k.s, k.delims));
    }
}

TEST(MfcCStringTrim, TokenizeWithAnOutOfRangeStartEnds)
{
    const CString s("a,b");
    // Position 3 equals the length, so it already counts as the end, like any start outside the
    // string.
    for (int start : {-1, 3, 4, 1000}) {
        int pos = start;
        EXPECT_TRUE(s.Tokenize(",", pos).IsEmpty());
        EXPECT_EQ(-1, pos);
    }
    int pos = 1; // on a delimiter
    // The comma at 1 is skipped before the token is read. The position then stops at 3, the
    // length, and as shown above a call from there ends with -1.
    EXPECT_STREQ("b", s.Tokenize(",", pos));
    EXPECT_EQ(3, pos);
}

} // namespace
