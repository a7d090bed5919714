// Byte classes of code page 936 and the character stepping built on them.
#include <gtest/gtest.h>

#include "platform/mbcs/mbcs.h"

namespace {

TEST(MbcsByteClasses, LeadTrailAndSpaceRangesAtTheirEdges)
{
    struct Case {
        unsigned int c;
        bool lead, trail, space;
    };
    const Case cases[] = {
        {0x00, false, false, false},
        {0x09, false, false, true},
        {0x0D, false, false, true},
        {0x0E, false, false, false},
        {0x20, false, false, true},
        {0x3F, false, false, false},
        {0x40, false, true, false},
        {0x5B, false, true, false},
        {0x7E, false, true, false},
        {0x7F, false, false, false},
        {0x80, false, true, false},
        {0x81, true, true, false},
        {0xA0, true, true, false},
        {0xFE, true, true, false},
        {0xFF, false, false, false},
        // Full-width space of the code page is not white space here.
        {0xA1A1, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        EXPECT_EQ(k.lead, _ismbblead(k.c) != 0);
        EXPECT_EQ(k.trail, _ismbbtrail(k.c) != 0);
        EXPECT_EQ(k.space, _ismbcspace(k.c) != 0);
    }
}

TEST(MbcsByteClasses, LengthCountsCharactersAndALoneLeadByteAsOne)
{
    struct Case {
        const char* s;
        std::size_t chars;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xB1\xED", 1}, // one double-byte character
        {"a\x81\x5B"
         "b",
         3},           // trail byte equal to '['
        {"ab\x81", 3}, // lead byte at the end
        {"\x81"
         " x",
         3},                 // lead byte before a byte that cannot trail
        {"\x81\x81\x81", 2}, // lead+trail, then a lone lead
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.s);
        EXPECT_EQ(k.chars, _mbslen(k.s));
        EXPECT_EQ(k.chars, _mbslen(reinterpret_cast<const unsigned char*>(k.s)));
    }
}

TEST(MbcsByteClasses, IncAndDecStepOverWholeCharactersAndNeverPastTheEnd)
{
    const char* s =
        "a\x81\x5C"
        "b\x81";
    const char* p = _mbsinc(s);
    EXPECT_EQ(s + 1, p);
    p = _mbsinc(p);
    EXPECT_EQ(s + 3, p); // stepped over lead and trail together
    EXPECT_EQ(s + 4, _mbsinc(p));
    EXPECT_EQ(s + 5, _mbsinc(s + 4));    // a lone lead byte at the end is one byte
    EXPECT_EQ(s + 1, _mbsdec(s, s + 3)); // back to the lead byte, not the trail
    EXPECT_EQ(nullptr, _mbsdec(s, s));
    EXPECT_EQ(0x815Cu, _mbsnextc(s + 1));
    EXPECT_EQ(2u, _mbclen(s + 1));
    EXPECT_EQ(1u, _mbclen(s + 4));
}

TEST(MbcsByteClasses, CountedCharLengthNeverLooksPastTheGivenLength)
{
    // The lead byte is the last byte inside the length; what follows in memory must not count.
    const char buf[] = "\x81\x5B";
    EXPECT_EQ(1u, tz::mbcsCharLen(buf, 1, 0));
    EXPECT_EQ(2u, tz::mbcsCharLen(buf, 2, 0));
    EXPECT_EQ(0u, tz::mbcsCharLen(buf, 2, 2));
    EXPECT_TRUE(tz::mbcsIsCharStart(buf, 2, 0));
    EXPECT_FALSE(tz::mbcsIsCharStart(buf, 2, 1));
    EXPECT_TRUE(tz::mbcsIsCharStart(buf, 2, 2));
    EXPECT_FALSE(tz::mbcsIsCharStart(buf, 2, 3));
}

} // namespace
