/*
 * Keeps the text as bytes in one std::string, m_s, whose character boundaries are known only by
 * walking forward from a known boundary. Searching, trimming, replacing and case changing
 * therefore step with charLenAt and test whole characters, while slicing, inserting and deleting
 * work on clamped byte positions and may split a double-byte character. GetBuffer exposes the
 * storage of m_s itself, so a caller that writes a new length of text through it calls
 * ReleaseBuffer afterwards to set the length again.
 */
#include "platform/mfc/cstring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "platform/mbcs/code_page.h"
#include "platform/mbcs/mbcs.h"

namespace {

// Clamps a signed index or count into [0, limit].
std::size_t clampTo(long long v, std::size_t limit)
{
    // Negatives go first: the unsigned cast below would turn -1 into a huge number and yield limit
    // instead of 0. With limit 5, -1 gives 0, 3 gives 3 and 9 gives 5.
    if (v < 0)
        return 0;
    return static_cast<unsigned long long>(v) > limit ? limit : static_cast<std::size_t>(v);
}

std::size_t charLenAt(const std::string& s, std::size_t pos)
{
    return tz::mbcsCharLen(s.data(), s.size(), pos);
}

// First character boundary at or after pos.
std::size_t boundaryFrom(const std::string& s, std::size_t pos)
{
    // Starts at byte 0 because the byte at pos alone does not tell whether it begins a character.
    // If a double-byte character fills bytes 1 and 2, pos 2 gives 3.
    std::size_t i = 0;
    while (i < pos && i < s.size())
        i += charLenAt(s, i);
    return i;
}

// Whether the character s[pos, pos+len) is one of the characters of set (a NUL-terminated
// multibyte string, walked by characters so a trail byte of set never matches alone).
bool inSet(const std::string& s, std::size_t pos, std::size_t len, const char* set)
{
    // A null set matches nothing, so trimming by it removes nothing, SpanIncluding gives an empty
    // string and SpanExcluding the whole text.
    if (!set)
        return false;
    const std::size_t n = std::strlen(set);
    for (std::size_t i = 0; i < n;) {
        const std::size_t l = tz::mbcsCharLen(set, n, i);
        // Comparing lengths first keeps a single byte from matching half of a double-byte
        // character.
        if (l == len && std::memcmp(set + i, s.data() + pos, len) == 0)
            return true;
        i += l;
    }
    return false;
}

bool isSpaceChar(const std::string& s, std::size_t pos, std::size_t len)
{
    // The length test keeps a lead byte from being classified on its own; double-byte characters
    // are never treated as space here.
    return len == 1 && _ismbcspace(static_cast<unsigned char>(s[pos]));
}

bool isByteChar(const std::string& s, std::size_t pos, std::size_t len, char ch)
{
    return len == 1 && s[pos] == ch;
}

// Byte index of the first match of sub at a boundary >= start, ending on a boundary; npos if
// none. start must be a boundary.
std::size_t findText(const std::string& s, const char* sub, std::size_t subLen, std::size_t start)
{
    for (std::size_t pos = start; pos + subLen <= s.size(); pos += charLenAt(s, pos)) {
        // Equal bytes are not enough: a sub that is a lone lead byte equals the first half of a
        // double-byte character, but its end would fall inside that character.
        if (s.compare(pos, subLen, sub, subLen) == 0
            && tz::mbcsIsCharStart(s.data() + pos, s.size() - pos, subLen))
            return pos;
        // Reached only with an empty sub, for which the loop condition still holds at pos ==
        // s.size(); leaves before a character length is asked for there.
        if (pos >= s.size())
            break;
    }
    return std::string::npos;
}

// Left trim / right trim by a predicate over characters.
template <class Pred>
void trimLeftIf(std::string& s, Pred pred)
{
    // Measures the whole run first, so the remaining bytes are shifted by a single erase.
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t len = charLenAt(s, pos);
        if (!pred(s, pos, len))
            break;
        pos += len;
    }
    s.erase(0, pos);
}

