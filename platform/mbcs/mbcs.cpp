#include "platform/mbcs/mbcs.h"

#include <cstring>

namespace {

typedef unsigned char uchar;

// Bytes of the character at p of a NUL-terminated string: 0 at the terminator, 2 for a lead
// byte with a valid trail, else 1. Never looks past the terminator.
std::size_t charLen(const uchar* p)
{
    if (*p == 0)
        return 0;
    if (_ismbblead(p[0]) && p[1] != 0 && _ismbbtrail(p[1]))
        return 2;
    return 1;
}

// Compares character by character; folds only single-byte Latin letters when noCase, so a
// trail byte is compared as it is. limit bounds the bytes compared. The result is the order of
// the bytes, which is the order of the 16-bit character codes.
int compareChars(const uchar* a, const uchar* b, std::size_t limit, bool noCase)
{
    std::size_t used = 0;
    while (used < limit) {
        const std::size_t la = charLen(a);
        const std::size_t lb = charLen(b);
        if (la == 0 || lb == 0)
            return (la == 0 && lb == 0) ? 0 : (la == 0 ? -1 : 1);
        uchar a0 = a[0];
        uchar b0 = b[0];
        if (noCase) {
            if (la == 1)
                a0 = tz::mbcsFoldLower(a0);
            if (lb == 1)
                b0 = tz::mbcsFoldLower(b0);
        }
        if (a0 != b0)
            return a0 < b0 ? -1 : 1;
        if (la == 2 || lb == 2) {
            if (used + 1 >= limit)
                return 0;
            // Equal lead bytes: the second bytes decide. When only one side is a double-byte
            // character the other's next byte is no trail byte (and so no letter), so the
            // raw bytes give the order.
            if (a[1] != b[1])
                return a[1] < b[1] ? -1 : 1;
        }
        used += la;
        a += la;
        b += lb;
    }
    return 0;
}

// Character at p as the value _mbschr takes: lead << 8 | trail for a double-byte character.
unsigned int charCode(const uchar* p, std::size_t len)
{
    return len == 2 ? (static_cast<unsigned int>(p[0]) << 8 | p[1]) : p[0];
}

} // namespace

int _ismbblead(unsigned int c) { return c >= 0x81 && c <= 0xFE; }

int _ismbbtrail(unsigned int c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }

int _ismbcspace(unsigned int c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }

int _mbscmp(const unsigned char* s1, const unsigned char* s2)
{
    if (!s1 || !s2)
        return (s1 == s2) ? 0 : (s1 ? 1 : -1);
    return compareChars(s1, s2, static_cast<std::size_t>(-1), false);
}

int _mbsicmp(const unsigned char* s1, const unsigned char* s2)
{
    if (!s1 || !s2)
        return (s1 == s2) ? 0 : (s1 ? 1 : -1);
    return compareChars(s1, s2, static_cast<std::size_t>(-1), true);
}

int _mbsnbcmp(const unsigned char* s1, const unsigned char* s2, std::size_t count)
{
    if (!s1 || !s2)
        return (s1 == s2) ? 0 : (s1 ? 1 : -1);
    return compareChars(s1, s2, count, false);
}

int _mbsnbicmp(const unsigned char* s1, const unsigned char* s2, std::size_t count)
{
    if (!s1 || !s2)
        return (s1 == s2) ? 0 : (s1 ? 1 : -1);
    return compareChars(s1, s2, count, true);
}

unsigned char* _mbsstr(const unsigned char* str, const unsigned char* sub)
{
    if (!str || !sub)
        return nullptr;
    const std::size_t n = std::strlen(reinterpret_cast<const char*>(sub));
    const std::size_t total = std::strlen(reinterpret_cast<const char*>(str));
    const char* s = reinterpret_cast<const char*>(str);
    for (std::size_t pos = 0;; pos += tz::mbcsCharLen(s, total, pos)) {
        if (total - pos < n)
            return nullptr;
        // A match must start and end on character boundaries of str.
        if (std::memcmp(str + pos, sub, n) == 0 && tz::mbcsIsCharStart(s + pos, total - pos, n))
            return const_cast<unsigned char*>(str + pos);
        if (pos >= total)
            return nullptr;
    }
}

unsigned char* _mbschr(const unsigned char* str, unsigned int c)
{
    if (!str)
        return nullptr;
    for (const uchar* p = str;;) {
        const std::size_t len = charLen(p);
        if (len == 0)
            return c == 0 ? const_cast<uchar*>(p) : nullptr;
        if (charCode(p, len) == c)
            return const_cast<uchar*>(p);
        p += len;
    }
}

