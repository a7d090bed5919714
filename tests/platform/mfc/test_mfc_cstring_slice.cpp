// Left, Mid, Right, Insert and Delete clamp every index and count into the string.
#include <gtest/gtest.h>

#include <climits>

#include "platform/mfc/cstring.h"

namespace {

// Tests cutting, inserting and deleting with indexes and counts far outside the string, up to the
// limits of int. Each is clamped to what exists, so no call fails. The cutting calls work on a
// const string and return new text, while Insert and Delete change the string and return its new
// length.
TEST(MfcCStringSlice, LeftAndRightClamp)
{
    const CString s("abcde");
    struct Case {
        int n;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {INT_MIN, "", ""},
        {-1, "", ""},
        {0, "", ""},
        {2, "ab", "de"},
        {5, "abcde", "abcde"},
        {6, "abcde", "abcde"},
        {INT_MAX, "abcde", "abcde"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        EXPECT_STREQ(k.left, s.Left(k.n));
        EXPECT_STREQ(k.right, s.Right(k.n));
    }
    EXPECT_STREQ("", CString().Left(3));
    EXPECT_STREQ("", CString().Right(3));
}

TEST(MfcCStringSlice, MidClampsStartAndCount)
{
    const CString s("abcde");
    struct Case {
        int first;
        int count; // -2: the one-argument form
        const char* expected;
    };
    // A negative start becomes 0 and the count is kept, so (-2, 3) gives "abc" and not "a". Pairs
    // such as (4, INT_MAX) would overflow if start and count were simply added.
    const Case cases[] = {
        {0, -2, "abcde"},  {2, -2, "cde"},         {5, -2, ""},
        {6, -2, ""},       {-3, -2, "abcde"},      {INT_MIN, -2, "abcde"},
        {INT_MAX, -2, ""}, {1, 2, "bc"},           {1, 0, ""},
        {1, -1, ""},       {3, 10, "de"},          {-2, 3, "abc"},
        {4, INT_MAX, "e"}, {INT_MAX, INT_MAX, ""}, {INT_MIN, INT_MAX, "abcde"},
        {5, 1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.first << "," << k.count);
        EXPECT_STREQ(k.expected, k.count == -2 ? s.Mid(k.first) : s.Mid(k.first, k.count));
    }
}

TEST(MfcCStringSlice, InsertAndDeleteClampAndReturnTheNewLength)
{
    CString s("abc");
    EXPECT_EQ(4, s.Insert(-5, 'x'));
    EXPECT_STREQ("xabc", s);
    EXPECT_EQ(6, s.Insert(INT_MAX, "yz"));
    EXPECT_STREQ("xabcyz", s);
    // The pointer skips the lead byte, so only 0xED is inserted.
    EXPECT_EQ(7, s.Insert(1, "\xB1\xED" + 1));               // any bytes
    // The text is now x, ED, a, b, c, y, z. Its own tail from offset 4 is "cyz", which must be
    // read before the insertion at 2 shifts it.
    EXPECT_EQ(10, s.Insert(2, static_cast<LPCTSTR>(s) + 4)); // own bytes
    EXPECT_STREQ(
        "x\xED"
        "cyzabcyz",
        s);
    EXPECT_EQ(10, s.Insert(0, static_cast<const char*>(nullptr)));
    EXPECT_EQ(8, s.Delete(0, 2));
    EXPECT_STREQ("cyzabcyz", s);
    // A zero or negative count, or an index past the end, deletes nothing and returns the current
    // length.
    EXPECT_EQ(8, s.Delete(-1, 0));
    EXPECT_EQ(8, s.Delete(100, 3));
    EXPECT_EQ(8, s.Delete(2, -4));
    // Only five bytes follow index 3, so the huge count removes those and leaves 3.
    EXPECT_EQ(3, s.Delete(3, INT_MAX));
    EXPECT_STREQ("cyz", s);
    // Without a count one byte is deleted, here the 'c' at index 0.
    EXPECT_EQ(2, s.Delete(INT_MIN + 1)); // clamped to index 0
    EXPECT_STREQ("yz", s);
}

} // namespace
