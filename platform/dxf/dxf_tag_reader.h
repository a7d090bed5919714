#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// One group: its code, the text of its value line and the line the code stood on.
struct DxfTag {
  int code = 0;
  std::string_view value;  // valid until the next call of the reader
  long line = 0;
};

// Splits an ASCII drawing file into groups, streaming it through a fixed buffer so that
// a file of any size (or a line of any length) costs bounded memory. Comments (999) are
// skipped. A line longer than kMaxLine, a NUL byte, a code line that is not a number or
// a file that ends after a code line is an error naming the line.
class DxfTagReader {
 public:
  // Room for what any line of 1 MiB becomes once read: a text of characters code page 936
  // has no form for is kept as \U+XXXX escapes, up to seven bytes for each byte read. The
  // writer never writes a longer line.
  static constexpr std::size_t kMaxLine = 8 << 20;

  DxfTagReader();
  ~DxfTagReader();
  DxfTagReader(const DxfTagReader&) = delete;
  DxfTagReader& operator=(const DxfTagReader&) = delete;

  // Opens a file; false (and error()) when it cannot be read.
  bool openFile(const char* path);
  // Reads from memory that outlives the reader. `linesBefore`: lines counted as read
  // already (a part of a file; then its first line is not looked at as a file's first).
  void openMemory(const char* data, std::size_t size, long linesBefore = 0);

  enum Result { kTag, kEnd, kError };
  Result next(DxfTag& tag);
  // Puts the last tag back: the next call gives it again (its value stays valid).
  void pushBack() { m_pushedBack = true; }

  // Where the next group begins, in memory (when reading memory) and as an offset.
  const char* position() const { return m_begin; }
  std::size_t offset() const { return m_consumed; }
  // Up to `n` bytes of the input from `offset`, wherever the reader stands (read into
  // `buf` from a file, a view of memory): for reading ahead on other threads.
  std::string_view peekAt(std::size_t offset, std::size_t n, std::vector<char>& buf) const;
  // Goes on from `offset` of the input, `linesBefore` lines into it (a point the caller
  // found on a line's start); a tag pushed back is dropped.
  bool seekTo(std::size_t offset, long linesBefore);

  const std::string& error() const { return m_error; }  // "line N: what" without the file
  long errorLine() const { return m_errorLine; }
  long line() const { return m_line; }
  std::size_t bytesRead() const { return m_consumed; }

 private:
  bool fill();
  // The next line without its end; false at the end of the input (or an error).
  bool readLine(std::string_view& out);
  Result fail(long line, const std::string& what);

  std::FILE* m_file = nullptr;
  std::vector<char> m_buffer;
  const char* m_begin = nullptr;  // unread data
  const char* m_end = nullptr;
  const char* m_nulAt = nullptr;  // the first NUL byte of the unread data, if any
  bool m_eof = false;
  bool m_memory = false;
  const char* m_memoryStart = nullptr;
  std::size_t m_memorySize = 0;
  long m_line = 0;
  std::size_t m_consumed = 0;
  std::string m_error;
  long m_errorLine = 0;
  bool m_pushedBack = false;
  bool m_failed = false;
  DxfTag m_last;
};

// Text of a line for a message: at most 40 bytes, control bytes shown as '?'.
std::string dxfQuoteForMessage(std::string_view text);
