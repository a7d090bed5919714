/*
 * Reads ASCII DXF as pairs of lines, a group code and its value, from a file through one sliding
 * buffer or straight from memory. next takes lines from readLine, which calls fill when the buffer
 * holds no whole line. The values handed out are views into the buffer or the memory, so with a
 * file they last only until the next read. The first error sticks: after it next reads nothing
 * more.
 */
#include "platform/dxf/dxf_tag_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t kChunk = 4 << 20;
}

// Control bytes become '?' and text is cut at 40 bytes, so 50 bytes give 45: the 40, three dots
// and two quotes.
std::string dxfQuoteForMessage(std::string_view text) {
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < 40; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  }
  if (text.size() > 40) out += "...";
  out += "'";
  return out;
}

DxfTagReader::DxfTagReader() = default;

DxfTagReader::~DxfTagReader() {
  if (m_file != nullptr) std::fclose(m_file);
}

bool DxfTagReader::openFile(const char* path) {
  // Opened without blocking and checked before reading, so that a FIFO or a device put
  // in the file's place after the caller looked is refused rather than waited on.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    m_error = fd < 0 ? std::strerror(errno) : "not a regular file";
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // From here the FILE owns the descriptor; if fdopen fails it is still ours to close, after errno
  // has been read.
  m_file = ::fdopen(fd, "rb");
  if (m_file == nullptr) {
    m_error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // The buffer holds the longest allowed line twice over, so a tag never needs more.
  m_buffer.resize(kChunk + 2 * kMaxLine + 16);
  m_begin = m_end = m_buffer.data();
  return true;
}

void DxfTagReader::openMemory(const char* data, std::size_t size, long linesBefore) {
  m_memory = true;
  m_eof = true;
  m_begin = m_memoryStart = data;
  m_end = data + size;
  m_memorySize = size;
  m_line = linesBefore;
  // With m_eof set, fill never touches the buffer, so this one search must cover the whole block.
  m_nulAt = static_cast<const char*>(std::memchr(data, '\0', size));
}

// Looks ahead without moving the reading position: pread leaves the file offset alone. From a file
// the result lives in buf, from memory it points into the block. It may be short: offset 90 of 100
// bytes with n 20 gives 10.
std::string_view DxfTagReader::peekAt(std::size_t offset, std::size_t n, std::vector<char>& buf) const {
  if (m_memory) {
    if (offset >= m_memorySize) return std::string_view();
    return std::string_view(m_memoryStart + offset, std::min(n, m_memorySize - offset));
  }
  buf.resize(n);
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fileno(m_file), buf.data() + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return std::string_view();  // the usual reading meets the fault itself
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return std::string_view(buf.data(), got);
}

bool DxfTagReader::seekTo(std::size_t offset, long linesBefore) {
  m_pushedBack = false;
  m_line = linesBefore;
  m_consumed = offset;
  if (m_memory) {
    m_begin = m_memoryStart + std::min(offset, m_memorySize);
    return offset <= m_memorySize;
  }
  // Emptying the window makes the next readLine fill from the new place; a stale m_eof would end
  // the input there instead.
  m_begin = m_end = m_buffer.data();
  m_nulAt = nullptr;
  m_eof = false;
  return std::fseek(m_file, static_cast<long>(offset), SEEK_SET) == 0;
}

bool DxfTagReader::fill() {
  if (m_eof) return false;
  const std::size_t left = static_cast<std::size_t>(m_end - m_begin);
  const std::ptrdiff_t shift = m_begin - m_buffer.data();
  if (shift != 0 && left > 0) std::memmove(m_buffer.data(), m_begin, left);
  if (m_nulAt != nullptr) m_nulAt -= shift;
  m_begin = m_buffer.data();
  m_end = m_begin + left;
  // readLine calls this with at most kMaxLine bytes left, so there is always room. The move above
  // shifts bytes under views given out earlier.
  const std::size_t room = m_buffer.size() - left;
  const std::size_t got = std::fread(m_buffer.data() + left, 1, room, m_file);
  if (got < room) m_eof = true;
  // One look for a NUL byte per chunk instead of one per line.
  if (m_nulAt == nullptr) m_nulAt = static_cast<const char*>(std::memchr(m_buffer.data() + left, '\0', got));
  m_end += got;
  return got > 0;
}

bool DxfTagReader::readLine(std::string_view& out) {
  for (;;) {
    const std::size_t avail = static_cast<std::size_t>(m_end - m_begin);
    // The newline may stand just behind kMaxLine bytes, hence the one extra byte: a line of
    // exactly that length passes, one byte more fails. A '\r' counts towards the length.
    const char* nl =
        static_cast<const char*>(std::memchr(m_begin, '\n', avail > kMaxLine + 1 ? kMaxLine + 1 : avail));
    if (nl == nullptr && avail > kMaxLine) {
      fail(m_line + 1, "a line longer than " + std::to_string(kMaxLine) + " bytes");
      return false;
    }
    if (nl == nullptr && !m_eof) {
      // This cannot spin: a read that brings nothing sets m_eof, and the leftover is then taken as
      // a last line without newline.
      fill();
      continue;
    }
    const char* stop = nl != nullptr ? nl : m_end;
    if (nl == nullptr && avail == 0) return false;  // clean end of input
    const char* lineBegin = m_begin;
    std::size_t len = static_cast<std::size_t>(stop - lineBegin);
    m_begin = nl != nullptr ? nl + 1 : m_end;
    m_consumed += static_cast<std::size_t>(m_begin - lineBegin);
    ++m_line;
    if (len > 0 && lineBegin[len - 1] == '\r') --len;
    if (m_nulAt != nullptr && m_nulAt >= lineBegin && m_nulAt < lineBegin + len) {
      fail(m_line, "binary data (a NUL byte) where a text line was expected");
      return false;
    }
    out = std::string_view(lineBegin, len);
    return true;
  }
}

DxfTagReader::Result DxfTagReader::fail(long line, const std::string& what) {
  if (!m_failed) {
    m_failed = true;
    m_errorLine = line;
    m_error = what;
  }
  return kError;
}

DxfTagReader::Result DxfTagReader::next(DxfTag& tag) {
  if (m_pushedBack) {
    m_pushedBack = false;
    tag = m_last;
    return kTag;
  }
  for (;;) {
    if (m_failed) return kError;
    // The usual code line ("  10", right-aligned, at most 4 digits) is parsed in place.
    // Every look stays within the first 8 bytes, which the check of the length makes sure
    // are there; a longer or odd code line takes the general path below.
    if (m_line > 0 && m_end - m_begin >= 8) {
      const char* p = m_begin;
      const char* const limit = m_begin + 8;
      while (p < limit && *p == ' ') ++p;
      long code = 0;
      const char* digits = p;
      while (p < limit && *p >= '0' && *p <= '9' && p - digits < 4) code = code * 10 + (*p++ - '0');
      if (p < limit && *p == '\r') ++p;
      if (p > digits && p < limit && *p == '\n' && code <= 1071) {
        m_consumed += static_cast<std::size_t>(p + 1 - m_begin);
        m_begin = p + 1;
        const long codeLineNo = ++m_line;
        std::string_view value;
        if (!readLine(value)) {
          if (m_failed) return kError;
          return fail(codeLineNo,
                      "the file ends where the value of group code " + std::to_string(code) + " was expected");
        }
        if (code == 999) continue;
        tag.code = static_cast<int>(code);
        tag.value = value;
        tag.line = codeLineNo;
        m_last = tag;
        return kTag;
      }
    }
    std::string_view codeLine;
    // Input that ends before a code is the normal end; ending before a value, below, is an error.
    if (!readLine(codeLine)) return m_failed ? kError : kEnd;
    const long codeLineNo = m_line;
    if (codeLineNo == 1) {
      if (codeLine.size() >= 18 && codeLine.substr(0, 18) == "AutoCAD Binary DXF")
        return fail(1, "a binary drawing file; an ASCII DXF file was expected");
      if (codeLine.size() >= 3 && codeLine.substr(0, 3) == "\xEF\xBB\xBF") codeLine.remove_prefix(3);
    }
    // The code: an integer, spaces allowed around it.
    std::size_t i = 0, n = codeLine.size();
    while (i < n && (codeLine[i] == ' ' || codeLine[i] == '\t')) ++i;
    while (n > i && (codeLine[n - 1] == ' ' || codeLine[n - 1] == '\t')) --n;
    bool negative = false;
    if (i < n && codeLine[i] == '-') {
      negative = true;
      ++i;
    }
    // At most six characters keep the sum far from overflow. "-5" gets through to be reported as
    // out of range, "1e1" is refused as no number.
    if (i >= n || n - i > 6)
      return fail(codeLineNo, "a group code expected, found " + dxfQuoteForMessage(codeLine));
    long code = 0;
    for (std::size_t k = i; k < n; ++k) {
      const char c = codeLine[k];
      if (c < '0' || c > '9')
        return fail(codeLineNo, "a group code expected, found " + dxfQuoteForMessage(codeLine));
      code = code * 10 + (c - '0');
    }
    if (negative) code = -code;
    if (code < 0 || code > 1071)
      return fail(codeLineNo, "group code " + std::to_string(code) + " is out of range");
    std::string_view value;
    // This may refill the buffer and move codeLine's bytes, so only code and codeLineNo are used
    // afterwards.
    if (!readLine(value)) {
      if (m_failed) return kError;
      return fail(codeLineNo,
                  "the file ends where the value of group code " + std::to_string(code) + " was expected");
    }
    if (code == 999) continue;  // a comment
    tag.code = static_cast<int>(code);
    tag.value = value;
    tag.line = codeLineNo;
    m_last = tag;
    return kTag;
  }
}
