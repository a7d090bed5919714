/*
 * Cuts a stretch of section text into flat arrays: tags and reals run in parallel, one entry per
 * group, and an item owns a contiguous run of both. dxfSplitPart pulls groups from a memory reader
 * until the text ends, ENDSEC comes or a group cannot be placed, and then takes a half-gathered
 * item back out. dxfNextZeroGroup finds a likely place for a stretch to begin.
 */
#include "platform/dxf/dxf_section_split.h"

#include <cstring>
#include <limits>
#include "platform/dxf/dxf_tag_reader.h"

namespace {
const double kNotRead = std::numeric_limits<double>::quiet_NaN();

// The codes whose values are reals; reading them here takes that work off the loader.
bool isRealCode(int c) {
  return (c >= 10 && c < 60) || (c >= 110 && c < 150) || (c >= 210 && c < 240) || (c >= 460 && c < 470) ||
         (c >= 1010 && c < 1060);
}
}  // namespace

void dxfSplitPart(DxfSplitPart& part) {
  DxfTagReader r;
  // Counting from 1 rather than 0 also skips the reader's first-line checks, which belong to the
  // start of a file alone.
  r.openMemory(part.begin, static_cast<std::size_t>(part.end - part.begin), 1);
  part.tags.clear();
  part.reals.clear();
  part.items.clear();
  part.tags.reserve(static_cast<std::size_t>(part.end - part.begin) / 12);
  part.reals.reserve(part.tags.capacity());
  DxfTag tag;
  bool open = false;  // an item is being gathered
  const char* itemAt = part.begin;
  long itemLines = 1;
  auto closeItem = [&] {
    if (open) part.items.back().count = static_cast<std::uint32_t>(part.tags.size()) - part.items.back().first;
    open = false;
  };
  for (;;) {
    const char* at = r.position();
    const long linesBefore = r.line();
    const DxfTagReader::Result res = r.next(tag);
    if (res == DxfTagReader::kEnd) {
      closeItem();
      part.ended = DxfSplitPart::kClean;
      part.lines = r.line() - 1;
      return;
    }
    if (res == DxfTagReader::kError || (tag.code != 0 && !open)) {
      // The loader reads from the item this belongs to (or from here) itself.
      if (open) {
        // One index cuts both arrays because they grow together: with first 7 and ten groups read,
        // entries 7 to 9 go.
        part.tags.resize(part.items.back().first);
        part.reals.resize(part.items.back().first);
        part.items.pop_back();
        part.stop = itemAt;
        part.stopLines = itemLines;
      } else {
        part.stop = at;
        part.stopLines = linesBefore;
      }
      part.ended = DxfSplitPart::kStop;
      return;
    }
    if (tag.code == 0) {
      closeItem();
      if (tag.value == "ENDSEC") {
        part.ended = DxfSplitPart::kSectionEnd;
        part.after = r.position();
        part.lines = r.line() - 1;
        return;
      }
      part.items.push_back(DxfSplitItem{tag.value, tag.line, static_cast<std::uint32_t>(part.tags.size()), 0});
      open = true;
      itemAt = at;
      itemLines = linesBefore;
      continue;
    }
    part.tags.push_back(DxfObjTag{tag.code, static_cast<std::uint32_t>(tag.value.data() - part.begin),
                                  static_cast<std::uint32_t>(tag.value.size()), tag.line});
    double v = kNotRead;
    // A failed parse may have touched v, so it is set back. The push below happens for text groups
    // too, which keeps reals in step with tags.
    if (isRealCode(tag.code) && !dxfParseReal(tag.value, v)) v = kNotRead;
    part.reals.push_back(v);
  }
}

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

const char* dxfNextZeroGroup(const char* from, const char* end, const char* limit) {
  const char* p = static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
  if (p == nullptr) return nullptr;
  ++p;  // the first whole line after from
  while (p < end && p < limit) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (nl == nullptr) return nullptr;
    const char* q = p;
    while (q < nl && blank(*q)) ++q;
    if (q < nl && *q == '0') {
      const char* r = q + 1;
      while (r < nl && blank(*r)) ++r;
      // The next line decides: "0" before "LINE" is taken, "0" before "10" is not, since there the
      // 0 was probably a value. With no byte after the newline n is '\0' and the line is refused.
      const char n = nl + 1 < end ? nl[1] : '\0';
      if (r == nl && ((n >= 'A' && n <= 'Z') || (n >= 'a' && n <= 'z') || n == '$' || n == '_')) return p;
    }
    p = nl + 1;
  }
  return nullptr;
}
