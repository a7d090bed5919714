// Code-page conversion at the edges: GBK, UTF-8 and wide text.
#include <gtest/gtest.h>

#include <string>

#include "platform/mbcs/code_page.h"

namespace {

// "表" and "背景视口" in both encodings.
const std::string kBiaoGbk = "\xB1\xED";
const std::string kBiaoUtf8 = "\xE8\xA1\xA8";
// Written as byte escapes, these strings do not depend on the execution character set, so the
// literal test below can be compared with them. Four characters take 8 bytes here and 12 in UTF-8.
const std::string kViewportGbk = "\xB1\xB3\xBE\xB0\xCA\xD3\xBF\xDA";
const std::string kViewportUtf8 = "\xE8\x83\x8C\xE6\x99\xAF\xE8\xA7\x86\xE5\x8F\xA3";

TEST(MbcsCodePage, GbkAndUtf8RoundTrip)
{
    std::string out;
    ASSERT_TRUE(tzConvert(kViewportGbk, "GBK", "UTF-8", out));
    EXPECT_EQ(kViewportUtf8, out);
    // Clearing the output before the input has been read would destroy the text when both are the
    // same string.
    ASSERT_TRUE(tzConvert(out, "UTF-8", "GBK", out)); // in and out may be one string
    EXPECT_EQ(kViewportGbk, out);
    EXPECT_EQ(kBiaoUtf8, gbkToUtf8(kBiaoGbk));
    EXPECT_EQ(kBiaoGbk, utf8ToGbk(kBiaoUtf8));
    EXPECT_EQ("", gbkToUtf8(""));
    // The output still holds the text from above, so an empty result shows that it was
    // overwritten.
    ASSERT_TRUE(tzConvert("", "GBK", "UTF-8", out));
    EXPECT_EQ("", out);
}

TEST(MbcsCodePage, CompilerTurnsNarrowLiteralsIntoGbk)
{
    // The build's execution character set is what the drawing holds.
    EXPECT_EQ(kViewportGbk, std::string("背景视口"));
}

TEST(MbcsCodePage, UnconvertibleTextFailsTheStrictFormAndIsMarkedInTheConvenientOne)
{
    struct Case {
        const char* what;
        std::string in;
        const char* from;
        const char* to;
        std::string marked; // what the convenience form gives
    };
    // One mark stands for a whole bad sequence: the four emoji bytes and the two truncated ones
    // each give a single '?'. In the bad trail case 0x20 cannot follow a lead byte, so just the
    // lead is replaced and the space survives.
    const Case cases[] = {
        // U+1F600 has no GBK form.
        {"emoji",
         "a\xF0\x9F\x98\x80"
         "b",
         "UTF-8", "GBK", "a?b"},
        {"broken utf8",
         "a\xC3"
         "b",
         "UTF-8", "GBK", "a?b"},
        {"truncated utf8", "ab\xE8\xA1", "UTF-8", "GBK", "ab?"},
        {"lone lead byte", "ab\x81", "GBK", "UTF-8", "ab?"},
        {"bad trail byte",
         "\x81\x20"
         "c",
         "GBK", "UTF-8", "? c"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The old content shows that a failed conversion empties the output and leaves no partial
        // text.
        std::string out = "stale";
        EXPECT_FALSE(tzConvert(k.in, k.from, k.to, out));
        EXPECT_EQ("", out);
        const std::string marked = std::string(k.from) == "GBK" ? gbkToUtf8(k.in) : utf8ToGbk(k.in);
        EXPECT_EQ(k.marked, marked);
    }
}

TEST(MbcsCodePage, UnknownCodeSetFails)
{
    std::string out;
    EXPECT_FALSE(tzConvert("abc", "NO-SUCH-CODE", "UTF-8", out));
    EXPECT_FALSE(tzConvert("abc", nullptr, "UTF-8", out));
}

TEST(MbcsCodePage, Utf8ValidityIsStrict)
{
    struct Case {
        std::string s;
        bool valid;
    };
    // The GBK sample is refused because its first byte, 0xB1, has the form of a UTF-8 continuation
    // byte with nothing before it.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {kViewportUtf8, true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xC0\xAF", false},         // overlong '/'
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xE8\xA1", false},         // truncated
        {"\x80", false},             // stray continuation
        {kViewportGbk, false},
    };
    for (const Case& k : cases) {
        // Several samples are not valid text, so their bytes are printed in escaped form.
        SCOPED_TRACE(testing::PrintToString(k.s));
        EXPECT_EQ(k.valid, isValidUtf8(k.s));
    }
}

TEST(MbcsCodePage, WideTextRoundTrip)
{
    std::wstring wide;
    // The two GBK bytes become one wide character, so the result has two characters from three
    // bytes.
    ASSERT_TRUE(gbkToWide(kBiaoGbk + "x", wide));
    EXPECT_EQ(std::wstring(L"\u8868x"), wide);
    std::string back;
    ASSERT_TRUE(wideToGbk(wide, back));
    EXPECT_EQ(kBiaoGbk + "x", back);
    // Both directions are strict here: a lone lead byte fails, as does a character without a GBK
    // form.
    EXPECT_FALSE(gbkToWide("\x81", wide));
    EXPECT_FALSE(wideToGbk(std::wstring(1, static_cast<wchar_t>(0x1F600)), back));
}

} // namespace
