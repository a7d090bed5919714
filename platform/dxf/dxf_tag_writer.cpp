/*
 * Formats groups into one memory buffer and hands it to the file in blocks of about 1 MiB. The
 * typed methods append the code line, then the value and its newline, and only then test the
 * buffer's size. A writer without a file never flushes, so text() keeps everything for another
 * writer's append(). A failed write stops later ones and shows in finish(), which has to be the
 * last call.
 */
#include "platform/dxf/dxf_tag_writer.h"

#include <charconv>
#include <cmath>
#include "platform/dxf/dxf_tag_reader.h"
#include "platform/dxf/dxf_text_codec.h"

void dxfAppendReal(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0.0;  // a file cannot hold them; readers refuse them
  if (v == 0.0) v = 0.0;           // no "-0"
  char buf[32];
  // The shortest form of a double has at most 24 characters, so buf is large enough. 100 gives
  // "100" and then gets ".0"; 1e+20 already has an "e".
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  out.append(s.data(), s.size());
  // Readers take "1" as a real too, but a decimal point shows the value is one.
  if (s.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

DxfTagWriter::DxfTagWriter(std::FILE* file) : m_file(file) { m_buf.reserve(kFlushAt + 4096); }

DxfTagWriter::DxfTagWriter() : m_file(nullptr) {}

// Writes nothing and leaves the file open: text still in m_buf is lost unless finish() ran.
DxfTagWriter::~DxfTagWriter() = default;

void DxfTagWriter::append(std::string_view text) {
  // Flushing before the new text is added keeps the file in order.
  if (m_file != nullptr && m_buf.size() + text.size() >= kFlushAt) {
    flush();
    if (text.size() >= kFlushAt) {  // large parts go straight to the file
      if (!m_failed && std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) m_failed = true;
      m_written += text.size();
      return;
    }
  }
  m_buf.append(text.data(), text.size());
}

namespace {
// Every code line a file can hold ("  0\n" to "1071\n"), made once: most lines of a file
// are code lines.
struct CodeLines {
  char text[1072][6];
  std::uint8_t len[1072];
  CodeLines() {
    for (int c = 0; c < 1072; ++c) {
      char buf[8];
      auto r = std::to_chars(buf, buf + sizeof buf, c);
      std::size_t n = static_cast<std::size_t>(r.ptr - buf), k = 0;
      // Pads to three columns: 8 becomes two spaces and "8".
      for (; n + k < 3; ++k) text[c][k] = ' ';
      for (std::size_t i = 0; i < n; ++i) text[c][k++] = buf[i];
      text[c][k++] = '\n';
      len[c] = static_cast<std::uint8_t>(k);
    }
  }
};
const CodeLines kCodeLines;
}  // namespace

void DxfTagWriter::code(int c) {
  if (c >= 0 && c < 1072) {
    m_buf.append(kCodeLines.text[c], kCodeLines.len[c]);
    return;
  }
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, c);
  const std::size_t len = static_cast<std::size_t>(r.ptr - buf);
  if (len < 3) m_buf.append(3 - len, ' ');
  m_buf.append(buf, len);
  m_buf += '\n';
}

void DxfTagWriter::str(int c, std::string_view text) {
  code(c);
  const std::size_t start = m_buf.size();
  if (dxfNeedsCaret(text)) dxfEncodeCaret(text, m_buf);
  else m_buf.append(text.data(), text.size());
  // Measured after encoding, since the caret form can lengthen the text.
  if (m_buf.size() - start > DxfTagReader::kMaxLine) m_lineTooLong = true;
  m_buf += '\n';
  flushIfFull();
}

// The value must hold no line break, as nothing is encoded here.
void DxfTagWriter::raw(int c, std::string_view valueLine) {
  code(c);
  if (valueLine.size() > DxfTagReader::kMaxLine) m_lineTooLong = true;
  m_buf.append(valueLine.data(), valueLine.size());
  m_buf += '\n';
  flushIfFull();
}

void DxfTagWriter::real(int c, double v) {
  code(c);
  dxfAppendReal(m_buf, v);
  m_buf += '\n';
  flushIfFull();
}

void DxfTagWriter::integer(int c, long long v) {
  code(c);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  m_buf.append(buf, r.ptr);
  m_buf += '\n';
  flushIfFull();
}

void DxfTagWriter::handle(int c, std::uint64_t h) {
  code(c);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
  for (char* p = buf; p != r.ptr; ++p)
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 32);
  m_buf.append(buf, r.ptr);
  m_buf += '\n';
  flushIfFull();
}

// Y goes under the code plus 10: point(11, x, y) writes groups 11 and 21.
void DxfTagWriter::point(int c, double x, double y) {
  real(c, x);
  real(c + 10, y);
}

void DxfTagWriter::point(int c, double x, double y, double z) {
  real(c, x);
  real(c + 10, y);
  real(c + 20, z);
}

void DxfTagWriter::flush() {
  if (m_buf.empty() || m_file == nullptr) return;
  // After a failure the buffer is still counted and emptied, so memory stays bounded.
  if (!m_failed && std::fwrite(m_buf.data(), 1, m_buf.size(), m_file) != m_buf.size()) m_failed = true;
  m_written += m_buf.size();
  m_buf.clear();
}

bool DxfTagWriter::finish() {
  flush();
  // fflush brings out errors on data that stdio still held.
  if (!m_failed && m_file != nullptr && std::fflush(m_file) != 0) m_failed = true;
  return !m_failed;
}
