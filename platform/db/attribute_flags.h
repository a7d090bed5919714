#pragma once
// The flags attributes and their definitions share (group code 70 of drawing files).
namespace tz {
enum AttributeFlag : unsigned char { kAttInvisible = 1, kAttConstant = 2, kAttVerify = 4, kAttPreset = 8 };
inline void setAttributeFlag(unsigned char& flags, AttributeFlag f, bool on) {
  flags = static_cast<unsigned char>(on ? (flags | f) : (flags & ~f));
}
}  // namespace tz
