#pragma once
// The multibyte string routines of the Windows runtime for code page 936 (GBK).
//
// A lead byte (0x81-0xFE) followed by a valid trail byte (0x40-0x7E, 0x80-0xFE) is one
// character and is always stepped over whole; a lead byte without a valid trail (at the end of
// the string, or before a byte that cannot trail) counts as a single byte. Trail bytes overlap
// ASCII ('@', 'A'-'Z', '[', '\\', ']', 'a'-'z', '|' ...), so searching and case folding work
// on characters, never on raw bytes: a trail byte is never matched, trimmed or case-folded.
#include <cstddef>

int _ismbblead(unsigned int c);
int _ismbbtrail(unsigned int c);
// ASCII white space only: space, \t \n \v \f \r.
int _ismbcspace(unsigned int c);

// Windows signatures.
int _mbscmp(const unsigned char* s1, const unsigned char* s2);
int _mbsicmp(const unsigned char* s1, const unsigned char* s2);
int _mbsnbcmp(const unsigned char* s1, const unsigned char* s2, std::size_t count);
int _mbsnbicmp(const unsigned char* s1, const unsigned char* s2, std::size_t count);
unsigned char* _mbsstr(const unsigned char* str, const unsigned char* sub);
unsigned char* _mbschr(const unsigned char* str, unsigned int c);
unsigned char* _mbsrchr(const unsigned char* str, unsigned int c);
unsigned char* _mbsinc(const unsigned char* p);
unsigned char* _mbsdec(const unsigned char* start, const unsigned char* p);
unsigned int _mbsnextc(const unsigned char* p);
std::size_t _mbclen(const unsigned char* p);
std::size_t _mbslen(const unsigned char* s);
unsigned char* _mbsupr(unsigned char* s);
unsigned char* _mbslwr(unsigned char* s);

// The same on plain char strings, as the rest of the code holds them.
int _mbscmp(const char* s1, const char* s2);
int _mbsicmp(const char* s1, const char* s2);
int _mbsnbcmp(const char* s1, const char* s2, std::size_t count);
int _mbsnbicmp(const char* s1, const char* s2, std::size_t count);
const char* _mbsstr(const char* str, const char* sub);
const char* _mbschr(const char* str, unsigned int c);
const char* _mbsrchr(const char* str, unsigned int c);
const char* _mbsinc(const char* p);
const char* _mbsdec(const char* start, const char* p);
unsigned int _mbsnextc(const char* p);
std::size_t _mbclen(const char* p);
std::size_t _mbslen(const char* s);
char* _mbsupr(char* s);
char* _mbslwr(char* s);

namespace tz {

// Length in bytes (1 or 2) of the character at s[pos] of a string of len bytes; 0 at or past
// the end. Works on counted strings, so it never reads past s + len.
inline std::size_t mbcsCharLen(const char* s, std::size_t len, std::size_t pos)
{
    if (pos >= len)
        return 0;
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c >= 0x81 && c <= 0xFE && pos + 1 < len) {
        const unsigned char t = static_cast<unsigned char>(s[pos + 1]);
        if ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFE))
            return 2;
    }
    return 1;
}

// True if pos is where a character starts (or the end), counting from the start of s.
bool mbcsIsCharStart(const char* s, std::size_t len, std::size_t pos);

// ASCII Latin case folding of one single-byte character.
inline unsigned char mbcsFoldLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
inline unsigned char mbcsFoldUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

} // namespace tz
