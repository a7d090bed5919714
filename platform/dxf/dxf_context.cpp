/*
 * Turns the raw text of DXF groups into numbers, strings, handles and object ids, and for writing
 * turns ids back into handles and names. A value goes from the cursor through trimming and parsing
 * to a range check, and a bad one is reported through fail(), which keeps only the first error.
 * idOf notes handles the database does not know yet in m_forward, until noteDefined removes them.
 * Names are folded both when stored and when looked up. Copies of a write context share the noted
 * names, so setRecordsNoted must follow the last noteRecord.
 */
#include "platform/dxf/dxf_context.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include "platform/db/database.h"
#include "platform/db/object.h"
#include "platform/db/object_peek.h"
#include "platform/db/symbol_table.h"
#include "platform/dxf/dxf_tag_reader.h"

// The second byte of a double-byte character can lie between 'a' and 'z', and upper-casing it
// would make another character. Of the bytes 0xB0 0x61 0x62 the first two stay and only 0x62
// becomes 0x42.
std::string dxfFoldName(std::string_view name) {
  std::string out(name);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 0x81 && c <= 0xFE) {  // keep a double-byte character whole
      ++i;
      continue;
    }
    if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
  }
  return out;
}

DxfReadContext::DxfReadContext(AcDbDatabase& db, const std::string& fileName) : m_db(db), m_file(fileName) {
  m_codec.setSource("AC1009", "ANSI_1252");
}

void DxfReadContext::fail(long line, const std::string& what, Acad::ErrorStatus status) {
  if (m_failed) return;
  m_failed = true;
  m_status = status;
  m_errorLine = line;
  m_error = m_file + ":" + std::to_string(line) + ": " + what;
}

namespace {
std::string_view trimmed(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}
}  // namespace

namespace {
// Exact powers of ten a double holds.
const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common "-123.456" without an exponent, when its digits fit 53 bits: then one
// division of two exact doubles is the correctly rounded value, as a full parse gives.
// Adds the run of digits at p to m, four at a time while it can.
inline const char* addDigits(const char* p, const char* e, std::uint64_t& m) {
  while (e - p >= 4) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    // The first test wants 3 in each high half-byte, which also lets ':' to '?' through; adding 6
    // carries those into 0x40, so only '0' to '9' pass both. Digits before another character are
    // left to the loop below.
    if ((w & 0xF0F0F0F0u) != 0x30303030u || ((w + 0x06060606u) & 0xF0F0F0F0u) != 0x30303030u) break;
    w &= 0x0F0F0F0Fu;       // the first digit in the lowest byte
    // For "1234" byte 0 becomes 12 and byte 2 becomes 34; no byte exceeds 99, so nothing carries
    // into its neighbour. The next line adds 12 * 100 + 34.
    w = w * 10 + (w >> 8);  // bytes 0 and 2: two-digit numbers
    m = m * 10000 + (w & 0xFF) * 100 + ((w >> 16) & 0xFF);
    p += 4;
  }
  while (p < e && static_cast<unsigned>(*p - '0') < 10) m = m * 10 + static_cast<unsigned>(*p++ - '0');
  return p;
}

inline bool fastReal(const char* p, const char* e, double& v) {
  bool neg = false;
  if (p < e && (*p == '-' || *p == '+')) neg = *p++ == '-';
  std::uint64_t m = 0;
  const char* start = p;
  p = addDigits(p, e, m);
  std::ptrdiff_t digits = p - start, fraction = 0;
  // Nineteen digits fit in 64 bits; with more, m may have wrapped and must not be used.
  if (digits > 19) return false;
  if (p < e && *p == '.') {
    const char* f = ++p;
    p = addDigits(p, e, m);
    fraction = p - f;
    digits += fraction;
  }
  // Failing here is no error: v is untouched and the caller parses in full. "-12.50" passes with m
  // = 1250 and fraction = 2, giving 12.5 before the sign.
  if (p != e || digits == 0 || digits > 19 || fraction > 22 || m > (1ULL << 53)) return false;
  v = static_cast<double>(m) / kPow10[fraction];
  if (neg) v = -v;
  return true;
}
}  // namespace