unsigned char* _mbsrchr(const unsigned char* str, unsigned int c)
{
    if (!str)
        return nullptr;
    const uchar* found = nullptr;
    for (const uchar* p = str;;) {
        const std::size_t len = charLen(p);
        if (len == 0)
            return c == 0 ? const_cast<uchar*>(p) : const_cast<uchar*>(found);
        if (charCode(p, len) == c)
            found = p;
        p += len;
    }
}

unsigned char* _mbsinc(const unsigned char* p)
{
    if (!p)
        return nullptr;
    const std::size_t len = charLen(p);
    return const_cast<uchar*>(p + (len == 0 ? 1 : len));
}

unsigned char* _mbsdec(const unsigned char* start, const unsigned char* p)
{
    if (!start || !p || p <= start)
        return nullptr;
    // Boundaries are only known from the start of the string.
    const uchar* prev = start;
    for (const uchar* q = start; q < p;) {
        prev = q;
        const std::size_t len = charLen(q);
        q += (len == 0 ? 1 : len);
    }
    return const_cast<uchar*>(prev);
}

unsigned int _mbsnextc(const unsigned char* p)
{
    if (!p)
        return 0;
    return charCode(p, charLen(p));
}

std::size_t _mbclen(const unsigned char* p)
{
    if (!p)
        return 0;
    const std::size_t len = charLen(p);
    return len == 0 ? 1 : len;
}

std::size_t _mbslen(const unsigned char* s)
{
    if (!s)
        return 0;
    std::size_t n = 0;
    for (std::size_t len; (len = charLen(s)) != 0; s += len)
        ++n;
    return n;
}

unsigned char* _mbsupr(unsigned char* s)
{
    if (!s)
        return nullptr;
    for (uchar* p = s; *p;) {
        const std::size_t len = charLen(p);
        if (len == 1)
            *p = tz::mbcsFoldUpper(*p);
        p += len;
    }
    return s;
}

unsigned char* _mbslwr(unsigned char* s)
{
    if (!s)
        return nullptr;
    for (uchar* p = s; *p;) {
        const std::size_t len = charLen(p);
        if (len == 1)
            *p = tz::mbcsFoldLower(*p);
        p += len;
    }
    return s;
}

// char overloads.
namespace {
inline const uchar* u(const char* s) { return reinterpret_cast<const uchar*>(s); }
inline uchar* u(char* s) { return reinterpret_cast<uchar*>(s); }
inline const char* c(const uchar* s) { return reinterpret_cast<const char*>(s); }
} // namespace

int _mbscmp(const char* s1, const char* s2) { return _mbscmp(u(s1), u(s2)); }
int _mbsicmp(const char* s1, const char* s2) { return _mbsicmp(u(s1), u(s2)); }
int _mbsnbcmp(const char* s1, const char* s2, std::size_t n) { return _mbsnbcmp(u(s1), u(s2), n); }
int _mbsnbicmp(const char* s1, const char* s2, std::size_t n)
{
    return _mbsnbicmp(u(s1), u(s2), n);
}
const char* _mbsstr(const char* str, const char* sub) { return c(_mbsstr(u(str), u(sub))); }
const char* _mbschr(const char* str, unsigned int ch) { return c(_mbschr(u(str), ch)); }
const char* _mbsrchr(const char* str, unsigned int ch) { return c(_mbsrchr(u(str), ch)); }
const char* _mbsinc(const char* p) { return c(_mbsinc(u(p))); }
const char* _mbsdec(const char* start, const char* p) { return c(_mbsdec(u(start), u(p))); }
unsigned int _mbsnextc(const char* p) { return _mbsnextc(u(p)); }
std::size_t _mbclen(const char* p) { return _mbclen(u(p)); }
std::size_t _mbslen(const char* s) { return _mbslen(u(s)); }
char* _mbsupr(char* s) { return reinterpret_cast<char*>(_mbsupr(u(s))); }
char* _mbslwr(char* s) { return reinterpret_cast<char*>(_mbslwr(u(s))); }

namespace tz {

bool mbcsIsCharStart(const char* s, std::size_t len, std::size_t pos)
{
    if (pos > len)
        return false;
    std::size_t i = 0;
    while (i < pos)
        i += mbcsCharLen(s, len, i);
    return i == pos;
}

} // namespace tz
