// AcArray: logical and physical lengths, growth, editing, searching and copying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/ac_array.h"

namespace {

// Exercises a growable array whose logical length counts elements and whose physical length counts
// allocated slots. This helper copies the elements into a vector so that a test can compare the
// whole content at once. The tests go from growth and storage through editing, searching and
// copying to reads outside the array, which must end the program. Edits at a bad index are
// expected to be ignored, so only reads are fatal.
std::vector<int> items(const AcArray<int>& a) { return std::vector<int>(a.begin(), a.end()); }

TEST(MfcAcArray, PhysicalLengthGrowsByTheGrowLength)
{
    // The arguments are the initial physical length and the grow length. Nothing is allocated at
    // first, and the first append adds a full step of 4 slots.
    AcArray<int> a(0, 4);
    EXPECT_EQ(0, a.physicalLength());
    EXPECT_EQ(4, a.growLength());
    EXPECT_EQ(0, a.append(1));
    EXPECT_EQ(4, a.physicalLength());
    for (int i = 2; i <= 4; ++i)
        a.append(i);
    EXPECT_EQ(4, a.physicalLength());
    // The fifth element finds all 4 slots used, so the physical length goes from 4 to 4 + 4 = 8.
    EXPECT_EQ(4, a.append(5));
    EXPECT_EQ(8, a.physicalLength());
    EXPECT_EQ(5, a.length());
    EXPECT_EQ(5, a.logicalLength());

    // A preset physical length reserves slots but adds no elements, and the grow length falls back
    // to 8.
    AcArray<int> preset(10);
    EXPECT_EQ(10, preset.physicalLength());
    EXPECT_EQ(8, preset.growLength());
    EXPECT_TRUE(preset.isEmpty());
    preset.setGrowLength(0); // kept at least one
    EXPECT_EQ(1, preset.growLength());
}

TEST(MfcAcArray, AppendsWithinThePhysicalLengthKeepTheStorage)
{
    AcArray<int> a(100);
    a.append(0);
    const int* storage = a.asArrayPtr();
    for (int i = 1; i < 100; ++i)
        a.append(i);
    // An unchanged address shows that 100 appends into 100 reserved slots never moved the
    // elements.
    EXPECT_EQ(storage, a.asArrayPtr());
    EXPECT_EQ(100, a.physicalLength());
}

TEST(MfcAcArray, LongAppendRunsKeepPhysicalAheadOfLogical)
{
    AcArray<int> a(0, 2);
    for (int i = 0; i < 5000; ++i) {
        a.append(i);
        // ASSERT stops at the first bad append instead of reporting thousands of failures.
        ASSERT_GE(a.physicalLength(), a.length());
    }
    EXPECT_EQ(4999, a.last());
    EXPECT_EQ(0, a.first());
}

TEST(MfcAcArray, LogicalAndPhysicalLengthsCanBeSet)
{
    AcArray<int> a;
    a.setLogicalLength(3);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), items(a));
    EXPECT_GE(a.physicalLength(), 3);
    // With three elements, indexes 3 and -1 are outside. They change nothing, and the calls can
    // still be chained.
    a.setAt(1, 5).setAt(2, 6).setAt(3, 9).setAt(-1, 9);
    EXPECT_EQ((std::vector<int>{0, 5, 6}), items(a));
    a.setPhysicalLength(2); // below the logical length: drops elements
    EXPECT_EQ((std::vector<int>{0, 5}), items(a));
    EXPECT_EQ(2, a.physicalLength());
    // A negative length counts as zero.
    a.setLogicalLength(-3);
    EXPECT_TRUE(a.isEmpty());
}

