/*
 * Builds, copies and frees linked chains of result buffers, with acutRbValueKind deciding from a
 * node's type code which union member is in use and whether it owns heap memory. Both
 * acutBuildList and acutRbDup get their nodes from acutNewRb and drop a half-built chain through
 * acutRelRb, so the live count rises and falls with the nodes. Strings, handles and binary blocks
 * belong to their node; object ids and numbers are stored in place.
 */
#include "platform/db/resbuf.h"
#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<long> g_liveResbufs{0};

bool in(int c, int lo, int hi) { return c >= lo && c <= hi; }

// Type codes that are known but carry no value (list brackets, nothing).
bool isValueless(int restype) { return restype == RTLB || restype == RTLE || restype == RTVOID; }

// Null becomes an empty string, so acutBuildList never stores a null string. The block comes from
// malloc because releaseValue gives it back with free.
char* copyString(const char* s) {
  if (s == nullptr) s = "";
  const std::size_t n = std::strlen(s) + 1;
  char* out = static_cast<char*>(std::malloc(n));
  std::memcpy(out, s, n);
  return out;
}

// A length of zero or less gives null. A null source with a positive length gives a zero-filled
// block, so the stored length still matches the memory behind it.
char* copyBytes(const char* s, int len) {
  if (len <= 0) return nullptr;
  char* out = static_cast<char*>(std::malloc(static_cast<std::size_t>(len)));
  if (s != nullptr) std::memcpy(out, s, static_cast<std::size_t>(len));
  else std::memset(out, 0, static_cast<std::size_t>(len));
  return out;
}

// Frees what one buffer points to (not the buffer).
void releaseValue(resbuf* rb) {
  // The type code alone picks the pointer to free, so restype must not be changed to another kind
  // while the node holds a value.
  switch (acutRbValueKind(rb->restype)) {
    case RbValueKind::kString:
    case RbValueKind::kHandle:
      std::free(rb->resval.rstring);
      rb->resval.rstring = nullptr;
      break;
    case RbValueKind::kBinary:
      std::free(rb->resval.rbinary.buf);
      rb->resval.rbinary.buf = nullptr;
      break;
    default: break;
  }
}
}  // namespace

// The one table of group codes and their value kinds; Xrecords, extended data and
// the drawing files all ask here.
RbValueKind acutRbValueKind(int c) {
  switch (c) {
    case RTREAL:
    case RTANG:
    case RTORINT: return RbValueKind::kReal;
    case RTPOINT:
    case RT3DPOINT: return RbValueKind::kPoint;
    case RTSHORT: return RbValueKind::kShort;
    case RTSTR:
    case RTDXF0: return RbValueKind::kString;
    case RTENAME:
    case RTPICKS: return RbValueKind::kObjectId;
    case RTLONG: return RbValueKind::kInt32;
    case RTINT64: return RbValueKind::kInt64;
    default: break;
  }
  // The gaps in the ranges matter: 1004 and 1005 are left out here because they are binary and
  // handle codes, matched further down. Code 5 lies in no range, gives kNone and is refused by
  // acutBuildList.
  if (in(c, 1, 4) || in(c, 6, 9) || c == 102 || in(c, 300, 309) || in(c, 410, 419) || in(c, 430, 439) ||
      in(c, 470, 479) || c == 999 || in(c, 1000, 1003) || in(c, 1006, 1009))
    return RbValueKind::kString;
  if (in(c, 40, 59) || in(c, 140, 149) || in(c, 460, 469) || in(c, 1040, 1042)) return RbValueKind::kReal;
  if (in(c, 10, 39) || in(c, 110, 139) || in(c, 210, 239) || in(c, 1010, 1039)) return RbValueKind::kPoint;
  if (in(c, 60, 79) || in(c, 170, 179) || in(c, 270, 289) || in(c, 290, 299) || in(c, 370, 389) ||
      in(c, 400, 409) || in(c, 1060, 1070))
    return RbValueKind::kShort;
  if (in(c, 90, 99) || in(c, 420, 429) || in(c, 440, 449) || c == 1071) return RbValueKind::kInt32;
  if (in(c, 160, 169) || in(c, 450, 459)) return RbValueKind::kInt64;
  if (in(c, 310, 319) || c == 1004) return RbValueKind::kBinary;
  if (in(c, 320, 329) || c == 1005) return RbValueKind::kHandle;
  if (in(c, 330, 369) || in(c, 390, 399) || in(c, 480, 481)) return RbValueKind::kObjectId;
  return RbValueKind::kNone;
}

