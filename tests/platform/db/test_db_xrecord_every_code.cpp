#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "platform/db/database.h"
#include "platform/db/resbuf.h"
#include "platform/db/xrecord.h"
#include "tests/fixtures/db_fixture.h"

// Every group code that carries a value, not only the ends of its range, goes into an
// Xrecord and comes back with its value; the fixture checks that no result buffer leaks.
namespace {

using XrecordEveryCode = DbTest;

// A value that tells the code apart from its neighbours.
void fill(resbuf* rb, int code, const ads_name target) {
  const std::string text = "v" + std::to_string(code) + "\xB5\xD8";  // ends with a double-byte character
  switch (acutRbValueKind(code)) {
    case RbValueKind::kString:
    case RbValueKind::kHandle:
      rb->resval.rstring = static_cast<char*>(std::malloc(text.size() + 1));
      std::memcpy(rb->resval.rstring, text.c_str(), text.size() + 1);
      break;
    case RbValueKind::kBinary:
      rb->resval.rbinary.clen = static_cast<short>(text.size());
      rb->resval.rbinary.buf = static_cast<char*>(std::malloc(text.size()));
      std::memcpy(rb->resval.rbinary.buf, text.data(), text.size());
      break;
    case RbValueKind::kReal: rb->resval.rreal = code + 0.25; break;
    case RbValueKind::kPoint:
      for (int k = 0; k < 3; ++k) rb->resval.rpoint[k] = code * 10.0 + k;
      break;
    case RbValueKind::kShort: rb->resval.rint = static_cast<short>(-code); break;
    case RbValueKind::kInt32: rb->resval.rlong = -100000 * code; break;
    case RbValueKind::kInt64: rb->resval.mnInt64 = (static_cast<Adesk::Int64>(code) << 33) + 1; break;
    case RbValueKind::kObjectId:
      rb->resval.rlname[0] = target[0];
      rb->resval.rlname[1] = target[1];
      break;
    case RbValueKind::kNone: break;
  }
}

::testing::AssertionResult sameValue(const resbuf* a, const resbuf* b) {
  if (a->restype != b->restype)
    return ::testing::AssertionFailure() << "code " << b->restype << " for " << a->restype;
  bool same = true;
  switch (acutRbValueKind(a->restype)) {
    case RbValueKind::kString:
    case RbValueKind::kHandle: same = std::strcmp(a->resval.rstring, b->resval.rstring) == 0; break;
    case RbValueKind::kBinary:
      same = a->resval.rbinary.clen == b->resval.rbinary.clen &&
             std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf,
                         static_cast<std::size_t>(a->resval.rbinary.clen)) == 0;
      break;
    case RbValueKind::kReal: same = a->resval.rreal == b->resval.rreal; break;
    case RbValueKind::kPoint:
      same = std::memcmp(a->resval.rpoint, b->resval.rpoint, sizeof a->resval.rpoint) == 0;
      break;
    case RbValueKind::kShort: same = a->resval.rint == b->resval.rint; break;
    case RbValueKind::kInt32: same = a->resval.rlong == b->resval.rlong; break;
    case RbValueKind::kInt64: same = a->resval.mnInt64 == b->resval.mnInt64; break;
    case RbValueKind::kObjectId: same = a->resval.rlname[0] == b->resval.rlname[0]; break;
    case RbValueKind::kNone: same = false; break;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value of code " << a->restype << " changed";
}

TEST_F(XrecordEveryCode, EveryValueCodeComesBackWithItsValue) {
  AcDbXrecord* target = new AcDbXrecord;
  AcDbObjectId targetId;
  ASSERT_EQ(db->addAcDbObject(targetId, target), Acad::eOk);
  target->close();
  const ads_name name = {reinterpret_cast<Adesk::IntPtr>(targetId.stub()), 0};

  // Group codes of drawings run from 1 to 1071 (0 starts an object, and above 1071 there
  // are none); the kind table decides which of them carry a value.
  resbuf* chain = nullptr;
  resbuf** tail = &chain;
  int count = 0;
  for (int code = 1; code <= 1071; ++code) {
    if (acutRbValueKind(code) == RbValueKind::kNone) continue;
    resbuf* rb = acutNewRb(code);
    fill(rb, code, name);
    *tail = rb;
    tail = &rb->rbnext;
    ++count;
  }
  // The ranges of each kind, added up, so that a range the table lost would show here.
  const int strings =
      4 + 4 + 1 + 10 + 10 + 10 + 10 + 1 + 4 + 4;        // 1-4 6-9 102 300s 410s 430s 470s 999 1000-3 1006-9
  const int reals = 20 + 10 + 10 + 3;                   // 40-59 140s 460s 1040-2
  const int points = 30 + 30 + 30 + 30;                 // 10-39 110-139 210-239 1010-1039
  const int shorts = 20 + 10 + 20 + 10 + 20 + 10 + 11;  // 60-79 170s 270-289 290s 370-389 400s 1060-70
  const int longs = 10 + 10 + 10 + 1;                   // 90s 420s 440s 1071
  const int int64s = 10 + 10;                           // 160s 450s
  const int binaries = 10 + 1;                          // 310s 1004
  const int handles = 10 + 1;                           // 320s 1005
  const int ids = 40 + 10 + 2;                          // 330-369 390s 480-481
  EXPECT_EQ(count, strings + reals + points + shorts + longs + int64s + binaries + handles + ids);

  AcDbXrecord* rec = new AcDbXrecord;
  AcDbObjectId id;
  ASSERT_EQ(db->addAcDbObject(id, rec), Acad::eOk);
  EXPECT_EQ(rec->setFromRbChain(*chain), Acad::eOk);
  rec->close();

  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->itemCount(), count);
  resbuf* back = nullptr;
  EXPECT_EQ(rec->rbChain(&back), Acad::eOk);
  rec->close();
  const resbuf* a = chain;
  const resbuf* b = back;
  for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext) EXPECT_TRUE(sameValue(a, b));
  EXPECT_TRUE(a == nullptr && b == nullptr) << "the chains differ in length";
  acutRelRb(chain);
  acutRelRb(back);
}

}  // namespace
