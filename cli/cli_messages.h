#pragma once
// What the command tells its user: one line per message on stderr, in UTF-8 (the
// terminal's encoding), each starting with the command's name. Text from the drawing is
// code page 936 and is converted here, at the edge.
#include <string>

#include "platform/mfc/cstring.h"

// Exit codes of every command.
enum TzExitCode { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// UTF-8 form of drawing text (a byte that is no GBK becomes '?').
std::string tzUtf8(const CString& gbk);
// Code-page-936 form of a UTF-8 argument; false when it is no UTF-8 or has no GBK form.
bool tzGbkFromUtf8(const std::string& utf8, CString& gbk);

// The command's name in messages ("tzprint compose"); set once by the entry point.
void tzSetCommandName(const std::string& name);

void tzInfo(const std::string& utf8);
void tzWarn(const std::string& utf8);
// Prints the error and answers kExitFailed (or the code given), so a command can
// `return tzFail(...)`.
int tzFail(const std::string& utf8, int code = kExitFailed);
// A bad use of the command: the message and a hint to --help; answers kExitUsage.
int tzUsage(const std::string& utf8);

// Message boxes the library shows (a file it cannot find) go to stderr too.
void tzForwardMessageBoxes();

// Control characters shown as escapes (\n, \t, \u001b), as --json shows them.
std::string tzEscapeControls(const std::string& utf8);
// A drawing file's error for a message: the path as given (UTF-8), what the reader said
// (names in code page 936) in UTF-8, control characters escaped.
std::string tzFileErrorText(const std::string& error, const std::string& path);

// Quotes a name for a message: 'name', control characters escaped.
std::string tzQuote(const std::string& utf8);
std::string tzQuote(const CString& gbk);
