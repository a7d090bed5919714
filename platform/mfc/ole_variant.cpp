/*
 * Builds, converts and compares tagged values. vt alone says which store holds the value: the
 * union for scalars, decVal for decimals or bstrVal for text. Numeric conversions go through
 * variantToDouble, which calls a helper for decimals and one for text; ChangeType then narrows the
 * double to the target type or prints it. 64-bit integers take a direct route where a double would
 * lose digits. GBK text is turned into wide characters on the way in and back in textAsGbk.
 */
#include "platform/mfc/ole_variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/mbcs/code_page.h"

namespace {

// A decimal's magnitude as a double, rounded once where the value allows it.
bool decimalToDouble(const DECIMAL& d, double& out)
{
    if (d.scale > 28)
        return false;
    double v;
    // Integers up to 2^53 and powers of ten up to 10^22 are exact as doubles. Lo64 12345 with
    // scale 2 takes this path and gives 123.45.
    if (d.Hi32 == 0 && d.Lo64 <= (1ULL << 53) && d.scale <= 22) {
        // Both operands exact, so one correctly rounded division.
        static const double pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        v = static_cast<double>(d.Lo64) / pow10[d.scale];
    } else {
        const long double mag = static_cast<long double>(d.Hi32) * 18446744073709551616.0L
                                + static_cast<long double>(d.Lo64);
        v = static_cast<double>(mag / std::pow(10.0L, static_cast<long double>(d.scale)));
    }
    out = (d.sign & DECIMAL_NEG) ? -v : v;
    return true;
}

// Text that holds a number, with white space allowed around it; nothing else may follow.
bool textToDouble(const std::wstring& text, double& out)
{
    std::string ascii;
    for (wchar_t c : text) {
        // wchar_t can be signed, hence the test below zero. A character outside ASCII, such as a
        // full-width digit, makes the text non-numeric.
        if (c < 0 || c > 0x7F)
            return false;
        ascii += static_cast<char>(c);
    }
    std::size_t b = 0;
    std::size_t e = ascii.size();
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (b < e && space(ascii[b]))
        ++b;
    while (e > b && space(ascii[e - 1]))
        --e;
    // from_chars accepts a leading minus but not a plus, so the plus is skipped here.
    if (b < e && ascii[b] == '+')
        ++b;
    // Blank text is not a number, unlike an empty variant, which ChangeType takes as 0.
    if (b == e)
        return false;
    double v = 0.0;
    const auto r = std::from_chars(ascii.data() + b, ascii.data() + e, v);
    // The parse must reach the end, so "12abc" fails after the 12. from_chars also reads "inf" and
    // "nan", which isfinite turns away.
    if (r.ec != std::errc() || r.ptr != ascii.data() + e || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

COleVariant::COleVariant(short v, VARTYPE type)
{
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        // Any nonzero input is stored as -1, so two true values compare equal.
        boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = v;
    }
}

COleVariant::COleVariant(int v, VARTYPE type)
{
    if (type == VT_INT) {
        vt = VT_INT;
        intVal = v;
    } else if (type == VT_ERROR) {
        vt = VT_ERROR;
        scode = v;
    } else if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I4;
        lVal = v;
    }
}

COleVariant::COleVariant(double v, VARTYPE type)
{
    if (type == VT_DATE) {
        vt = VT_DATE;
        date = v;
    } else {
        vt = VT_R8;
        dblVal = v;
    }
}

COleVariant::COleVariant(LPCTSTR gbkText)
{
    vt = VT_BSTR;
    // A null pointer gives a text variant holding the empty string, not an empty variant.
    if (gbkText && !gbkToWide(gbkText, bstrVal)) {
        // Keep what converts; mark the rest, as the Windows conversion does.
        std::string utf8 = gbkToUtf8(gbkText);
        std::string wideBytes;
        tzConvert(utf8, "UTF-8", "WCHAR_T", wideBytes);
        // The converter returns raw bytes in the platform's wchar_t layout, so the length is
        // divided by the character size.
        bstrVal.assign(reinterpret_cast<const wchar_t*>(wideBytes.data()),
                       wideBytes.size() / sizeof(wchar_t));
    }
}

COleVariant::COleVariant(const CString& gbkText) : COleVariant(static_cast<LPCTSTR>(gbkText)) {}

COleVariant::COleVariant(const wchar_t* text)
{
    vt = VT_BSTR;
    if (text)
        bstrVal = text;
}

// Null differs from empty: ChangeType turns empty into 0, false or "", but answers null with a
// type mismatch unless the target is null as well.
COleVariant COleVariant::makeNull()
{
    COleVariant v;
    v.vt = VT_NULL;
    return v;
}

COleVariant COleVariant::makeBool(bool b)
{
    COleVariant v;
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

COleVariant COleVariant::makeDecimal(ULONGLONG lo64, ULONG hi32, BYTE scale, bool negative)
{
    DECIMAL d;
    d.Lo64 = lo64;
    d.Hi32 = hi32;
    d.scale = scale;
    d.sign = negative ? DECIMAL_NEG : 0;
    return COleVariant(d);
}

bool COleVariant::fromGbk(const CString& gbkText, COleVariant& out)
{
    std::wstring wide;
    // Converts into a local string first, so out keeps its old value on failure.
    if (!gbkToWide(gbkText.str(), wide))
        return false;
    out.Clear();
    out.vt = VT_BSTR;
    out.bstrVal.swap(wide);
    return true;
}

void COleVariant::Clear()
{
    vt = VT_EMPTY;
    // Zeroes the full eight bytes, because operator== compares the smaller integer kinds through
    // llVal.
    llVal = 0;
    decVal = DECIMAL();
    bstrVal.clear();
}

bool COleVariant::textAsGbk(CString& out) const
{
    if (vt != VT_BSTR)
        return false;
    std::string gbk;
    if (!wideToGbk(bstrVal, gbk))
        return false;
    out = CString(gbk);
    return true;
}

bool variantToDouble(const COleVariant& v, double& value)
{
    double r;
    switch (v.vt) {
    case VT_I1: r = v.cVal; break;
    case VT_UI1: r = v.bVal; break;
    case VT_I2: r = v.iVal; break;
    case VT_UI2: r = v.uiVal; break;
    case VT_I4: r = v.lVal; break;
    case VT_UI4: r = v.ulVal; break;
    case VT_INT: r = v.intVal; break;
    case VT_UINT: r = v.uintVal; break;
    case VT_I8: r = static_cast<double>(v.llVal); break;
    case VT_UI8: r = static_cast<double>(v.ullVal); break;
    case VT_R4: r = v.fltVal; break;
    case VT_R8: r = v.dblVal; break;
    case VT_DATE: r = v.date; break;
    // Currency counts ten-thousandths: 12345 is 1.2345.
    case VT_CY: r = static_cast<double>(v.cyVal.int64) / 10000.0; break;
    // True is -1, as VARIANT_TRUE is, so a true value converted to VT_I4 or text gives -1.
    case VT_BOOL: r = v.boolVal ? -1.0 : 0.0; break;
    case VT_DECIMAL:
        if (!decimalToDouble(v.decVal, r))
            return false;
        break;
    case VT_BSTR:
        if (!textToDouble(v.bstrVal, r))
            return false;
        break;
    default: return false; // empty, null, error codes
    }
    // Written only once a conversion has succeeded, which keeps the caller's value intact on a
    // false return.
    value = r;
    return true;
}

HRESULT COleVariant::ChangeType(VARTYPE type, const COleVariant* src)
{
    const COleVariant from(src ? *src : *this);
    // Tested before the switch, so a kind that is no conversion target, such as VT_DATE, still
    // succeeds when source and target agree.
    if (type == from.vt) {
        *this = from;
        return S_OK;
    }
    // The result is built apart and assigned at the end, so the early error returns leave this
    // object as it was.
    COleVariant to;
    switch (type) {
    case VT_EMPTY: break;
    case VT_R8:
    case VT_R4:
    case VT_I4:
    case VT_I8:
    case VT_BOOL: {
        double d = 0.0;
        // variantToDouble refuses empty, so empty is let through here with d still 0.
        if (from.vt != VT_EMPTY && !variantToDouble(from, d))
            return (from.vt == VT_DECIMAL) ? E_INVALIDARG : DISP_E_TYPEMISMATCH;
        if (type == VT_R8) {
            to = COleVariant(d);
        } else if (type == VT_R4) {
            if (std::fabs(d) > std::numeric_limits<float>::max())
                return DISP_E_OVERFLOW;
            to = COleVariant(static_cast<float>(d));
        } else if (type == VT_BOOL) {
            to = makeBool(d != 0.0);
        } else {
            // Integers round half to even, as the automation conversions do.
            const double n = std::nearbyint(d);
            if (type == VT_I4) {
                // The range is tested after rounding: 2147483647.4 fits, while 2147483647.5 rounds
                // to 2147483648 and overflows.
                if (n < -2147483648.0 || n > 2147483647.0)
                    return DISP_E_OVERFLOW;
                to = COleVariant(static_cast<int>(n));
            } else {
                // The upper test is >= because 2^63 - 1 has no double of its own; the nearest one
                // is 2^63, already out of range.
                if (n < -9223372036854775808.0 || n >= 9223372036854775808.0)
                    return DISP_E_OVERFLOW;
                to = COleVariant(static_cast<long long>(n));
            }
            // Exact 64-bit integers must not pass through a double.
            if (type == VT_I8 && (from.vt == VT_I8))
                to.llVal = from.llVal;
        }
        break;
    }
    // A VT_R4 is widened to double before printing, so 0.1f becomes "0.10000000149011612".
    case VT_BSTR: {
        char buf[64];
        double d = 0.0;
        if (from.vt == VT_EMPTY) {
            buf[0] = '\0';
        } else if (from.vt == VT_I8) {
            // Printed as an integer, since 9007199254740993 would lose its last digit in a double.
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(from.llVal));
        } else if (from.vt == VT_UI8) {
            std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(from.ullVal));
        } else if (variantToDouble(from, d)) {
            // Shortest text that reads back as the same value, whatever the C locale.
            const auto r = std::to_chars(buf, buf + sizeof buf - 1, d);
            *r.ptr = '\0';
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        to.vt = VT_BSTR;
        // The buffer holds only ASCII, so widening it one character at a time is enough.
        for (const char* p = buf; *p; ++p)
            to.bstrVal += static_cast<wchar_t>(*p);
        break;
    }
    default: return E_INVALIDARG;
    }
    to.vt = type;
    *this = to;
    return S_OK;
}

bool COleVariant::operator==(const COleVariant& o) const
{
    if (vt != o.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BSTR: return bstrVal == o.bstrVal;
    case VT_DECIMAL:
        // Compares the stored form, not the amount: 10 with scale 1 and 100 with scale 2 are both
        // 1 but unequal.
        return decVal.scale == o.decVal.scale && decVal.sign == o.decVal.sign
               && decVal.Hi32 == o.decVal.Hi32 && decVal.Lo64 == o.decVal.Lo64;
    case VT_R4: return fltVal == o.fltVal;
    case VT_R8: return dblVal == o.dblVal;
    case VT_DATE: return date == o.date;
    default: return llVal == o.llVal; // integers were stored over a zeroed value
    }
}
