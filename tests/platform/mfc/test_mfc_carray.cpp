// CArray and CStringArray: growth, insertion, removal, copying and index checks.
#include <gtest/gtest.h>

#include "platform/mfc/carray.h"
#include "platform/mfc/cstring_array.h"

namespace {

// Runs the array template with plain ints and, through the string array, with elements that own
// memory. The int tests cover sizes, growth and clamped edits, while the string tests cover copies
// and arguments that refer into the array itself. Writes and removals outside the range are
// expected to do nothing, but reads outside it must end the program with a message.
typedef CArray<int, int> IntArray;

std::vector<int> items(const IntArray& a)
{
    // GetData and GetSize together describe the whole content, so this also checks that the
    // elements are contiguous.
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

TEST(MfcCArray, AddReturnsTheIndexAndSizesFollow)
{
    IntArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(-1, a.GetUpperBound());
    EXPECT_EQ(0, a.Add(10));
    EXPECT_EQ(1, a.Add(20));
    EXPECT_EQ(2, a.GetSize());
    EXPECT_EQ(2, a.GetCount());
    EXPECT_EQ(1, a.GetUpperBound());
    a[0] = 11;
    a.ElementAt(1) += 1;
    EXPECT_EQ((std::vector<int>{11, 21}), items(a));
    a.SetAt(1, 5);
    a.SetAt(2, 99); // outside: nothing changes
    a.SetAt(-1, 99);
    EXPECT_EQ((std::vector<int>{11, 5}), items(a));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(MfcCArray, SetSizeAndSetAtGrowFillWithDefaults)
{
    IntArray a;
    a.SetSize(3);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), items(a));
    // Writing index 5 of a three-element array grows it to 6, and the skipped indexes 3 and 4 hold
    // zero.
    a.SetAtGrow(5, 7);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 7}), items(a));
    a.SetAtGrow(-1, 1);
    EXPECT_EQ(6, a.GetSize());
    a.SetSize(2);
    EXPECT_EQ(2, a.GetSize());
    // A negative size empties the array.
    a.SetSize(-4);
    EXPECT_EQ(0, a.GetSize());
}

TEST(MfcCArray, InsertAndRemoveWithClampedRanges)
{
    IntArray a;
    for (int v : {1, 2, 3})
        a.Add(v);
    // The third argument is a repeat count, so two copies of 9 go in before the 2.
    a.InsertAt(1, 9, 2);
    EXPECT_EQ((std::vector<int>{1, 9, 9, 2, 3}), items(a));
    // Index 7 is past the length of 5, so 5 and 6 are filled with zero and the new length is 8.
    a.InsertAt(7, 4); // past the end: grows first
    EXPECT_EQ((std::vector<int>{1, 9, 9, 2, 3, 0, 0, 4}), items(a));
    // A negative index or a zero count inserts nothing, so the length stays 8.
    a.InsertAt(-1, 5);
    a.InsertAt(0, 5, 0);
    EXPECT_EQ(8, a.GetSize());
    // Only three elements remain from index 5, so a count of 100 removes those three.
    a.RemoveAt(5, 100); // count clamped to what is there
    EXPECT_EQ((std::vector<int>{1, 9, 9, 2, 3}), items(a));
    a.RemoveAt(1, 2);
    a.RemoveAt(10);
    a.RemoveAt(-1);
    a.RemoveAt(0, 0);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), items(a));
    IntArray b;
    b.Add(7);
    b.Add(8);
    a.InsertAt(1, &b);
    EXPECT_EQ((std::vector<int>{1, 7, 8, 2, 3}), items(a));
    // Source and target are the same array, so the five elements must be read before the shift
    // overwrites them.
    a.InsertAt(0, &a); // itself
    EXPECT_EQ((std::vector<int>{1, 7, 8, 2, 3, 1, 7, 8, 2, 3}), items(a));
}

TEST(MfcCArray, CopiesAreIndependentAndAppendMayUseItself)
{
    CStringArray a;
    a.Add("one");
    a.Add(CString("\xB1\xED"));
    CStringArray b(a);
    b[0] = "changed";
    EXPECT_STREQ("one", a[0]);
    CStringArray c;
    c = a;
    c.Add("three");
    EXPECT_EQ(2, a.GetSize());
    EXPECT_EQ(3, c.GetSize());
    CStringArray d;
    d.Copy(c);
    // Copying an array onto itself must not clear it first.
    d.Copy(d);
    EXPECT_EQ(3, d.GetSize());
    // Append returns the index of the first added element, which is the old length: 3 here, and 5
    // for the append of the array to itself.
    EXPECT_EQ(3, d.Append(a));
    EXPECT_EQ(5, d.GetSize());
    EXPECT_EQ(5, d.Append(d));
    EXPECT_EQ(10, d.GetSize());
    EXPECT_STREQ("\xB1\xED", d[9]);
}

TEST(MfcCArray, AddingAnElementOfTheSameArrayWhileItGrows)
{
    // The argument refers into storage that the growth moves.
    CStringArray a;
    a.Add("first element, long enough to live on the heap");
    for (int i = 0; i < 100; ++i) {
        // Each of the three ways to add gets a reference to an element of this array, so each must
        // keep the value valid while storage moves or elements shift.
        a.Add(a[0]);
        a.SetAtGrow(a.GetSize(), a[0]);
        a.InsertAt(0, a[a.GetUpperBound()]);
    }
    // One first element plus 100 rounds of three additions makes 301.
    EXPECT_EQ(301, a.GetSize());
    for (const CString& s : a)
        EXPECT_STREQ("first element, long enough to live on the heap", s);
}

TEST(MfcCArrayDeathTest, ReadingOutsideEndsTheProgram)
{
    IntArray a;
    a.Add(1);
    EXPECT_DEATH((void)a[1], "CArray: index 1 outside");
    EXPECT_DEATH((void)a.GetAt(-1), "CArray: index -1 outside");
    // The const reference selects the const overload, which must check its index too.
    const IntArray& c = a;
    EXPECT_DEATH((void)c.ElementAt(5), "outside");
}

} // namespace
