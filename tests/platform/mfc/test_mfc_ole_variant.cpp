// COleVariant: the kinds a field value arrives in and their conversion to a double.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/mfc/ole_variant.h"

namespace {

TEST(MfcOleVariant, NumbersConvertToDouble)
{
    struct Case {
        const char* what;
        COleVariant v;
        VARTYPE vt;
        double expected;
    };
    CY cy;
    // CY is a 64-bit integer counting ten-thousandths, so 123456 / 10000 = 12.3456.
    cy.int64 = 123456; // 12.3456
    // A float widens to the double it really holds, so 0.1f is expected as its own cast and not as
    // 0.1. True is -1 because VARIANT_TRUE has all bits set. The UI8 row exceeds the signed 64-bit
    // range, so a conversion through a signed integer would turn it negative.
    const Case cases[] = {
        {"R4", COleVariant(1.5f), VT_R4, 1.5},
        {"R4 inexact", COleVariant(0.1f), VT_R4, static_cast<double>(0.1f)},
        {"R8", COleVariant(-2.25), VT_R8, -2.25},
        {"I2", COleVariant(static_cast<short>(-7)), VT_I2, -7.0},
        {"I4", COleVariant(2147483647), VT_I4, 2147483647.0},
        {"INT", COleVariant(5, VT_INT), VT_INT, 5.0},
        {"UI1", COleVariant(static_cast<BYTE>(200)), VT_UI1, 200.0},
        {"UI4", COleVariant(4000000000u), VT_UI4, 4000000000.0},
        {"I8", COleVariant(-9000000000LL), VT_I8, -9e9},
        {"UI8", COleVariant(18000000000000000000ULL), VT_UI8, 1.8e19},
        {"CY", COleVariant(cy), VT_CY, 12.3456},
        {"DATE", COleVariant(36526.5, VT_DATE), VT_DATE, 36526.5},
        {"BOOL true", COleVariant::makeBool(true), VT_BOOL, -1.0},
        {"BOOL false", COleVariant::makeBool(false), VT_BOOL, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.vt, k.v.vt);
        double d = 0.0;
        ASSERT_TRUE(variantToDouble(k.v, d));
        EXPECT_DOUBLE_EQ(k.expected, d);
        // ChangeType works in place, so it gets a copy of the const row. Both routes to a double
        // have to agree.
        COleVariant c(k.v);
        ASSERT_EQ(S_OK, c.ChangeType(VT_R8));
        EXPECT_EQ(VT_R8, c.vt);
        EXPECT_DOUBLE_EQ(k.expected, c.dblVal);
    }
}

TEST(MfcOleVariant, DecimalsConvertByScaleAndSign)
{
    struct Case {
        ULONGLONG lo;
        ULONG hi;
        BYTE scale;
        bool negative;
        double expected;
    };
    // The value is (hi * 2^64 + lo) / 10^scale, with the sign held separately: 12345 at scale 2 is
    // 123.45. With all 96 bits set the integer is 2^96 - 1, the largest a decimal can hold.
    const Case cases[] = {
        {12345, 0, 2, false, 123.45},
        {12345, 0, 2, true, -123.45},
        {1, 0, 28, false, 1e-28},
        {0, 0, 5, true, 0.0},
        {0, 1, 0, false, 18446744073709551616.0}, // 2^64: the high word
        {0xFFFFFFFFFFFFFFFFULL, 0xFFFFFFFF, 0, false, 79228162514264337593543950335.0},
        {0xFFFFFFFFFFFFFFFFULL, 0xFFFFFFFF, 28, true, -7.9228162514264337593543950335},
        {9007199254740993ULL, 0, 0, false, 9007199254740992.0}, // 2^53 + 1 rounds
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lo << " hi " << k.hi << " scale " << int(k.scale));
        const COleVariant v = COleVariant::makeDecimal(k.lo, k.hi, k.scale, k.negative);
        EXPECT_EQ(VT_DECIMAL, v.vt);
        // Starts at a value no row expects, so the zero row cannot pass with an output that was
        // never written.
        double d = 1.0;
        ASSERT_TRUE(variantToDouble(v, d));
        EXPECT_DOUBLE_EQ(k.expected, d);
    }
    // 123.45 is exactly the double nearest to 12345 / 100.
    double d = 0.0;
    ASSERT_TRUE(variantToDouble(COleVariant::makeDecimal(12345, 0, 2, false), d));
    // Exact equality on purpose: EXPECT_DOUBLE_EQ above accepts a difference of up to 4 units in
    // the last place.
    EXPECT_EQ(123.45, d);
}

