// CString construction, element access, buffers, formatting, concatenation and comparison.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/mfc/cstring.h"

namespace {

// Checks the string class on its basic operations: building, indexing, direct buffer access,
// formatting, joining and comparing. Lengths and indexes count bytes, so a double-byte character
// counts as two. Null text acts as empty text, and an index outside the string reads as a zero
// byte and writes nothing. Several tests pass a string its own text as an argument, which works
// only if the old bytes stay readable until the result is complete.
TEST(MfcCStringBasic, ConstructorsHoldTheGivenBytes)
{
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_EQ(0, CString(static_cast<const char*>(nullptr)).GetLength());
    EXPECT_STREQ("abc", CString("abc"));
    EXPECT_STREQ("xxx", CString('x', 3));
    EXPECT_STREQ("", CString('x', 0));
    EXPECT_STREQ("", CString('x', -5));
    EXPECT_STREQ("ab", CString("abcdef", 2));
    EXPECT_STREQ("ab", CString("ab", 100)); // stops at the terminator
    EXPECT_STREQ("", CString("abc", -1));
    const CString gbk(
        "\xB1\xED"
        "1");
    EXPECT_EQ(3, gbk.GetLength()); // bytes, not characters
    // Changing the copy must leave the source alone, even if both shared storage until then.
    CString copy(gbk);
    copy.SetAt(2, '2');
    EXPECT_STREQ(
        "\xB1\xED"
        "1",
        gbk);
    EXPECT_STREQ(
        "\xB1\xED"
        "2",
        copy);
}

TEST(MfcCStringBasic, ElementAccessOutsideTheStringIsHarmless)
{
    CString s("ab");
    EXPECT_EQ('a', s.GetAt(0));
    EXPECT_EQ('b', s[1]);
    // Index 2 equals the length, where the terminator sits. A write there must be refused too, or
    // the text would lose its end.
    for (int i : {-1, 2, 3, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(i);
        EXPECT_EQ('\0', s.GetAt(i));
        EXPECT_EQ('\0', s[i]);
        s.SetAt(i, 'z');
        EXPECT_STREQ("ab", s);
    }
    s.Empty();
    EXPECT_EQ('\0', s.GetAt(0));
}

TEST(MfcCStringBasic, BufferIsWritableAndReleaseEndsTheString)
{
    CString s("abc");
    char* p = s.GetBuffer(10);
    std::strcpy(p, "0123456789"); // 10 bytes and the terminator fit
    s.ReleaseBuffer();
    EXPECT_STREQ("0123456789", s);
    // Asking for 0 bytes must not shrink the buffer, so the ten characters stay and the zero
    // written at index 3 becomes the new end.
    p = s.GetBuffer(0);
    p[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(3, s.GetLength());
    s.GetBuffer(8);
    // An explicit length cuts the text there without looking for a terminator.
    s.ReleaseBuffer(2);
    EXPECT_STREQ("01", s);
    // The text is "01", but the buffer holds 4, so a release length of 1000 ends at 4 and not at
    // 2.
    s.GetBuffer(4);
    s.ReleaseBuffer(1000); // clamped to the buffer
    EXPECT_EQ(4, s.GetLength());
    char* q = s.GetBufferSetLength(1);
    q[0] = 'z';
    // The caller wrote one byte and no terminator, so the measured length is right only if the
    // buffer was already terminated after that byte.
    s.ReleaseBuffer();
    EXPECT_STREQ("z", s);
}

TEST(MfcCStringBasic, FormatHasNoLengthLimit)
{
    const std::string big(100000, 'x');
    CString s;
    s.Format("[%s]-%d-%.2f", big.c_str(), 42, 1.5);
    // The brackets add 2 bytes and "-42-1.50" adds 8.
    EXPECT_EQ(static_cast<int>(big.size()) + 2 + 8, s.GetLength());
    EXPECT_EQ('[', s[0]);
    EXPECT_STREQ("]-42-1.50", s.Right(9));
    s.AppendFormat("%s%05d", "\xB1\xED", 7);
    EXPECT_STREQ(
        "\xB1\xED"
        "00007",
        s.Right(7));
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(MfcCStringBasic, FormatMayUseItsOwnTextAsAnArgument)
{
    CString s("ab");
    // Both arguments point into the string being replaced, so the output must be built before the
    // old text is released.
    s.Format("%s-%s", static_cast<LPCTSTR>(s), static_cast<LPCTSTR>(s));
    EXPECT_STREQ("ab-ab", s);
    CString big(std::string(1000, 'q').c_str());
    big.Format("<%s>", static_cast<LPCTSTR>(big));
    EXPECT_EQ(1002, big.GetLength());
    // The 1002 bytes are appended to themselves, giving 2004, although growing the string may move
    // the argument.
    big.AppendFormat("%s", static_cast<LPCTSTR>(big));
    EXPECT_EQ(2004, big.GetLength());
}

TEST(MfcCStringBasic, ConcatenationWithStringsAndCharacters)
{
    CString s("a");
    s += "b";
    s += 'c';
    s += CString("d");
    // Appending null text adds nothing.
    s += static_cast<const char*>(nullptr);
    EXPECT_STREQ("abcd", s);
    EXPECT_STREQ("abcde", s + "e");
    EXPECT_STREQ("zabcd", "z" + s);
    EXPECT_STREQ("abcd!", s + '!');
    EXPECT_STREQ("!abcd", '!' + s);
    EXPECT_STREQ("abcdabcd", s + s);
    s += s; // appending to itself
    EXPECT_STREQ("abcdabcd", s);
    // The source is the second half of the string's own "abcdabcd", so the assignment must cope
    // with overlapping or released storage.
    s = s.GetString() + 4; // assigning from its own bytes
    EXPECT_STREQ("abcd", s);
    s = 'q';
    EXPECT_STREQ("q", s);
}

TEST(MfcCStringBasic, ComparisonsAreByteWiseAndCompareNoCaseFoldsLatinOnly)
{
    const CString a("abc");
    EXPECT_TRUE(a == "abc");
    EXPECT_TRUE("abc" == a);
    EXPECT_TRUE(a == CString("abc"));
    EXPECT_TRUE(a != "abd");
    EXPECT_TRUE(a < "abd");
    EXPECT_TRUE("abd" > a);
    EXPECT_TRUE(a <= "abc");
    EXPECT_TRUE(a >= "abc");
    EXPECT_TRUE(CString("ABC") < a);                 // upper case bytes sort first
    EXPECT_TRUE(CString("z") < CString("\xB1\xED")); // bytes are unsigned
    EXPECT_EQ(0, a.Compare("abc"));
    // Compare returns exactly -1, 0 or 1 here, so no sign helper is needed.
    EXPECT_EQ(-1, a.Compare("abd"));
    EXPECT_EQ(1, a.Compare(""));
    // Null compares like the empty string, so any text is greater.
    EXPECT_EQ(1, a.Compare(nullptr));
    EXPECT_EQ(0, CString("Layer-\xB1\xED").CompareNoCase("LAYER-\xB1\xED"));
    // The trail bytes are 'A' and 'a' in value but belong to different characters, so they must
    // not fold together.
    EXPECT_NE(0, CString("\x81\x41").CompareNoCase("\x81\x61"));
    EXPECT_EQ(-1, CString("\x81\x41").CompareNoCase("\x81\x61"));
}

TEST(MfcCStringBasic, PrintsAsUtf8ForTestMessages)
{
    // The pair B1 ED is printed as the three UTF-8 bytes E8 A1 A8, between quotes, which keeps
    // failure messages readable.
    EXPECT_EQ(
        "\"\xE8\xA1\xA8"
        "a\"",
        testing::PrintToString(CString("\xB1\xED"
                                       "a")));
}

} // namespace
