/*
 * Keeps two process-wide counts: wait cursors now alive, and Restore calls, which only go up.
 */
#include "platform/mfc/wait_cursor.h"

namespace {
int g_nesting = 0;
int g_restores = 0;
} // namespace

CWaitCursor::CWaitCursor() { ++g_nesting; }

CWaitCursor::~CWaitCursor() { --g_nesting; }

void CWaitCursor::Restore() { ++g_restores; }

int CWaitCursor::nestingCount() { return g_nesting; }

int CWaitCursor::restoreCount() { return g_restores; }
