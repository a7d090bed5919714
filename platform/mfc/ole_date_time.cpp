/*
 * Converts between calendar fields and OLE dates by way of a day count from 1970-01-01.
 * SetDateTime checks the fields and stores day and time as one double; fields() reverses this, and
 * the getters and Format each call it afresh, so nothing is cached. An invalid status or a number
 * out of range stops fields(), which is how the getters come to return the error value and Format
 * an empty string.
 */
#include "platform/mfc/ole_date_time.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian), and back.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years run from March here, so January and February count with the year before and a leap day
    // falls at the year's end.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0, and (153 * month + 2) / 5 gives the days before it: 0 for March, 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years; 719468 is the days from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 cannot run into the next year
    // on the last day of a leap cycle.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && isLeap(y)) ? 29 : days[m - 1];
}

// 1899-12-30 counted from 1970-01-01.
const long long kOleEpochDays = -25569;

// Smallest and largest OLE dates: 0100-01-01 00:00 and 9999-12-31 23:59:59.
const double kMinDate = -657434.0;
// The fraction lies just above 86399/86400, so 23:59:59 is accepted and still rounds to second
// 86399, not into year 10000.
const double kMaxDate = 2958465.99999;

// Builds the OLE date of a day number (from 1899-12-30) and seconds into the day.
double oleDate(long long day, long long secondsOfDay)
{
    const double frac = static_cast<double>(secondsOfDay) / 86400.0;
    // Before the epoch the time is subtracted: day -1 with 21600 seconds gives -1.25, which is
    // 06:00 on that day.
    return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}

} // namespace

COleDateTime::COleDateTime(__time64_t t)
{
    struct tm lt;
    if (_localtime64_s(&lt, &t) != 0) {
        m_dt = 0.0;
        m_status = invalid;
        return;
    }
    SetDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(DATE dt) : m_dt(dt)
{
    m_status = (std::isfinite(dt) && dt >= kMinDate && dt <= kMaxDate) ? valid : invalid;
}

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(_time64(nullptr)); }

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The month is checked before daysInMonth uses it as an array index, so the order of these
    // tests matters.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1
        || day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    // Subtracting the negative epoch moves the count to 1899-12-30: 1970-01-01 is day 0 and
    // becomes 25569.
    const long long dayNo =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))
        - kOleEpochDays;
    m_dt = oleDate(dayNo, hour * 3600LL + minute * 60LL + second);
    m_status = valid;
    return 0;
}

bool COleDateTime::fields(Fields& f) const
{
    if (m_status != valid || !std::isfinite(m_dt) || m_dt < kMinDate || m_dt > kMaxDate)
        return false;
    // Whole part is the day; the fraction counts forwards in either sign.
    const double whole = std::trunc(m_dt);
    long long day = static_cast<long long>(whole);
    // Rounds to the nearest second, because most times have no exact binary fraction and
    // truncating could show a second too few.
    long long secs = std::llround(std::fabs(m_dt - whole) * 86400.0);
    if (secs >= 86400) { // rounded up into the next day
        secs -= 86400;
        day += 1;
    }
    civilFromDays(day + kOleEpochDays, f.year, f.month, f.day);
    f.hour = static_cast<int>(secs / 3600);
    f.minute = static_cast<int>(secs / 60 % 60);
    f.second = static_cast<int>(secs % 60);
    const long long unixDay = day + kOleEpochDays; // 1970-01-01 was a Thursday
    // The remainder is negative before 1970, so 7 is added first. Day 0 gives (0 + 7 + 4) % 7 + 1
    // = 5, Thursday.
    f.dayOfWeek = static_cast<int>(((unixDay % 7) + 7 + 4) % 7) + 1;
    f.dayOfYear = static_cast<int>(unixDay - daysFromCivil(f.year, 1, 1)) + 1;
    return true;
}

// Puts values on an even time line for operator<. As plain numbers -1.75 (18:00) sorts before
// -1.25 (06:00); in seconds they become -21600 and -64800, the right order.
double COleDateTime::serialSeconds() const
{
    const double whole = std::trunc(m_dt);
    return whole * 86400.0 + std::fabs(m_dt - whole) * 86400.0;
}

int COleDateTime::GetYear() const
{
    Fields f;
    return fields(f) ? f.year : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetMonth() const
{
    Fields f;
    return fields(f) ? f.month : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDay() const
{
    Fields f;
    return fields(f) ? f.day : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetHour() const
{
    Fields f;
    return fields(f) ? f.hour : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetMinute() const
{
    Fields f;
    return fields(f) ? f.minute : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetSecond() const
{
    Fields f;
    return fields(f) ? f.second : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfWeek() const
{
    Fields f;
    return fields(f) ? f.dayOfWeek : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfYear() const
{
    Fields f;
    return fields(f) ? f.dayOfYear : AFX_OLE_DATETIME_ERROR;
}

CString COleDateTime::Format(const char* format) const
{
    Fields f;
    if (!format || !fields(f))
        return CString();
    struct tm t;
    std::memset(&t, 0, sizeof t);
    t.tm_year = f.year - 1900;
    t.tm_mon = f.month - 1;
    t.tm_mday = f.day;
    t.tm_hour = f.hour;
    t.tm_min = f.minute;
    t.tm_sec = f.second;
    // Fields count weekdays and year days from 1, struct tm from 0.
    t.tm_wday = f.dayOfWeek - 1;
    t.tm_yday = f.dayOfYear - 1;
    t.tm_isdst = -1;
    // strftime gives 0 both for an empty result and for a full buffer: grow a few times.
    for (std::size_t size = 128; size <= 128 * 1024; size *= 4) {
        CString out;
        char* buf = out.GetBuffer(static_cast<int>(size));
        const std::size_t n = std::strftime(buf, size, format, &t);
        // An empty format is accepted at the first size. Another format that expands to nothing
        // tries all the sizes and ends in the empty string below.
        if (n > 0 || *format == '\0') {
            out.ReleaseBuffer(static_cast<int>(n));
            return out;
        }
    }
    return CString();
}
