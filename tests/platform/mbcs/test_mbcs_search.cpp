// Searching multibyte strings: a trail byte that equals an ASCII character is never a match.
#include <gtest/gtest.h>

#include "platform/mbcs/mbcs.h"

namespace {

TEST(MbcsSearch, ChrNeverMatchesATrailByte)
{
    struct Case {
        const char* s;
        unsigned int c;
        int expected; // byte offset, -1 for none
    };
    const Case cases[] = {
        {"\x81\x5B", '[', -1},
        {"\x81\x5D", ']', -1},
        {"\x81\x5C", '\\', -1},
        {"\x81\x7C", '|', -1},
        {"\x81\x40", '@', -1},
        {"\x81\x5B[", '[', 2}, // the real '[' after the character
        {"\x81\x5D"
         "a]",
         ']', 3},
        {"ab\x81", 0x81, 2},     // a lone lead byte at the end is a character
        {"\x81\x5B", 0x815B, 0}, // the double-byte character itself
        {"x\x81\x5B", 0x815B, 1},
        {"abc", 0, 3}, // the terminator, as strchr
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.s);
        const char* hit = _mbschr(k.s, k.c);
        EXPECT_EQ(k.expected, hit ? static_cast<int>(hit - k.s) : -1);
        const unsigned char* us = reinterpret_cast<const unsigned char*>(k.s);
        const unsigned char* uhit = _mbschr(us, k.c);
        EXPECT_EQ(k.expected, uhit ? static_cast<int>(uhit - us) : -1);
    }
}

TEST(MbcsSearch, RchrFindsTheLastRealCharacter)
{
    const char* s =
        "]\x81\x5D"
        "a\x81\x5D";
    ASSERT_NE(nullptr, _mbsrchr(s, ']'));
    EXPECT_EQ(0, _mbsrchr(s, ']') - s);
    EXPECT_EQ(nullptr, _mbsrchr("\x81\x5C\x81\x5C", '\\'));
    const char* plain = "a\\b\\";
    EXPECT_EQ(3, _mbsrchr(plain, '\\') - plain);
}

TEST(MbcsSearch, StrMatchesOnlyOnCharacterBoundaries)
{
    struct Case {
        const char* s;
        const char* sub;
        int expected;
    };
    const Case cases[] = {
        {"\x81\x5B"
         "TABLE=",
         "[TABLE=", -1}, // '[' of the character is a trail byte
        {"\x81\x5B[TABLE=", "[TABLE=", 2},
        {"\x81\x5C"
         "n",
         "\\n", -1},
        {"\x81\x41"
         "B",
         "AB", -1},                           // 'A' is the trail byte
        {"a\x81\x5B", "a\x81", -1},           // would end inside the character
        {"\xB1\xED\xB1\xED", "\xED\xB1", -1}, // straddles two characters
        {"\xB1\xED\xB1\xED", "\xB1\xED", 0},
        {"x\xB1\xED", "\xB1\xED", 1},
        {"abc", "", 0},
        {"", "", 0},
        {"", "a", -1},
        {"ab\x81", "\x81", 2}, // a lone lead byte at the end
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.s << " / " << k.sub);
        const char* hit = _mbsstr(k.s, k.sub);
        EXPECT_EQ(k.expected, hit ? static_cast<int>(hit - k.s) : -1);
    }
}

TEST(MbcsSearch, NullArgumentsFindNothing)
{
    EXPECT_EQ(nullptr, _mbsstr(static_cast<const char*>(nullptr), "a"));
    EXPECT_EQ(nullptr, _mbsstr("a", static_cast<const char*>(nullptr)));
    EXPECT_EQ(nullptr, _mbschr(static_cast<const char*>(nullptr), 'a'));
    EXPECT_EQ(0u, _mbslen(static_cast<const char*>(nullptr)));
}

} // namespace
