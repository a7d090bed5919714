#pragma once
// CWaitCursor: shows the busy cursor for its lifetime. There is no cursor here; the nesting
// depth is kept so tests can see that every wait cursor ends.

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the busy cursor again after something (a message box) replaced it.
    void Restore();

    // How many wait cursors are alive now, and how many Restore calls there have been.
    static int nestingCount();
    static int restoreCount();
};