TEST(MfcAcArray, InsertAndRemoveIgnoreInvalidIndexes)
{
    AcArray<int> a;
    // The steps give {2}, then {1, 2}, then {1, 2, 3}. The last index equals the length of 2,
    // which is still a valid place to insert.
    a.insertAt(0, 2).insertAt(0, 1).insertAt(2, 3); // index == length appends
    a.insertAt(5, 9).insertAt(-1, 9);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), items(a));
    // The first removal leaves {1, 3}, so index 3 is outside by the time it is used.
    a.removeAt(1).removeAt(3).removeAt(-1);
    EXPECT_EQ((std::vector<int>{1, 3}), items(a));
    a.removeFirst();
    a.removeLast();
    a.removeLast(); // empty: nothing happens
    a.removeFirst();
    EXPECT_TRUE(a.isEmpty());
    a.append(4);
    a.removeAll();
    EXPECT_EQ(0, a.length());
}

TEST(MfcAcArray, FindAndContainsFromAStart)
{
    AcArray<int> a;
    for (int v : {5, 7, 5, 9})
        a.append(v);
    // The marker value shows whether a failed search writes to the output index.
    int index = -99;
    EXPECT_TRUE(a.find(5, index));
    EXPECT_EQ(0, index);
    // The start index is inclusive: from 1 the match at 0 is passed over and the one at 2 is
    // found.
    EXPECT_TRUE(a.find(5, index, 1));
    EXPECT_EQ(2, index);
    index = -99;
    EXPECT_FALSE(a.find(5, index, 3));
    EXPECT_EQ(-99, index); // untouched when not found
    EXPECT_EQ(3, a.find(9));
    EXPECT_EQ(-1, a.find(8));
    EXPECT_TRUE(a.contains(7));
    EXPECT_FALSE(a.contains(7, 2));
    // A negative start searches from the beginning, and a start past the end finds nothing.
    EXPECT_TRUE(a.contains(5, -4));
    EXPECT_FALSE(a.contains(5, 100));
    a.reverse();
    EXPECT_EQ((std::vector<int>{9, 5, 7, 5}), items(a));
}

TEST(MfcAcArray, CopiesAreIndependentAndCompareByElements)
{
    AcArray<std::string> a(0, 3);
    a.append("a");
    a.append("b");
    AcArray<std::string> b(a);
    EXPECT_TRUE(a == b);
    // Copy construction takes over the physical and grow lengths. After assignment the test only
    // asks that the elements fit.
    EXPECT_EQ(a.physicalLength(), b.physicalLength());
    EXPECT_EQ(3, b.growLength());
    b[0] = "changed";
    EXPECT_EQ("a", a[0]);
    EXPECT_TRUE(a != b);
    AcArray<std::string> c;
    c = a;
    EXPECT_TRUE(c == a);
    EXPECT_GE(c.physicalLength(), c.length());
    c = c;
    EXPECT_EQ(2, c.length());
    // The source is the array being extended, so its length of 2 has to be fixed before elements
    // are added, and the elements must stay readable through the growth.
    c.append(c);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "a", "b"}),
              std::vector<std::string>(c.begin(), c.end()));
}

TEST(MfcAcArray, AppendingAnElementOfTheSameArrayAtFullLength)
{
    // Grow length 1: nearly every append and insert finds the array full.
    AcArray<std::string> a(1, 1);
    a.append("an element long enough to live on the heap");
    for (int i = 0; i < 50; ++i) {
        // last() may refer into the array's own storage. Growth would move or free that element,
        // and an insertion at 0 shifts it, so the value must be secured first.
        a.append(a.last());
        a.insertAt(0, a.last());
    }
    // One first element plus 50 rounds of two additions makes 101.
    EXPECT_EQ(101, a.length());
    for (const std::string& s : a)
        EXPECT_EQ("an element long enough to live on the heap", s);
}

TEST(MfcAcArrayDeathTest, ReadingOutsideEndsTheProgram)
{
    AcArray<int> a;
    EXPECT_DEATH((void)a.first(), "AcArray: index 0 outside");
    // On an empty array the last index is 0 - 1 = -1, which is the number the message reports.
    EXPECT_DEATH((void)a.last(), "AcArray: index -1 outside");
    a.append(1);
    EXPECT_DEATH((void)a.at(1), "AcArray: index 1 outside");
    EXPECT_DEATH((void)a[-1], "outside");
}

} // namespace
