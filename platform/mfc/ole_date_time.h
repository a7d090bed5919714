#pragma once
// COleDateTime: a point in time as an OLE date, the days since 1899-12-30 00:00 with the time
// of day as the fraction (before that day the whole part is negative and the fraction still
// counts forwards: -1.25 is 1899-12-29 06:00). Years 100 to 9999 are representable; anything
// else makes the value invalid and its getters return AFX_OLE_DATETIME_ERROR.
#include "platform/mfc/cstring.h"
#include "platform/mfc/win_types.h"

#define AFX_OLE_DATETIME_ERROR (-1)

typedef double DATE;

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;   // 1899-12-30 00:00, valid
    COleDateTime(__time64_t t); // local time of t
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(DATE dt);

    static COleDateTime GetCurrentTime();

    // Returns 0 on success; on a field out of range the value becomes invalid and 1 is returned.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January

    // strftime formatting; empty for an invalid value.
    CString Format(const char* format) const;

    bool operator==(const COleDateTime& o) const
    {
        return m_status == o.m_status && m_dt == o.m_dt;
    }
    bool operator!=(const COleDateTime& o) const { return !(*this == o); }
    bool operator<(const COleDateTime& o) const { return serialSeconds() < o.serialSeconds(); }

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    struct Fields {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    bool fields(Fields& f) const;
    double serialSeconds() const;
};
