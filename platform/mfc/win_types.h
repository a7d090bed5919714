#pragma once
// The Windows base types, message-box codes and 64-bit time helpers the host code is written
// against. Sizes follow Windows (LONG and DWORD are 32 bits), not the Linux ABI.
#include <cstddef>
#include <cstdint>
#include <ctime>

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef unsigned int UINT;
typedef int INT;
typedef std::uint32_t DWORD;
typedef std::uint32_t ULONG;
typedef std::int32_t LONG;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint16_t USHORT;
typedef short SHORT;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef char CHAR;
typedef char TCHAR;
typedef wchar_t WCHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const char* LPCTSTR;
typedef char* LPTSTR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPWSTR;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef void* HANDLE;
typedef void* HWND;
typedef void* HINSTANCE;
typedef std::int32_t HRESULT;
typedef int errno_t;

#ifndef _T
#define _T(x) x
#endif
#ifndef _TEXT
#define _TEXT(x) x
#endif
#ifndef TEXT
#define TEXT(x) x
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif
// MFC's debug checks compile to nothing in a release build; VERIFY still evaluates.
#ifndef ASSERT
#define ASSERT(f) ((void)0)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// Dialog results.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Message-box buttons and icons.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_ICONHAND 0x00000010u
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u

// 64-bit time of the Windows runtime: seconds since 1970-01-01 UTC.
typedef std::int64_t __time64_t;

inline __time64_t _time64(__time64_t* out)
{
    const __time64_t now = static_cast<__time64_t>(std::time(nullptr));
    if (out)
        *out = now;
    return now;
}

// Local broken-down time; 0 on success, EINVAL (22) when the time cannot be represented.
inline errno_t _localtime64_s(struct tm* out, const __time64_t* t)
{
    if (!out || !t)
        return 22;
    const time_t tt = static_cast<time_t>(*t);
    if (static_cast<__time64_t>(tt) != *t || !localtime_r(&tt, out))
        return 22;
    return 0;
}

inline errno_t _gmtime64_s(struct tm* out, const __time64_t* t)
{
    if (!out || !t)
        return 22;
    const time_t tt = static_cast<time_t>(*t);
    if (static_cast<__time64_t>(tt) != *t || !gmtime_r(&tt, out))
        return 22;
    return 0;
}

// Local broken-down time back to seconds; -1 when it cannot be represented.
inline __time64_t _mktime64(struct tm* t)
{
    if (!t)
        return -1;
    return static_cast<__time64_t>(mktime(t));
}
