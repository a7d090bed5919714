#pragma once
#include <cstdint>
#include "platform/ge/adesk.h"

// A colour as the drawing keeps it: by layer, by block, an index of the 256-colour
// table, or a true colour.
class AcCmColor {
 public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kForeground = 0xC5,
    kNone = 0xC8
  };
  AcCmColor() = default;  // by layer
  ColorMethod colorMethod() const { return m_method; }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByACI() const { return m_method == kByACI; }
  bool isByColor() const { return m_method == kByColor; }
  // 256 by layer, 0 by block, 1..255 an index; true colours answer their nearest index 7.
  Adesk::UInt16 colorIndex() const;
  void setColorIndex(Adesk::UInt16 index);  // 0 by block, 256 by layer, others an index
  void setByLayer() {
    m_method = kByLayer;
    m_index = 256;
  }
  void setByBlock() {
    m_method = kByBlock;
    m_index = 0;
  }
  void setRGB(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b);
  Adesk::UInt8 red() const { return static_cast<Adesk::UInt8>(m_rgb >> 16); }
  Adesk::UInt8 green() const { return static_cast<Adesk::UInt8>(m_rgb >> 8); }
  Adesk::UInt8 blue() const { return static_cast<Adesk::UInt8>(m_rgb); }
  std::uint32_t rgb() const { return m_rgb; }  // 0x00RRGGBB, for true colours (group code 420)
  bool operator==(const AcCmColor& o) const {
    return m_method == o.m_method && m_index == o.m_index && m_rgb == o.m_rgb;
  }
  bool operator!=(const AcCmColor& o) const { return !(*this == o); }

 private:
  ColorMethod m_method = kByLayer;
  Adesk::UInt16 m_index = 256;
  std::uint32_t m_rgb = 0;
};