template <class Pred>
void trimRightIf(std::string& s, Pred pred)
{
    // Boundaries are only known walking forwards: keep the end of the last kept character.
    std::size_t keep = 0;
    // For "a b  " trimmed of spaces, keep becomes 1 after a and 3 after b, and the last two bytes
    // go. If pred accepts every character, keep stays 0 and the string is emptied.
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t len = charLenAt(s, pos);
        pos += len;
        if (!pred(s, pos - len, len))
            keep = pos;
    }
    s.erase(keep);
}

void vappend(std::string& out, const char* format, va_list args)
{
    // With a null format nothing is appended, so Format leaves an empty string and AppendFormat
    // leaves the text as it was.
    if (!format)
        return;
    char small[256];
    va_list copy;
    // vsnprintf uses up the va_list it is given; measuring on a copy keeps args fresh for the
    // second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return;
    // n leaves out the terminator: 255 characters still fit in small, 256 need the second pass.
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    const std::size_t old = out.size();
    // The extra byte is room for the terminator vsnprintf writes; the last resize drops it again.
    out.resize(old + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(&out[old], static_cast<std::size_t>(n) + 1, format, args);
    out.resize(old + static_cast<std::size_t>(n));
}

} // namespace

CString::CString(const char* s) : m_s(s ? s : "") {}

CString::CString(const unsigned char* s) : m_s(s ? reinterpret_cast<const char*>(s) : "") {}

CString::CString(const char* s, int length)
{
    // strnlen stops at a NUL or after length bytes, so s needs no terminator within that range.
    // "abc" with length 10 gives 3 bytes.
    if (s && length > 0)
        m_s.assign(s, strnlen(s, static_cast<std::size_t>(length)));
}

CString::CString(char ch, int count)
{
    if (count > 0)
        m_s.assign(static_cast<std::size_t>(count), ch);
}

CString& CString::operator=(const char* s)
{
    m_s = s ? s : ""; // std::string handles s pointing into m_s
    return *this;
}

CString& CString::operator=(const unsigned char* s)
{
    return *this = reinterpret_cast<const char*>(s);
}