resbuf* acutNewRb(int restype) {
  // Zeroed memory gives a null rbnext and null pointers, so a fresh node is already a complete
  // chain of one and can be released before a value is set.
  resbuf* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  if (rb == nullptr) return nullptr;
  rb->restype = static_cast<short>(restype);
  ++g_liveResbufs;
  return rb;
}

int acutRelRb(resbuf* rb) {
  while (rb != nullptr) {
    // The link has to be read before the node holding it is freed.
    resbuf* next = rb->rbnext;
    releaseValue(rb);
    std::free(rb);
    --g_liveResbufs;
    rb = next;
  }
  return RTNORM;
}

resbuf* acutRbDup(const resbuf* rb) {
  resbuf* head = nullptr;
  // tail is the address of the link to fill next, first head and then the last node's rbnext, so
  // the first node needs no special case.
  resbuf** tail = &head;
  for (; rb != nullptr; rb = rb->rbnext) {
    resbuf* copy = acutNewRb(rb->restype);
    if (copy == nullptr) {
      acutRelRb(head);
      return nullptr;
    }
    // The union is copied whole, which is enough for values held in place. Owned pointers are then
    // replaced by copies, or both chains would free the same block.
    copy->resval = rb->resval;
    switch (acutRbValueKind(rb->restype)) {
      case RbValueKind::kString:
      case RbValueKind::kHandle:
        copy->resval.rstring = rb->resval.rstring == nullptr ? nullptr : copyString(rb->resval.rstring);
        break;
      case RbValueKind::kBinary:
        copy->resval.rbinary.buf = copyBytes(rb->resval.rbinary.buf, rb->resval.rbinary.clen);
        break;
      default: break;
    }
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}

resbuf* acutBuildList(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // Zero ends the list just as RTNONE does, so group code 0 cannot be an entry.
  for (int code = rtype; code != RTNONE && code != 0; code = va_arg(ap, int)) {
    const RbValueKind kind = acutRbValueKind(code);
    // The type of an unknown code's argument is not known, so the rest of the arguments cannot be
    // read and the whole list is given up.
    if (kind == RbValueKind::kNone && !isValueless(code)) {
      acutRelRb(head);
      head = nullptr;
      break;
    }
    resbuf* rb = acutNewRb(code);
    if (rb == nullptr) {
      acutRelRb(head);
      head = nullptr;
      break;
    }
    switch (kind) {
      case RbValueKind::kString:
      case RbValueKind::kHandle: rb->resval.rstring = copyString(va_arg(ap, const char*)); break;
      // The caller must pass a real double: 1 instead of 1.0 would be read as the wrong type.
      case RbValueKind::kReal: rb->resval.rreal = va_arg(ap, double); break;
      case RbValueKind::kPoint: {
        const double* p = va_arg(ap, const double*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p == nullptr ? 0.0 : p[i];
        break;
      }
      // A short arrives as int through the variadic call. Larger numbers lose their high bits:
      // 70000 is stored as 4464.
      case RbValueKind::kShort: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      case RbValueKind::kInt32: rb->resval.rlong = static_cast<Adesk::Int32>(va_arg(ap, int)); break;
      case RbValueKind::kInt64: rb->resval.mnInt64 = static_cast<Adesk::Int64>(va_arg(ap, long long)); break;
      // This kind takes two arguments, the length and then the bytes. A length of 40000 keeps the
      // first 32767 bytes; a negative one gives length 0 and no buffer.
      case RbValueKind::kBinary: {
        int len = va_arg(ap, int);
        const char* bytes = va_arg(ap, const char*);
        if (len < 0) len = 0;
        if (len > 32767) len = 32767;  // clen is a short
        rb->resval.rbinary.clen = static_cast<short>(len);
        rb->resval.rbinary.buf = copyBytes(bytes, len);
        break;
      }
      case RbValueKind::kObjectId: {
        const Adesk::IntPtr* name = va_arg(ap, const Adesk::IntPtr*);
        rb->resval.rlname[0] = name == nullptr ? 0 : name[0];
        rb->resval.rlname[1] = name == nullptr ? 0 : name[1];
        break;
      }
      case RbValueKind::kNone: break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  va_end(ap);
  return head;
}

long acutLiveResbufCount() { return g_liveResbufs.load(); }
