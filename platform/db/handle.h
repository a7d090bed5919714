#pragma once
#include <cstdint>
#include <string>

// A 64-bit object handle. The print records keep it as a low and a high 32-bit word.
class AcDbHandle {
 public:
  AcDbHandle() = default;
  AcDbHandle(std::uint64_t v) : m_value(v) {}
  AcDbHandle(std::uint32_t low, std::uint32_t high) : m_value((static_cast<std::uint64_t>(high) << 32) | low) {}
  // Parses upper-case or lower-case hexadecimal text; anything else gives the null handle.
  explicit AcDbHandle(const char* hex);

  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }
  std::uint32_t low() const { return static_cast<std::uint32_t>(m_value); }
  std::uint32_t high() const { return static_cast<std::uint32_t>(m_value >> 32); }
  std::uint64_t value() const { return m_value; }
  // Upper-case hexadecimal without leading zeros, as drawing files write handles.
  std::string toString() const;
  void getIntoAsciiBuffer(char* buf, std::size_t size) const;

  AcDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  bool operator==(const AcDbHandle& o) const { return m_value == o.m_value; }
  bool operator!=(const AcDbHandle& o) const { return m_value != o.m_value; }
  bool operator<(const AcDbHandle& o) const { return m_value < o.m_value; }

 private:
  std::uint64_t m_value = 0;
};
