/*
 * Formats messages and converts text between UTF-8 and code page 936. Information, warnings,
 * errors and forwarded message boxes pass through one function, which adds the command name,
 * escapes control characters and flushes. The error functions also hand back an exit code for the
 * command to return.
 */
#include "cli/cli_messages.h"

#include <cstdio>

#include "platform/mbcs/code_page.h"
#include "platform/mfc/message_box.h"

namespace {
// A local static is built at its first use, so a message works before the entry point has set a
// name.
std::string& commandName() {
  static std::string name = "tzprint";
  return name;
}

void line(const char* kind, const std::string& text) {
  // One line each: a control character in it came with a name or an option.
  std::fprintf(stderr, "%s: %s%s\n", commandName().c_str(), kind, tzEscapeControls(text).c_str());
  std::fflush(stderr);
}
}  // namespace

std::string tzUtf8(const CString& gbk) { return gbkToUtf8(std::string(gbk.GetString(), gbk.GetLength())); }

bool tzGbkFromUtf8(const std::string& utf8, CString& gbk) {
  std::string out;
  if (!isValidUtf8(utf8) || !tzConvert(utf8, "UTF-8", "GBK", out)) return false;
  // Assigned only after both steps succeed, so a refused text leaves the caller's string as it
  // was.
  gbk = CString(out.c_str(), static_cast<int>(out.size()));
  return true;
}

void tzSetCommandName(const std::string& name) { commandName() = name; }

void tzInfo(const std::string& utf8) { line("", utf8); }
void tzWarn(const std::string& utf8) { line("warning: ", utf8); }

int tzFail(const std::string& utf8, int code) {
  line("error: ", utf8);
  return code;
}

int tzUsage(const std::string& utf8) {
  line("error: ", utf8 + " (see --help)");
  return kExitUsage;
}

void tzForwardMessageBoxes() {
  tz::MessageSink::setListener([](const CString& text) { line("", tzUtf8(text)); });
}

std::string tzEscapeControls(const std::string& utf8) {
  std::string out;
  // The byte must be unsigned: as a negative char, a UTF-8 byte from 0x80 up would pass for a
  // control character.
  for (unsigned char c : utf8) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string tzQuote(const std::string& utf8) { return "'" + tzEscapeControls(utf8) + "'"; }

std::string tzFileErrorText(const std::string& error, const std::string& path) {
  // "path:line: what": the path as given, the rest the reader's, in code page 936.
  const bool named = error.compare(0, path.size(), path) == 0;
  const std::string rest = named ? error.substr(path.size()) : error;
  return tzEscapeControls((named ? path : std::string()) +
                          tzUtf8(CString(rest.c_str(), static_cast<int>(rest.size()))));
}
std::string tzQuote(const CString& gbk) { return tzQuote(tzUtf8(gbk)); }