TEST(MfcOleVariant, MalformedDecimalIsRefused)
{
    // A decimal's scale ends at 28. makeDecimal still builds the value with 29; the refusal comes
    // at conversion, which leaves the output and the variant as they were.
    COleVariant v = COleVariant::makeDecimal(5, 0, 29, false);
    double d = 42.0;
    EXPECT_FALSE(variantToDouble(v, d));
    EXPECT_EQ(42.0, d);
    EXPECT_EQ(E_INVALIDARG, v.ChangeType(VT_R8));
    EXPECT_EQ(VT_DECIMAL, v.vt); // unchanged on failure
}

TEST(MfcOleVariant, TextConvertsWhenItHoldsANumber)
{
    struct Case {
        const wchar_t* text;
        bool ok;
        double expected;
    };
    // Blanks around the number are accepted, but anything else left over refuses the whole text,
    // so "12abc" does not become 12. "inf" and "nan" are refused although the C library's strtod
    // reads them.
    const Case cases[] = {
        {L"12.5", true, 12.5}, {L"  -3 ", true, -3.0}, {L"+1e3", true, 1000.0},
        {L"0", true, 0.0},     {L"", false, 0},        {L"  ", false, 0},
        {L"abc", false, 0},    {L"12abc", false, 0},   {L"1 2", false, 0},
        {L"\u8868", false, 0}, {L"inf", false, 0},     {L"nan", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(k.text)));
        COleVariant v(k.text);
        EXPECT_EQ(VT_BSTR, v.vt);
        // A marker that must survive each refused text.
        double d = -99.0;
        EXPECT_EQ(k.ok, variantToDouble(v, d));
        EXPECT_EQ(k.ok ? k.expected : -99.0, d);
        EXPECT_EQ(k.ok ? S_OK : DISP_E_TYPEMISMATCH, v.ChangeType(VT_R8));
        EXPECT_EQ(k.ok ? VT_R8 : VT_BSTR, v.vt);
    }
}

TEST(MfcOleVariant, TextFromGbkIsWideAndConvertsBack)
{
    // B1 ED is the GBK code of U+8868, so two bytes become one wide character and the text shrinks
    // from four bytes to three characters.
    const CString gbk(
        "\xB1\xED"
        "12");
    COleVariant v(gbk);
    EXPECT_EQ(VT_BSTR, v.vt);
    EXPECT_EQ(std::wstring(L"\u8868"
                           L"12"),
              v.bstrVal);
    CString back;
    ASSERT_TRUE(v.textAsGbk(back));
    EXPECT_STREQ(
        "\xB1\xED"
        "12",
        back);

    COleVariant strict;
    ASSERT_TRUE(COleVariant::fromGbk(CString("3.5"), strict));
    double d = 0.0;
    ASSERT_TRUE(variantToDouble(strict, d));
    EXPECT_EQ(3.5, d);
    // 0x81 opens a two-byte GBK character and the text ends there. The strict form refuses such
    // input, whereas the constructor puts a question mark in its place.
    EXPECT_FALSE(COleVariant::fromGbk(CString("ab\x81"), strict));
    EXPECT_EQ(std::wstring(L"ab?"), COleVariant("ab\x81").bstrVal); // the lenient form marks it
    EXPECT_FALSE(COleVariant(1.0).textAsGbk(back));
}

