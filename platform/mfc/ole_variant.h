#pragma once
// COleVariant: a tagged value of the OLE automation kinds that database fields arrive in:
// integers, reals of 4 and 8 bytes, currency, dates, decimals (a 96-bit integer with a scale
// and a sign), booleans and text (wide characters). vt names the kind held.
//
// Conversions never throw: ChangeType returns an HRESULT and leaves the value as it was on
// failure.
#include <string>

#include "platform/mfc/cstring.h"
#include "platform/mfc/win_types.h"

typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
typedef double DATE;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23
};

// Currency: a 64-bit integer of ten-thousandths.
struct CY {
    LONGLONG int64;
};

// value = (Hi32 * 2^64 + Lo64) / 10^scale, negative when sign has DECIMAL_NEG; scale 0..28.
struct DECIMAL {
    WORD wReserved = 0;
    BYTE scale = 0;
    BYTE sign = 0;
    ULONG Hi32 = 0;
    ULONGLONG Lo64 = 0;
};
#define DECIMAL_NEG ((BYTE)0x80)

class COleVariant {
public:
    COleVariant() = default;
    COleVariant(const COleVariant&) = default;
    COleVariant& operator=(const COleVariant&) = default;

    COleVariant(BYTE v)
    {
        vt = VT_UI1;
        bVal = v;
    }
    COleVariant(short v, VARTYPE type = VT_I2); // VT_I2 or VT_BOOL
    COleVariant(int v, VARTYPE type = VT_I4);   // VT_I4, VT_INT or VT_ERROR
    COleVariant(unsigned int v)
    {
        vt = VT_UI4;
        ulVal = v;
    }
    COleVariant(long v)
    {
        vt = VT_I8;
        llVal = v;
    } // a Linux long is 64 bits
    COleVariant(long long v)
    {
        vt = VT_I8;
        llVal = v;
    }
    COleVariant(unsigned long long v)
    {
        vt = VT_UI8;
        ullVal = v;
    }
    COleVariant(float v)
    {
        vt = VT_R4;
        fltVal = v;
    }
    COleVariant(double v, VARTYPE type = VT_R8); // VT_R8 or VT_DATE
    COleVariant(const CY& v)
    {
        vt = VT_CY;
        cyVal = v;
    }
    COleVariant(const DECIMAL& v)
    {
        vt = VT_DECIMAL;
        decVal = v;
    }
    // Text given in code page 936; bytes that are not GBK become '?'.
    COleVariant(LPCTSTR gbkText);
    COleVariant(const CString& gbkText);
    COleVariant(const wchar_t* text);

    static COleVariant makeNull();
    static COleVariant makeBool(bool v);
    static COleVariant makeDecimal(ULONGLONG lo64, ULONG hi32, BYTE scale, bool negative);
    // A text variant from GBK bytes; false when the bytes are not valid GBK.
    static bool fromGbk(const CString& gbkText, COleVariant& out);

    void Clear();

    // Converts in place (or from src into this) to type: VT_R8, VT_R4, VT_I4, VT_I8, VT_BOOL,
    // VT_BSTR, VT_EMPTY. S_OK, DISP_E_TYPEMISMATCH (not convertible), DISP_E_OVERFLOW (out of
    // range for type) or E_INVALIDARG (an unsupported type or a malformed decimal).
    HRESULT ChangeType(VARTYPE type, const COleVariant* src = nullptr);

    // Text as code page 936 (false for a non-text value or a character without a GBK form).
    bool textAsGbk(CString& out) const;

    bool operator==(const COleVariant& other) const;
    bool operator!=(const COleVariant& other) const { return !(*this == other); }

    VARTYPE vt = VT_EMPTY;
    union {
        char cVal;
        BYTE bVal;
        short iVal;
        USHORT uiVal;
        LONG lVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        LONGLONG llVal = 0; // zeroes the whole value before any member is set
        ULONGLONG ullVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        DATE date;
        CY cyVal;
    };
    DECIMAL decVal;
    std::wstring bstrVal;
};

// The value as a double: numbers, currency, dates, decimals, booleans and text that holds a
// number. False (and value untouched) for empty, null, non-numeric text or a bad decimal.
bool variantToDouble(const COleVariant& v, double& value);
