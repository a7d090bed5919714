#pragma once
#include <functional>
#include <string>

// The editor's command line: everything acutPrintf writes, kept until cleared (tests read
// it) and passed to a listener as it comes (the program prints it).
class TzCommandLine {
 public:
  void write(const char* text);
  void write(const std::string& text);
  // Everything written since the last clear(), as it was written (GBK bytes).
  const std::string& text() const { return m_text; }
  void clear() { m_text.clear(); }
  // Called with each piece as it is written; an empty function removes it.
  void setListener(std::function<void(const std::string&)> listener);

 private:
  std::string m_text;
  std::function<void(const std::string&)> m_listener;
};

// printf into the command line; returns the number of bytes written (negative on a bad
// format).
int acutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