TEST(MfcOleVariant, EmptyNullAndOtherTargets)
{
    double d = 7.0;
    // variantToDouble treats empty like null and refuses it, while ChangeType below turns empty
    // into 0. A caller that must tell a missing value from zero needs the former.
    EXPECT_FALSE(variantToDouble(COleVariant(), d));
    EXPECT_FALSE(variantToDouble(COleVariant::makeNull(), d));
    EXPECT_EQ(7.0, d);

    COleVariant empty;
    EXPECT_EQ(S_OK, empty.ChangeType(VT_R8)); // empty becomes zero, as in automation
    EXPECT_EQ(0.0, empty.dblVal);
    COleVariant null = COleVariant::makeNull();
    EXPECT_EQ(DISP_E_TYPEMISMATCH, null.ChangeType(VT_R8));
    EXPECT_EQ(VT_NULL, null.vt);

    COleVariant big(1e300);
    // 1e300 fits neither a float nor a 32-bit integer. A failed change keeps the old kind, so the
    // same variant can be tried again.
    EXPECT_EQ(DISP_E_OVERFLOW, big.ChangeType(VT_R4));
    EXPECT_EQ(DISP_E_OVERFLOW, big.ChangeType(VT_I4));
    EXPECT_EQ(VT_R8, big.vt);

    COleVariant half(2.5);
    ASSERT_EQ(S_OK, half.ChangeType(VT_I4));
    EXPECT_EQ(2, half.lVal); // half to even
    // 2^53 + 1 has no exact double; a detour through one would return 9007199254740992. Integer to
    // integer must stay in integers.
    COleVariant exact(9007199254740993LL);
    ASSERT_EQ(S_OK, exact.ChangeType(VT_I8));
    EXPECT_EQ(9007199254740993LL, exact.llVal);

    COleVariant text;
    // With a second argument the source is that variant and the result lands in this one. half was
    // already changed to the integer 2 above, hence "2" and not "2.5".
    ASSERT_EQ(S_OK, text.ChangeType(VT_BSTR, &half));
    EXPECT_EQ(std::wstring(L"2"), text.bstrVal);
    COleVariant tenth(0.1);
    ASSERT_EQ(S_OK, tenth.ChangeType(VT_BSTR));
    EXPECT_EQ(std::wstring(L"0.1"), tenth.bstrVal);
    // Fifteen digits would not bring this double back, so the text form must carry as many as the
    // value needs.
    COleVariant third(1.0 / 3.0);
    ASSERT_EQ(S_OK, third.ChangeType(VT_BSTR));
    ASSERT_EQ(S_OK, third.ChangeType(VT_R8));
    EXPECT_EQ(1.0 / 3.0, third.dblVal); // text round-trips the value

    COleVariant flag(0.0);
    ASSERT_EQ(S_OK, flag.ChangeType(VT_BOOL));
    EXPECT_EQ(VARIANT_FALSE, flag.boolVal);
    // Currency is accepted as a source, as the CY row of the number table shows, but not as a
    // target.
    EXPECT_EQ(E_INVALIDARG, flag.ChangeType(VT_CY));
}

TEST(MfcOleVariant, CopiesAndEquality)
{
    COleVariant a(L"text");
    COleVariant b(a);
    EXPECT_TRUE(a == b);
    // The copy owns its text: appending to b leaves a alone, which makes the two unequal.
    b.bstrVal += L"!";
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(COleVariant(1.5) == COleVariant(1.5));
    // The numbers are equal and 1.5f is exact, so only the differing kind, R8 against R4, decides.
    EXPECT_FALSE(COleVariant(1.5) == COleVariant(1.5f)); // different kinds
    EXPECT_TRUE(COleVariant(3) == COleVariant(3));
    a.Clear();
    EXPECT_EQ(VT_EMPTY, a.vt);
    EXPECT_TRUE(a.bstrVal.empty());
}

} // namespace
