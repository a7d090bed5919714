/*
 * Stores a list of typed values under group codes and converts it to and from linked resbuf
 * chains. itemOf and resbufOf are mirror images: acutRbValueKind turns a code into a kind, and the
 * kind selects which member of the resbuf union is read or written. Both ways of replacing the
 * data, setFromRbChain and setItems, check the whole input before swapping it in, so a bad element
 * leaves the old items in place.
 */
#include "platform/db/xrecord.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

ACRX_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, "XRECORD")

namespace {
// Xrecords hold drawing group codes only: not the type codes of values passed to and
// from the editor (RTSTR, RTLB, ...), and not codes without a value kind.
bool isStorableCode(int code) { return code > 0 && code < RTNONE && acutRbValueKind(code) != RbValueKind::kNone; }

char* mallocCopy(const std::string& s) {
  // The bytes come from malloc, so they must be released with free and not delete[]. The extra
  // byte holds the terminator, which s.size() does not count.
  char* out = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(out, s.data(), s.size());
  out[s.size()] = '\0';
  return out;
}

AcDbXrecord::Item itemOf(const resbuf& rb) {
  AcDbXrecord::Item it;
  it.code = rb.restype;
  it.kind = acutRbValueKind(rb.restype);
  switch (it.kind) {
    case RbValueKind::kString:
    case RbValueKind::kHandle:
      // A null string pointer is kept as an empty text, since building a std::string from null is
      // undefined.
      if (rb.resval.rstring != nullptr) it.text = rb.resval.rstring;
      break;
    case RbValueKind::kReal: it.point[0] = rb.resval.rreal; break;
    case RbValueKind::kPoint:
      for (int i = 0; i < 3; ++i) it.point[i] = rb.resval.rpoint[i];
      break;
    case RbValueKind::kShort: it.integer = rb.resval.rint; break;
    case RbValueKind::kInt32: it.integer = rb.resval.rlong; break;
    case RbValueKind::kInt64: it.integer = rb.resval.mnInt64; break;
    case RbValueKind::kBinary:
      if (rb.resval.rbinary.buf != nullptr && rb.resval.rbinary.clen > 0)
        it.text.assign(rb.resval.rbinary.buf, static_cast<std::size_t>(rb.resval.rbinary.clen));
      break;
    case RbValueKind::kObjectId:
      // An id travels as an ads_name whose first word is the object's slot.
      it.id = AcDbObjectId(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0]));
      break;
    case RbValueKind::kNone: break;
  }
  return it;
}

resbuf* resbufOf(const AcDbXrecord::Item& it) {
  resbuf* rb = acutNewRb(it.code);
  switch (it.kind) {
    case RbValueKind::kString:
    case RbValueKind::kHandle: rb->resval.rstring = mallocCopy(it.text); break;
    case RbValueKind::kReal: rb->resval.rreal = it.point[0]; break;
    case RbValueKind::kPoint:
      for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = it.point[i];
      break;
    // Integers are held in 64 bits and narrowed here to the width of the field. Values that came
    // in through itemOf fit, having been read from the same field.
    case RbValueKind::kShort: rb->resval.rint = static_cast<short>(it.integer); break;
    case RbValueKind::kInt32: rb->resval.rlong = static_cast<Adesk::Int32>(it.integer); break;
    case RbValueKind::kInt64: rb->resval.mnInt64 = it.integer; break;
    case RbValueKind::kBinary: {
      // clen is a short, so at most 32767 bytes go into one resbuf: of a 40000-byte chunk, the
      // last 7233 are left out.
      const std::size_t n = std::min<std::size_t>(it.text.size(), 32767);
      rb->resval.rbinary.clen = static_cast<short>(n);
      if (n > 0) {
        rb->resval.rbinary.buf = static_cast<char*>(std::malloc(n));
        std::memcpy(rb->resval.rbinary.buf, it.text.data(), n);
      }
      break;
    }
    case RbValueKind::kObjectId:
      rb->resval.rlname[0] = reinterpret_cast<Adesk::IntPtr>(it.id.stub());
      rb->resval.rlname[1] = 0;
      break;
    case RbValueKind::kNone: break;
  }
  return rb;
}
}  // namespace

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() = default;

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase* /*auxDb*/) const {
  if (chain == nullptr) return Acad::eInvalidInput;
  assertReadEnabled();
  *chain = nullptr;
  // tail points at the link to be filled next, first the caller's pointer and then the rbnext of
  // the newest node. This keeps the items in order without a special case for the first.
  resbuf** tail = chain;
  for (const Item& it : m_items) {
    *tail = resbufOf(it);
    tail = &(*tail)->rbnext;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase* /*auxDb*/) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // The items are copied into a local list, so the record keeps no pointer into the caller's
  // chain, which may be freed afterwards.
  std::vector<Item> items;
  for (const resbuf* rb = &chain; rb != nullptr; rb = rb->rbnext) {
    if (!isStorableCode(rb->restype)) return Acad::eInvalidDxfCode;  // nothing changed yet
    items.push_back(itemOf(*rb));
  }
  m_items.swap(items);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::clearData() {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_items.clear();
  return Acad::eOk;
}

int AcDbXrecord::itemCount() const {
  assertReadEnabled();
  return static_cast<int>(m_items.size());
}

int AcDbXrecord::mergeStyle() const {
  assertReadEnabled();
  return m_mergeStyle;
}

void AcDbXrecord::setMergeStyle(int style) {
  // There is no status to return, so a call without write access is dropped silently.
  if (!writeAllowed()) return;
  m_mergeStyle = style;
}

void AcDbXrecord::remapIds(const AcDbIdMapping& mapping) {
  AcDbObject::remapIds(mapping);
  // Only object-id items are translated. Handles are held as text and stay as they are, and null
  // ids are skipped.
  for (Item& it : m_items)
    if (it.kind == RbValueKind::kObjectId && !it.id.isNull()) it.id = mapping.map(it.id);
}

const std::vector<AcDbXrecord::Item>& AcDbXrecord::items() const {
  assertReadEnabled();
  // This is the record's own list, not a copy: a later setItems, setFromRbChain or clearData
  // changes what the caller sees through it.
  return m_items;
}

Acad::ErrorStatus AcDbXrecord::setItems(std::vector<Item> items) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  for (const Item& it : items) {
    if (!isStorableCode(it.code)) return Acad::eInvalidDxfCode;
    // The kind must agree with the code because resbufOf writes the union member chosen by kind
    // but labels it with code; a mismatch would make readers of the chain look at the wrong
    // member.
    if (it.kind != acutRbValueKind(it.code)) return Acad::eInvalidInput;
  }
  m_items.swap(items);
  return Acad::eOk;
}
