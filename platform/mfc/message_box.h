#pragma once
// Message boxes without a window: every message is recorded in a process-wide sink (which tests
// read and the command-line program prints through its listener) and answered with IDOK.
#include <functional>
#include <vector>

#include "platform/mfc/cstring.h"
#include "platform/mfc/win_types.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

namespace tz {

struct MessageRecord {
    UINT type = MB_OK;
    CString text;
    CString caption;
};

class MessageSink {
public:
    // Texts of the messages recorded since the last clear(), oldest first.
    static std::vector<CString> messages();
    static const std::vector<MessageRecord>& records();
    static void clear();
    // Called with each message's text as it is recorded; an empty function removes it.
    static void setListener(std::function<void(const CString&)> listener);

    // Records one message and answers it; what the message-box functions call.
    static int post(UINT type, LPCTSTR text, LPCTSTR caption);
};

} // namespace tz