bool dxfParseReal(std::string_view text, double& v) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && (*b == ' ' || *b == '\t')) ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
  if (fastReal(b, e, v)) return true;
  // std::from_chars does not take a leading '+', but does read "inf" and "nan", which the isfinite
  // test turns down.
  if (b < e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  return b < e && r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

std::string DxfReadContext::quoted(std::string_view raw) { return dxfQuoteForMessage(m_codec.decode(raw)); }

bool DxfReadContext::real(const DxfTagCursor& c, const DxfObjTag& t, double& v) {
  // reals runs parallel to tags, so it can be indexed only when t is one of the cursor's own
  // groups. A NaN there sends the value to the parser below.
  if (c.reals != nullptr && &t >= c.tags && &t < c.tags + c.n) {
    const double read = c.reals[&t - c.tags];
    if (!std::isnan(read)) {
      v = read;
      return true;
    }
  }
  if (dxfParseReal(c.value(t), v)) return true;
  std::string_view s = trimmed(c.value(t));
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // The value is already known to be bad; this second parse only tells a number too large for a
  // double, such as 1e999, from text that is no number.
  double ignored = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), ignored);
  if (r.ec == std::errc::result_out_of_range)
    fail(t.line, "the value of group code " + std::to_string(t.code) + " is out of range: " + quoted(s));
  else fail(t.line, "a number expected for group code " + std::to_string(t.code) + ", found " + quoted(s));
  return false;
}

bool DxfReadContext::integer(const DxfTagCursor& c, const DxfObjTag& t, DxfType type, long long& v) {
  std::string_view s = trimmed(c.value(t));
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  // "1.0" stops at the point and is tried as a real, while an overflowing run of digits is
  // consumed whole and gets the range message below. The bound 9.2e18 is under 2^63, so the cast
  // cannot overflow.
  if (s.empty() || r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
    // Some writers put a real where an integer belongs ("1.0"): take it when it is whole.
    double d = 0;
    auto rd = std::from_chars(s.data(), end, d);
    if (!s.empty() && rd.ec == std::errc() && rd.ptr == end && std::isfinite(d) && d == std::floor(d) &&
        std::fabs(d) < 9.2e18) {
      v = static_cast<long long>(d);
    } else {
      fail(t.line, "an integer expected for group code " + std::to_string(t.code) + ", found " + quoted(s));
      return false;
    }
  } else if (r.ec == std::errc::result_out_of_range) {
    fail(t.line, "the value of group code " + std::to_string(t.code) + " is out of range: " + quoted(s));
    return false;
  }
  long long lo = INT64_MIN, hi = INT64_MAX;
  if (type == DxfType::kInt16 || type == DxfType::kBool) {
    // 16-bit groups: signed, or unsigned as some writers store flags.
    lo = -32768;
    hi = 65535;
  } else if (type == DxfType::kInt32) {
    lo = INT32_MIN;
    hi = UINT32_MAX;
  }
  if (v < lo || v > hi) {
    fail(t.line, "the value of group code " + std::to_string(t.code) + " is out of range: " + quoted(s));
    return false;
  }
  // The unsigned half returns to the signed number with the same bits: 65535 becomes -1 and 40000
  // becomes -25536. kBool values stay as read.
  if (type == DxfType::kInt16 && v > 32767) v -= 65536;
  if (type == DxfType::kInt32 && v > INT32_MAX) v -= 4294967296LL;
  return true;
}

std::string DxfReadContext::text(const DxfTagCursor& c, const DxfObjTag& t) {
  std::string s;
  m_codec.decode(c.value(t), s);
  return s;
}

