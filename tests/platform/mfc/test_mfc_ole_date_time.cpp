// COleDateTime: OLE dates of known times, local time of a 64-bit time, invalid values.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/mfc/ole_date_time.h"

namespace {

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. tzset must follow each change so that the C library's conversions take up the new
    // zone.
    explicit ScopedTimeZone(const char* tz)
    {
        const char* old = std::getenv("TZ");
        // Kept apart from the text so that an unset TZ is removed again afterwards, not set to an
        // empty string.
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

struct Fields {
    int y, mo, d, h, mi, s;
};

// The status is checked first because the getters of an invalid date return an error code in place
// of a field.
void expectFields(const COleDateTime& t, const Fields& f)
{
    EXPECT_EQ(COleDateTime::valid, t.GetStatus());
    EXPECT_EQ(f.y, t.GetYear());
    EXPECT_EQ(f.mo, t.GetMonth());
    EXPECT_EQ(f.d, t.GetDay());
    EXPECT_EQ(f.h, t.GetHour());
    EXPECT_EQ(f.mi, t.GetMinute());
    EXPECT_EQ(f.s, t.GetSecond());
}

TEST(MfcOleDateTime, KnownDatesHaveTheirOleValues)
{
    struct Case {
        Fields f;
        double dt;
    };
    // The whole part counts days from 1899-12-30 and the fraction is the time of day, so 18:00
    // gives 0.75. Before the epoch the sign applies to the day only: -1.25 is day -1, 1899-12-29,
    // plus a quarter day, 06:00. The rows for the years 100 and 9999 are the first and last days
    // accepted.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},       {{1899, 12, 31, 12, 0, 0}, 1.5},
        {{1899, 12, 29, 6, 0, 0}, -1.25}, // before the epoch the fraction counts forwards
        {{1900, 1, 1, 0, 0, 0}, 2.0},         {{2000, 1, 1, 0, 0, 0}, 36526.0},
        {{2024, 2, 29, 18, 0, 0}, 45351.75},  {{100, 1, 1, 0, 0, 0}, -657434.0},
        {{9999, 12, 31, 0, 0, 0}, 2958465.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dt);
        const COleDateTime t(k.f.y, k.f.mo, k.f.d, k.f.h, k.f.mi, k.f.s);
        EXPECT_DOUBLE_EQ(k.dt, t.m_dt);
        expectFields(t, k.f);
        expectFields(COleDateTime(k.dt), k.f); // and back from the OLE value
    }
}

TEST(MfcOleDateTime, SecondsSurviveTheFraction)
{
    // 23:59:59 is 86399/86400 of a day, which a double holds only approximately. Truncating could
    // give second 58 and careless rounding could carry into the next day, so the getters must
    // round to whole seconds.
    const COleDateTime t(2023, 12, 31, 23, 59, 59);
    expectFields(t, {2023, 12, 31, 23, 59, 59});
    EXPECT_EQ(1, t.GetDayOfWeek()); // a Sunday
    EXPECT_EQ(365, t.GetDayOfYear());
    EXPECT_EQ(7, COleDateTime(2000, 1, 1, 0, 0, 0).GetDayOfWeek()); // a Saturday
    // 31 days of January plus 29 of February.
    EXPECT_EQ(60, COleDateTime(2024, 2, 29, 0, 0, 0).GetDayOfYear());
}

TEST(MfcOleDateTime, LocalTimeOfA64BitTime)
{
    {
        // Each zone lives in its own block, so its destructor puts TZ back before the next one is
        // set.
        ScopedTimeZone utc("UTC0");
        const COleDateTime t(static_cast<__time64_t>(946684800)); // 2000-01-01 00:00 UTC
        EXPECT_DOUBLE_EQ(36526.0, t.m_dt);
        expectFields(t, {2000, 1, 1, 0, 0, 0});
    }
    {
        // POSIX zone strings count westwards, so "CST-8" is eight hours ahead of UTC. 3661 seconds
        // are 1 h 1 min 1 s, and midnight UTC plus that reads 09:01:01 local.
        ScopedTimeZone east("CST-8");
        const COleDateTime t(static_cast<__time64_t>(946684800 + 3661));
        expectFields(t, {2000, 1, 1, 9, 1, 1});
        const COleDateTime before(static_cast<__time64_t>(-86400)); // 1969-12-31 08:00 local
        expectFields(before, {1969, 12, 31, 8, 0, 0});
    }
}

TEST(MfcOleDateTime, OutOfRangeValuesAreInvalidAndGettersReportTheError)
{
    // The rows break one limit each: year, month, day, hour, minute, second, 64-bit time, then the
    // OLE value itself, with 3.0e6 above 2958465 and -7.0e5 below -657434.
    const COleDateTime bad[] = {
        COleDateTime(10000, 1, 1, 0, 0, 0),
        COleDateTime(99, 12, 31, 0, 0, 0),
        COleDateTime(1900, 2, 29, 0, 0, 0), // 1900 was no leap year
        COleDateTime(2023, 13, 1, 0, 0, 0),
        COleDateTime(2023, 4, 31, 0, 0, 0),
        COleDateTime(2023, 1, 0, 0, 0, 0),
        COleDateTime(2023, 1, 1, 24, 0, 0),
        COleDateTime(2023, 1, 1, 0, 60, 0),
        COleDateTime(2023, 1, 1, 0, 0, -1),
        COleDateTime(static_cast<__time64_t>(LLONG_MAX)),
        COleDateTime(static_cast<__time64_t>(400000000000LL)), // past the year 9999
        COleDateTime(3.0e6),
        COleDateTime(-7.0e5),
    };
    for (const COleDateTime& t : bad) {
        SCOPED_TRACE(t.m_dt);
        EXPECT_EQ(COleDateTime::invalid, t.GetStatus());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, t.GetYear());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, t.GetMonth());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, t.GetDay());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, t.GetHour());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, t.GetMinute());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, t.GetSecond());
        EXPECT_TRUE(t.Format("%Y").IsEmpty());
    }
    COleDateTime t;
    // The setters return the resulting status, 1 for invalid and 0 for valid. A refused date does
    // not spoil the object: the next good SetDate makes it valid again.
    EXPECT_EQ(1, t.SetDateTime(2023, 2, 30, 0, 0, 0));
    EXPECT_EQ(0, t.SetDate(2023, 2, 28));
    EXPECT_EQ(COleDateTime::valid, t.GetStatus());
}

