/*
 * Checks the replacement rows that GetReplaceKeyConfigAt appends to a caller's array for a border
 * name, a kind and a time. The tests fix the time through LocalNoon and flatten the array with
 * RowsOf, so that a whole result compares as one list of key and value pairs. Only the last test
 * goes through GetReplaceKeyConfig, which reads the clock itself, and so compares with readings
 * taken around the call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "keywords/replace_key_config.h"
#include "platform/mfc/ole_date_time.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;
using Cfgs = CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>;

Rows RowsOf(const Cfgs& cfgs) {
  Rows out;
  for (const CReplaceKeyWordCfg& c : cfgs) out.emplace_back(c.m_keyWord.str(), c.m_value.str());
  return out;
}

// Local noon of a day, so the day does not depend on the time zone the tests run in.
__time64_t LocalNoon(int year, int month, int day) {
  struct tm t = {};
  t.tm_year = year - 1900;
  // struct tm counts months from 0 and years from 1900, so 5 March 2024 goes in as year 124, month
  // 2, day 5.
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  // A negative value lets the runtime work out whether daylight time applies on that date.
  t.tm_isdst = -1;
  return _mktime64(&t);
}

TEST(ReplaceKeyConfig, KindsAppendTheirRowsInOrder) {
  const __time64_t fifthOfMarch = LocalNoon(2024, 3, 5);
  const struct {
    long kind;
    Rows added;
  } cases[] = {
      {0, {{"[YEAR]", "2024"}, {"[MONTH]", "3"}, {"[DAY]", "5"}, {"[TZBORDER]", "图幅一"}}},
      {1, {{"[YEAR]", "2024"}, {"[MONTH]", "3"}, {"[DAY]", "5"}}},
      {2, {{"[TZBORDER]", "图幅一"}}},
      {3, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Cfgs cfgs;
    CReplaceKeyWordCfg a("[A]", "1"), b("[B]", "2");
    cfgs.Add(a);
    cfgs.Add(b);
    GetReplaceKeyConfigAt(cfgs, "图幅一", c.kind, fifthOfMarch);
    // The two rows put in beforehand have to stay in front, which shows that the call appends and
    // does not clear or reorder. Kinds 3 and -1 add nothing, so there these two are the whole
    // result.
    Rows expected = {{"[A]", "1"}, {"[B]", "2"}};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(RowsOf(cfgs), expected);
  }
}

TEST(ReplaceKeyConfig, DateRowsOfOtherDays) {
  const struct {
    int y, m, d;
    const char *year, *month, *day;
  } cases[] = {
      {2023, 12, 31, "2023", "12", "31"}, {2000, 1, 1, "2000", "1", "1"}, {2024, 2, 29, "2024", "2", "29"}};
  for (const auto& c : cases) {
    Cfgs cfgs;
    GetReplaceKeyConfigAt(cfgs, "", 1, LocalNoon(c.y, c.m, c.d));
    EXPECT_EQ(RowsOf(cfgs), (Rows{{"[YEAR]", c.year}, {"[MONTH]", c.month}, {"[DAY]", c.day}}));
  }
}

TEST(ReplaceKeyConfig, TimeThatCannotBeConvertedGivesMinusOne) {
  // Beyond the years an OLE date holds (and beyond what the calendar conversion takes).
  for (__time64_t t : {static_cast<__time64_t>(400000000000LL), static_cast<__time64_t>(INT64_MAX)}) {
    Cfgs cfgs;
    GetReplaceKeyConfigAt(cfgs, "B", 0, t);
    EXPECT_EQ(RowsOf(cfgs), (Rows{{"[YEAR]", "-1"}, {"[MONTH]", "-1"}, {"[DAY]", "-1"}, {"[TZBORDER]", "B"}}));
  }
}

TEST(ReplaceKeyConfig, TodayFromTheClock) {
  Cfgs cfgs;
  CString border("B7");
  const COleDateTime before = COleDateTime::GetCurrentTime();
  GetReplaceKeyConfig(cfgs, border, 0);
  const COleDateTime after = COleDateTime::GetCurrentTime();
  // Stops the test before it indexes rows 0 to 3 of a shorter array.
  ASSERT_EQ(cfgs.GetSize(), 4);
  CString today;
  // The call read the clock between the two readings here.
  bool matches = false;
  for (const COleDateTime& t : {before, after}) {
    today.Format("%d-%d-%d", t.GetYear(), t.GetMonth(), t.GetDay());
    // Both sides are unpadded, as in "2024-3-5". Should midnight pass during the call, one of the
    // two readings still has the right day.
    matches = matches || today == cfgs[0].m_value + "-" + cfgs[1].m_value + "-" + cfgs[2].m_value;
  }
  EXPECT_TRUE(matches);
  EXPECT_EQ(cfgs[3].m_value, "B7");
}

}  // namespace