CString& CString::operator=(char ch)
{
    // A '\0' gives a string of length 1 holding that byte, not an empty string.
    m_s.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const
{
    // An index equal to the length counts as outside too, so the terminator position reads as
    // '\0'.
    if (index < 0 || static_cast<std::size_t>(index) >= m_s.size())
        return '\0';
    return m_s[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_s.size())
        return;
    // Overwrites one byte whatever its role, so changing half of a double-byte character changes
    // how the bytes around it are read.
    m_s[static_cast<std::size_t>(index)] = ch;
}

LPTSTR CString::GetBuffer(int minLength)
{
    // Grows but never shrinks, and the padding counts in GetLength until ReleaseBuffer. "ab" with
    // minLength 10 has length 10; ReleaseBuffer() then cuts it at the first '\0', back to 2.
    if (minLength > 0 && static_cast<std::size_t>(minLength) > m_s.size())
        m_s.resize(static_cast<std::size_t>(minLength), '\0');
    return &m_s[0];
}

LPTSTR CString::GetBufferSetLength(int length)
{
    // Sets the exact length, cutting longer text and padding shorter text with '\0'.
    m_s.resize(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    return &m_s[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // Any negative value means "up to the first NUL". The search covers only the current size, and
    // without a NUL the length stays.
    if (newLength < 0) {
        const void* nul = std::memchr(m_s.data(), '\0', m_s.size());
        if (nul)
            m_s.resize(static_cast<const char*>(nul) - m_s.data());
        return;
    }
    // The clamp lets this shorten the string but never extend it.
    m_s.resize(clampTo(newLength, m_s.size()));
}

void CString::Format(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    vappend(out, format, args);
    va_end(args);
    // Arguments may point into this string, so it is replaced only now.
    m_s.swap(out);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatting into a separate string keeps arguments that point into m_s valid while they are
    // read.
    std::string out;
    va_list args;
    va_start(args, format);
    vappend(out, format, args);
    va_end(args);
    m_s += out;
}

CString& CString::operator+=(const CString& s)
{
    m_s += s.m_s;
    return *this;
}

CString& CString::operator+=(const char* s)
{
    if (s)
        m_s += s;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_s += ch;
    return *this;
}

void CString::Append(const char* s)
{
    if (s)
        m_s += s;
}

void CString::Append(const char* s, int length)
{
    if (s && length > 0)
        m_s.append(s, strnlen(s, static_cast<std::size_t>(length)));
}

void CString::AppendChar(char ch) { m_s += ch; }

int CString::Compare(const char* s) const
{
    // Null compares as empty text. The whole of m_s takes part, so bytes after an embedded NUL
    // still count.
    const int r = m_s.compare(s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const
{
    // Passing c_str() ends the comparison at the first NUL in m_s, unlike Compare.
    const int r = _mbsicmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    // Walks from 0, not from start, since start may fall inside a character. In the bytes 81 5C
    // 5C, a search for '\\' (5C) gives 2: the first 5C is a trail byte.
    for (std::size_t pos = 0; pos < m_s.size();) {
        const std::size_t len = charLenAt(m_s, pos);
        if (pos >= static_cast<std::size_t>(start) && isByteChar(m_s, pos, len, ch))
            return static_cast<int>(pos);
        pos += len;
    }
    return -1;
}

int CString::Find(const char* sub, int start) const
{
    // A start equal to the length passes, but one beyond it fails even for an empty sub. A
    // negative start becomes 0, and one inside a character moves on to the next boundary.
    if (!sub || start > GetLength())
        return -1;
    const std::size_t from = boundaryFrom(m_s, clampTo(start, m_s.size()));
    const std::size_t pos = findText(m_s, sub, std::strlen(sub), from);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    int found = -1;
    // Goes forward and remembers the latest hit, because boundaries cannot be found reliably from
    // the end.
    for (std::size_t pos = 0; pos < m_s.size();) {
        const std::size_t len = charLenAt(m_s, pos);
        if (isByteChar(m_s, pos, len, ch))
            found = static_cast<int>(pos);
        pos += len;
    }
    return found;
}

int CString::FindOneOf(const char* charSet) const
{
    for (std::size_t pos = 0; pos < m_s.size();) {
        const std::size_t len = charLenAt(m_s, pos);
        // The earliest character in this string wins, whatever its place in charSet.
        if (inSet(m_s, pos, len, charSet))
            return static_cast<int>(pos);
        pos += len;
    }
    return -1;
}

CString CString::Left(int count) const
{
    // count is in bytes, so the cut may fall between the halves of a double-byte character.
    return CString(m_s.substr(0, clampTo(count, m_s.size())));
}

CString CString::Mid(int first) const { return CString(m_s.substr(clampTo(first, m_s.size()))); }

CString CString::Mid(int first, int count) const
{
    // from never exceeds the size, so the subtraction below cannot wrap. For "abcdef", first 4 and
    // count 9 clamp to 4 and 2, giving "ef".
    const std::size_t from = clampTo(first, m_s.size());
    return CString(m_s.substr(from, clampTo(count, m_s.size() - from)));
}

CString CString::Right(int count) const
{
    const std::size_t n = clampTo(count, m_s.size());
    return CString(m_s.substr(m_s.size() - n));
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes for TrimLeft to shift.
    TrimRight();
    return TrimLeft();
}

CString& CString::Trim(char target)
{
    TrimRight(target);
    return TrimLeft(target);
}

CString& CString::Trim(const char* targets)
{
    TrimRight(targets);
    return TrimLeft(targets);
}

CString& CString::TrimLeft()
{
    trimLeftIf(m_s, isSpaceChar);
    return *this;
}

CString& CString::TrimLeft(char target)
{
    trimLeftIf(m_s, [target](const std::string& s, std::size_t p, std::size_t l) {
        return isByteChar(s, p, l, target);
    });
    return *this;
}

CString& CString::TrimLeft(const char* targets)
{
    trimLeftIf(m_s, [targets](const std::string& s, std::size_t p, std::size_t l) {
        return inSet(s, p, l, targets);
    });
    return *this;
}

CString& CString::TrimRight()
{
    trimRightIf(m_s, isSpaceChar);
    return *this;
}

CString& CString::TrimRight(char target)
{
    trimRightIf(m_s, [target](const std::string& s, std::size_t p, std::size_t l) {
        return isByteChar(s, p, l, target);
    });
    return *this;
}

CString& CString::TrimRight(const char* targets)
{
    trimRightIf(m_s, [targets](const std::string& s, std::size_t p, std::size_t l) {
        return inSet(s, p, l, targets);
    });
    return *this;
}

int CString::Replace(const char* oldText, const char* newText)
{
    // An empty oldText would match without moving pos forward, and the loop below would not end.
    if (!oldText || !*oldText)
        return 0;
    // Copies first: either argument may point into this string.
    const std::string from(oldText);
    const std::string to(newText ? newText : "");
    std::string out;
    int count = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = findText(m_s, from.data(), from.size(), pos);
        if (hit == std::string::npos)
            break;
        // The search goes on in the unchanged m_s after each match, so inserted text is never
        // matched again: replacing "-" by "--" in "a-b" gives "a--b" and count 1.
        out.append(m_s, pos, hit - pos);
        out += to;
        pos = hit + from.size();
        ++count;
    }
    // The text after the last match is still to be copied. Without a match m_s is left alone.
    if (count) {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return count;
}

int CString::Replace(char oldCh, char newCh)
{
    // Gives 0 even if the character occurs, as nothing would change.
    if (oldCh == newCh)
        return 0;
    int count = 0;
    for (std::size_t pos = 0; pos < m_s.size();) {
        const std::size_t len = charLenAt(m_s, pos);
        if (isByteChar(m_s, pos, len, oldCh)) {
            m_s[pos] = newCh;
            ++count;
        }
        pos += len;
    }
    return count;
}

int CString::Remove(char ch)
{
    std::string out;
    out.reserve(m_s.size());
    int count = 0;
    for (std::size_t pos = 0; pos < m_s.size();) {
        const std::size_t len = charLenAt(m_s, pos);
        if (isByteChar(m_s, pos, len, ch))
            ++count;
        else
            out.append(m_s, pos, len);
        pos += len;
    }
    if (count)
        m_s.swap(out);
    return count;
}

int CString::Insert(int index, char ch)
{
    // index is a byte position: negative inserts at the front, too large appends. The result is
    // the new length.
    m_s.insert(clampTo(index, m_s.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    if (s) {
        // s may point into m_s, which the insertion moves.
        const std::string copy(s);
        m_s.insert(clampTo(index, m_s.size()), copy);
    }
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A negative index becomes 0 without reducing count, so Delete(-2, 3) removes the first three
    // bytes. On "abcde", Delete(3, 10) removes two and returns 3.
    const std::size_t from = clampTo(index, m_s.size());
    m_s.erase(from, clampTo(count, m_s.size() - from));
    return GetLength();
}

CString& CString::MakeUpper()
{
    for (std::size_t pos = 0; pos < m_s.size();) {
        const std::size_t len = charLenAt(m_s, pos);
        // Double-byte characters are stepped over whole, since a trail byte can have the value of
        // a Latin letter.
        if (len == 1)
            m_s[pos] = static_cast<char>(tz::mbcsFoldUpper(static_cast<unsigned char>(m_s[pos])));
        pos += len;
    }
    return *this;
}

CString& CString::MakeLower()
{
    for (std::size_t pos = 0; pos < m_s.size();) {
        const std::size_t len = charLenAt(m_s, pos);
        if (len == 1)
            m_s[pos] = static_cast<char>(tz::mbcsFoldLower(static_cast<unsigned char>(m_s[pos])));
        pos += len;
    }
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverses characters, keeping each double-byte character's bytes in order.
    std::string out(m_s.size(), '\0');
    // Fills out from the back: for A, a double-byte XY, then B, end goes 4, 3, 1, 0 and the result
    // is B, XY, A.
    std::size_t end = m_s.size();
    for (std::size_t pos = 0; pos < m_s.size();) {
        const std::size_t len = charLenAt(m_s, pos);
        end -= len;
        std::memcpy(&out[end], m_s.data() + pos, len);
        pos += len;
    }
    m_s.swap(out);
    return *this;
}

CString CString::SpanIncluding(const char* charSet) const
{
    std::size_t pos = 0;
    while (pos < m_s.size()) {
        const std::size_t len = charLenAt(m_s, pos);
        if (!inSet(m_s, pos, len, charSet))
            break;
        pos += len;
    }
    return CString(m_s.substr(0, pos));
}

CString CString::SpanExcluding(const char* charSet) const
{
    std::size_t pos = 0;
    while (pos < m_s.size()) {
        const std::size_t len = charLenAt(m_s, pos);
        if (inSet(m_s, pos, len, charSet))
            break;
        pos += len;
    }
    return CString(m_s.substr(0, pos));
}

CString CString::Tokenize(const char* tokens, int& start) const
{
    // Callers loop until start is -1. With "," as delimiter, ",a,,b" from 0 gives "a" and start 3,
    // then "b"; the call after that sets -1.
    if (start < 0 || static_cast<std::size_t>(start) >= m_s.size()) {
        start = -1;
        return CString();
    }
    std::size_t pos = boundaryFrom(m_s, static_cast<std::size_t>(start));
    // Without delimiters the rest of the text is one token, and start at the length makes the next
    // call report the end.
    if (!tokens || !*tokens) {
        start = GetLength();
        return CString(m_s.substr(pos));
    }
    // Skipping the whole run of delimiters means adjacent ones never produce an empty token.
    while (pos < m_s.size()) {
        const std::size_t len = charLenAt(m_s, pos);
        if (!inSet(m_s, pos, len, tokens))
            break;
        pos += len;
    }
    if (pos >= m_s.size()) {
        start = -1;
        return CString();
    }
    const std::size_t from = pos;
    while (pos < m_s.size()) {
        const std::size_t len = charLenAt(m_s, pos);
        if (inSet(m_s, pos, len, tokens))
            break;
        pos += len;
    }
    // Past the delimiter that ended the token (a delimiter may be two bytes).
    start = static_cast<int>(pos + charLenAt(m_s, pos));
    return CString(m_s.substr(from, pos - from));
}

CString operator+(const CString& a, const CString& b)
{
    // Appends to a copy, so neither operand changes; the overloads below do the same, and a null
    // pointer operand adds nothing.
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

namespace {
inline int cmp(const CString& a, const char* b) { return a.Compare(b); }
inline int cmp(const CString& a, const CString& b)
{
    // Compares both full byte sequences, embedded NULs included, while the overload above takes
    // its right side only up to the terminator.
    const int r = a.str().compare(b.str());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
} // namespace

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, const char* b) { return cmp(a, b) == 0; }
// Null compares as empty text here, so a null pointer equals an empty CString.
bool operator==(const char* a, const CString& b) { return cmp(b, a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return cmp(a, b) != 0; }
bool operator!=(const char* a, const CString& b) { return cmp(b, a) != 0; }
bool operator<(const CString& a, const CString& b) { return cmp(a, b) < 0; }
bool operator<(const CString& a, const char* b) { return cmp(a, b) < 0; }
// With the pointer on the left the operands are swapped, so the sign test is mirrored: a < b is
// asked as b compared with a being above 0.
bool operator<(const char* a, const CString& b) { return cmp(b, a) > 0; }
bool operator>(const CString& a, const CString& b) { return cmp(a, b) > 0; }
bool operator>(const CString& a, const char* b) { return cmp(a, b) > 0; }
bool operator>(const char* a, const CString& b) { return cmp(b, a) < 0; }
bool operator<=(const CString& a, const CString& b) { return cmp(a, b) <= 0; }
bool operator<=(const CString& a, const char* b) { return cmp(a, b) <= 0; }
bool operator<=(const char* a, const CString& b) { return cmp(b, a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return cmp(a, b) >= 0; }
bool operator>=(const CString& a, const char* b) { return cmp(a, b) >= 0; }
bool operator>=(const char* a, const CString& b) { return cmp(b, a) <= 0; }

// The quotes make an empty string or blanks at either end visible in the output.
void PrintTo(const CString& s, std::ostream* os) { *os << '"' << gbkToUtf8(s.str()) << '"'; }