bool DxfReadContext::handle(const DxfTagCursor& c, const DxfObjTag& t, std::uint64_t& h) {
  std::string_view s = trimmed(c.value(t));
  // Sixteen hex digits are what 64 bits hold, so the parse below cannot overflow. Handle 0 passes
  // here; idOf takes it as no link.
  if (s.empty() || s.size() > 16) {
    fail(t.line, "a handle expected for group code " + std::to_string(t.code) + ", found " + quoted(s));
    return false;
  }
  auto r = std::from_chars(s.data(), s.data() + s.size(), h, 16);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    fail(t.line, "a handle expected for group code " + std::to_string(t.code) + ", found " + quoted(s));
    return false;
  }
  // Half the handles stay free: new objects are numbered on from the largest in use.
  if (h > kMaxFileHandle) {
    fail(t.line, "the handle " + std::string(s) + " of group code " + std::to_string(t.code) +
                     " is too large to leave room for new objects");
    return false;
  }
  return true;
}

bool DxfReadContext::ownHandle(const DxfTagCursor& c, const DxfObjTag& t, std::uint64_t& h) {
  // The caller must start each object with h at 0, since any other value counts as a handle
  // already read.
  if (h != 0) {
    fail(t.line, "a second handle (group " + std::to_string(t.code) + ") in one object");
    return false;
  }
  if (!handle(c, t, h)) return false;
  if (h == 0) {
    fail(t.line, "handle 0 is not a valid handle");
    return false;
  }
  return true;
}

AcDbObjectId DxfReadContext::idOf(std::uint64_t h, long line, bool isOwner) {
  if (h == 0) return AcDbObjectId::kNull;
  AcDbObjectId id;
  if (m_db.getAcDbObjectId(id, false, AcDbHandle(h)) == Acad::eOk) return id;
  m_db.getAcDbObjectId(id, true, AcDbHandle(h));
  auto it = m_forward.find(h);
  if (it == m_forward.end()) m_forward.emplace(h, ForwardRef{line, isOwner});
  else if (isOwner && !it->second.owner) it->second = ForwardRef{line, true};
  return id;
}

AcDbObjectId DxfReadContext::refOf(const DxfTagCursor& c, const DxfObjTag& t, bool isOwner) {
  std::uint64_t h = 0;
  // Null stands for handle 0 as well as for a bad handle; the recorded error tells them apart.
  if (!handle(c, t, h)) return AcDbObjectId::kNull;
  return idOf(h, t.line, isOwner);
}

void DxfReadContext::addName(DxfNameTable table, const std::string& name, AcDbObjectId id) {
  // emplace leaves an existing entry alone, so of two names equal after folding the first one
  // added stays.
  m_names[static_cast<int>(table)].emplace(dxfFoldName(name), id);
}

AcDbObjectId DxfReadContext::nameId(DxfNameTable table, const std::string& name) const {
  const auto& m = m_names[static_cast<int>(table)];
  auto it = m.find(dxfFoldName(name));
  return it == m.end() ? AcDbObjectId::kNull : it->second;
}

std::uint64_t DxfWriteContext::handleOf(AcDbObjectId id) const {
  if (id.isNull() || !id.isValid() || id.isErased() || id.database() != &m_db) return 0;
  return id.handle().value();
}

void DxfWriteContext::noteRecord(AcDbObjectId id, const std::string& name, bool layoutBlock) {
  m_links->records[id.stub()] = {name, layoutBlock};
}

std::string DxfWriteContext::nameOf(AcDbObjectId id) const {
  if (id.isNull() || !id.isValid()) return std::string();
  auto renamed = m_links->blockNames.find(id.stub());
  if (renamed != m_links->blockNames.end()) return renamed->second;
  // Once the records are noted, an id missing from the map gives an empty name rather than opening
  // the object.
  if (m_links->recordsNoted) {
    auto it = m_links->records.find(id.stub());
    return it == m_links->records.end() ? std::string() : it->second.first;
  }
  // This cast proves the type that the static_cast below relies on.
  const AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(tzPeekObject(id));
  if (rec == nullptr) return std::string();
  // A peek: the writer holds the whole database still, nothing else can change it now.
  AcDbObject* opened = nullptr;
  if (acdbOpenAcDbObject(opened, id, AcDb::kForRead, true) != Acad::eOk) return std::string();
  std::string name = static_cast<AcDbSymbolTableRecord*>(opened)->name().str();
  opened->close();
  return name;
}
