#pragma once
// CStringArray: the MFC array of strings, the CArray of CString.
#include "platform/mfc/carray.h"
#include "platform/mfc/cstring.h"

class CStringArray : public CArray<CString, const CString&> {
public:
    CStringArray() = default;
};
