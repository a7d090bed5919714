// Comparing and case folding multibyte strings: only single-byte Latin letters fold.
#include <gtest/gtest.h>

#include <string>

#include "platform/mbcs/mbcs.h"

namespace {

// Checks multibyte comparison and case change against tables of expected signs, so this helper
// first reduces a result to -1, 0 or 1 and the tests fix only its direction. Whole-string
// comparisons run in both argument orders and on both char types, the bounded ones run with a byte
// count, and the last test changes case in place. Trail bytes 0x41 and 0x61 recur because they
// equal 'A' and 'a': folding byte by byte would make two different characters equal.
int sign(int v) { return (v > 0) - (v < 0); }

TEST(MbcsCompare, IcmpFoldsLatinLettersButNeverATrailByte)
{
    struct Case {
        const char* a;
        const char* b;
        int icmp; // sign of _mbsicmp
        int cmp;  // sign of _mbscmp
    };
    const Case cases[] = {
        {"Layer", "LAYER", 0, 1},
        {"abc", "abd", -1, -1},
        {"", "", 0, 0},
        {"a", "", 1, 1},
        {"\x81\x41", "\x81\x61", -1, -1}, // trail 'A' vs trail 'a': different characters
        {"\x81\x5A"
         "x",
         "\x81\x7A"
         "X",
         -1, -1},
        {"\x81\x41"
         "a",
         "\x81\x41"
         "A",
         0, 1}, // the letter after the character still folds
        {"\xB1\xED"
         "Z",
         "\xB1\xED"
         "z",
         0, -1},
        {"_", "A", -1, 1},            // folding is to lower case: '_' < 'a'
        {"\xB1\xED", "a", 1, 1},      // bytes compare unsigned
        {"\x81", "\x81\x41", -1, -1}, // a lone lead byte orders before its pair
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a << " / " << k.b);
        EXPECT_EQ(k.icmp, sign(_mbsicmp(k.a, k.b)));
        // Swapping the arguments must flip the sign, which catches a comparison that treats its
        // two sides differently.
        EXPECT_EQ(-k.icmp, sign(_mbsicmp(k.b, k.a)));
        EXPECT_EQ(k.cmp, sign(_mbscmp(k.a, k.b)));
        EXPECT_EQ(-k.cmp, sign(_mbscmp(k.b, k.a)));
        const unsigned char* ua = reinterpret_cast<const unsigned char*>(k.a);
        const unsigned char* ub = reinterpret_cast<const unsigned char*>(k.b);
        // The unsigned char overloads must agree with the char ones on the same bytes.
        EXPECT_EQ(k.icmp, sign(_mbsicmp(ua, ub)));
        EXPECT_EQ(k.cmp, sign(_mbscmp(ua, ub)));
    }
}

TEST(MbcsCompare, BoundedCompareStopsAfterCountBytes)
{
    struct Case {
        const char* a;
        const char* b;
        std::size_t n;
        int nbcmp;
        int nbicmp;
    };
    const Case cases[] = {
        {"abcX", "abcY", 3, 0, 0},
        {"abcX", "abcY", 4, -1, -1},
        {"ABcx", "abCY", 3, -1, 0},
        {"\x81\x41"
         "x",
         "\x81\x61"
         "x",
         1, 0, 0}, // only the lead bytes are compared
        {"\x81\x41"
         "x",
         "\x81\x61"
         "x",
         2, -1, -1},
        {"ab", "abc", 5, -1, -1},
        {"abc", "xyz", 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a << " / " << k.b << " n=" << k.n);
        // The count is in bytes and may split a pair. For "ABcx" and "abCY" with n=3, 'A' (0x41)
        // sorts below 'a' (0x61), so the plain compare gives -1. The folded one sees "abc" twice
        // and gives 0, because 'x' and 'Y' lie past the count.
        EXPECT_EQ(k.nbcmp, sign(_mbsnbcmp(k.a, k.b, k.n)));
        EXPECT_EQ(k.nbicmp, sign(_mbsnbicmp(k.a, k.b, k.n)));
    }
}

TEST(MbcsCompare, UprAndLwrChangeOnlySingleByteLetters)
{
    // The literal is split because 'c' is a hex digit and would extend the \x61 escape. The final
    // 0x81 has no trail byte, so the walk must not take the terminator as its partner.
    std::string s =
        "ab\x81\x61"
        "cD\x81\x41"
        "e\x81";
    // The conversion works in the caller's buffer and returns that same pointer.
    ASSERT_EQ(s.c_str(), _mbsupr(&s[0]));
    EXPECT_EQ(std::string("AB\x81\x61"
                          "CD\x81\x41"
                          "E\x81"),
              s);
    ASSERT_EQ(s.c_str(), _mbslwr(&s[0]));
    EXPECT_EQ(std::string("ab\x81\x61"
                          "cd\x81\x41"
                          "e\x81"),
              s);
    EXPECT_EQ(nullptr, _mbsupr(static_cast<char*>(nullptr)));
}

} // namespace