TEST(MfcOleDateTime, CurrentTimeMatchesTheClock)
{
    // The clock is read before and after, so the year may change between the calls without failing
    // the test.
    const __time64_t before = _time64(nullptr);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const __time64_t after = _time64(nullptr);
    struct tm lo, hi;
    ASSERT_EQ(0, _localtime64_s(&lo, &before));
    ASSERT_EQ(0, _localtime64_s(&hi, &after));
    EXPECT_EQ(COleDateTime::valid, now.GetStatus());
    EXPECT_GE(now.GetYear(), lo.tm_year + 1900);
    EXPECT_LE(now.GetYear(), hi.tm_year + 1900);
    EXPECT_TRUE(COleDateTime(2000, 1, 1, 0, 0, 0) < now);
}

TEST(MfcOleDateTime, FormatUsesStrftimeFields)
{
    const COleDateTime t(2024, 3, 5, 7, 8, 9);
    EXPECT_STREQ("2024-03-05 07:08:09", t.Format("%Y-%m-%d %H:%M:%S"));
    EXPECT_STREQ(
        "2024\xC4\xEA"
        "3",
        t.Format("%Y\xC4\xEA") + CString("3"));
    // strftime returns 0 both for an empty result and for a buffer that is too small. The empty
    // format must therefore end at once, while the 5000 characters below need a buffer that grows
    // or is large enough.
    EXPECT_STREQ("", t.Format(""));
    const std::string longFormat(5000, 'x');
    EXPECT_EQ(5000, t.Format(longFormat.c_str()).GetLength());
}

} // namespace
