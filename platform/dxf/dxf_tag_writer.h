#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class AcDbHandle;
struct AcGePoint3d;

// Writes groups of an ASCII drawing file through a buffer. Numbers are written in their
// shortest form that reads back to the same value; text is written as the database
// holds it (code page 936), control characters in caret form.
class DxfTagWriter {
 public:
  explicit DxfTagWriter(std::FILE* file);
  // Writes into memory only (a part of a file formatted apart): text() holds it all.
  DxfTagWriter();
  ~DxfTagWriter();
  DxfTagWriter(const DxfTagWriter&) = delete;
  DxfTagWriter& operator=(const DxfTagWriter&) = delete;

  void code(int c);
  void str(int c, std::string_view text);
  void raw(int c, std::string_view valueLine);  // written as it is (already file text)
  void real(int c, double v);
  void integer(int c, long long v);
  void handle(int c, std::uint64_t h);  // hexadecimal, "0" for none
  void point(int c, double x, double y);
  void point(int c, double x, double y, double z);

  // Text formatted apart, written as it is.
  void append(std::string_view text);
  const std::string& text() const { return m_buf; }
  void clearText() { m_buf.clear(); }

  // Flushes; false when any write to the file failed.
  bool finish();
  bool failed() const { return m_failed; }
  // Whether a value line longer than a reader takes (DxfTagReader::kMaxLine) was written:
  // such a file is not to be put in place. A part formatted apart passes it on.
  bool lineTooLong() const { return m_lineTooLong; }
  void noteLineTooLong(bool tooLong) { m_lineTooLong = m_lineTooLong || tooLong; }
  std::size_t bytesWritten() const { return m_written + m_buf.size(); }

 private:
  void flushIfFull() {
    if (m_buf.size() >= kFlushAt && m_file != nullptr) flush();
  }
  void flush();

  static constexpr std::size_t kFlushAt = 1 << 20;
  std::FILE* m_file;
  std::string m_buf;
  std::size_t m_written = 0;
  bool m_failed = false;
  bool m_lineTooLong = false;
};

// The shortest text of v that reads back to v ("1", "0.5", "1e+20").
void dxfAppendReal(std::string& out, double v);
