/*
 * Collects what the library prints and hands each non-empty piece to an optional listener.
 * acutPrintf formats its text first and passes it on in one write, so a message reaches the
 * listener whole.
 */
#include "platform/ed/command_line.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/ed/editor.h"

void TzCommandLine::write(const char* text) {
  if (text == nullptr || *text == '\0') return;
  write(std::string(text));
}

void TzCommandLine::write(const std::string& text) {
  if (text.empty()) return;
  m_text += text;
  // A copy, so a listener that replaces itself does not destroy the function it runs in.
  std::function<void(const std::string&)> listener = m_listener;
  if (listener) listener(text);
}

void TzCommandLine::setListener(std::function<void(const std::string&)> listener) {
  m_listener = std::move(listener);
}

int acutPrintf(const char* format, ...) {
  if (format == nullptr) return -1;
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  // vsnprintf uses up args, so a second pass over the same values needs its own copy, taken before
  // the first call.
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return n;
  }
  // n leaves out the terminator: 511 bytes still fit in small, 512 go through the heap buffer.
  if (static_cast<std::size_t>(n) < sizeof small) {
    va_end(again);
    tzEditor().commandLine().write(std::string(small, static_cast<std::size_t>(n)));
    return n;
  }
  std::vector<char> big(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, again);
  va_end(again);
  tzEditor().commandLine().write(std::string(big.data(), static_cast<std::size_t>(n)));
  return n;
}
