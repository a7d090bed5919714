#pragma once
// CString: the MFC multibyte string, holding code-page-936 (GBK) bytes.
//
// Lengths and indexes count bytes, as in the multibyte MFC. Searching, trimming, replacing and
// case folding work on characters (see platform/mbcs/mbcs.h): a trail byte of a double-byte
// character is never matched, trimmed or folded. No method reads outside the string whatever
// its arguments: negative or too large indexes and counts are clamped.
#include <iosfwd>
#include <string>

#include "platform/mfc/win_types.h"

class CString {
public:
    CString() = default;
    CString(const char* s); // nullptr gives the empty string
    CString(const unsigned char* s);
    CString(const char* s, int length); // at most length bytes, stopping at none
    CString(char ch, int count = 1);
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    explicit CString(const std::string& bytes) : m_s(bytes) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* s);
    CString& operator=(const unsigned char* s);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }

    // '\0' for an index outside the string; SetAt outside it does nothing.
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }

    operator LPCTSTR() const { return m_s.c_str(); }
    LPCTSTR GetString() const { return m_s.c_str(); }
    // The bytes as a std::string, for the conversion helpers at the edges.
    const std::string& str() const { return m_s; }

    // A writable buffer of at least minLength bytes (plus the terminator). ReleaseBuffer ends
    // the string at newLength bytes, or at the first '\0' when newLength is -1.
    LPTSTR GetBuffer(int minLength = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // printf formatting of any length. CString arguments must be passed as (LPCTSTR)s.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    CString& operator+=(const CString& s);
    CString& operator+=(const char* s);
    CString& operator+=(char ch);
    void Append(const char* s);
    void Append(const char* s, int length);
    void AppendChar(char ch);

    // Byte-wise (as _mbscmp) and ignoring the case of Latin letters (as _mbsicmp).
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    // Byte index of the first match at or after start, or -1. Matches start on a character.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    CString& Trim();
    CString& Trim(char target);
    CString& Trim(const char* targets);
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);

    // All non-overlapping occurrences, left to right; returns how many. An empty old gives 0.
    int Replace(const char* oldText, const char* newText);
    int Replace(char oldCh, char newCh);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;
    // The next token after start, skipping leading delimiters; start moves past it, or
    // becomes -1 (with an empty result) when no token is left.
    CString Tokenize(const char* tokens, int& start) const;

private:
    std::string m_s;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);

// Test output: the text as UTF-8.
void PrintTo(const CString& s, std::ostream* os);
