/*
 * Checks that typed values travel unchanged between resbuf chains and xrecords, and that bad codes
 * or a wrong open mode leave a record as it was. A table pairs group codes with value kinds; a
 * value is derived from each table position, built into a buffer, stored, and derived again to
 * compare with what the record gives back. A chain belongs to whoever built or received it, so the
 * tests release it with acutRelRb even after a record has taken its contents. Where leaks matter,
 * the count of live buffers is compared before and after.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/db/database.h"
#include "platform/db/resbuf.h"
#include "platform/db/xrecord.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

class DbCoreXrecord : public DbTest {};

// The value a case carries, derived from its position so no two are alike.
struct Value {
  std::string text;
  double real = 0;
  double pt[3] = {0, 0, 0};
  long long integer = 0;
};

// Depends on nothing but its arguments, so the round trip can call it again for the expected value
// instead of storing it. Position 3 gives 3.25 as a real and -1003 as a short. Object ids have no
// case here, since they use the target's name instead.
Value valueFor(int i, RbValueKind kind) {
  Value v;
  switch (kind) {
    case RbValueKind::kString: v.text = "值" + std::to_string(i); break;
    case RbValueKind::kHandle: v.text = "1A2B" + std::to_string(i); break;
    // The length of 3 is given explicitly because the first byte is zero, where a plain C string
    // would end.
    case RbValueKind::kBinary: v.text = std::string("\0\x01\xFF", 3) + std::to_string(i); break;
    case RbValueKind::kReal: v.real = i + 0.25; break;
    case RbValueKind::kPoint:
      v.pt[0] = i;
      v.pt[1] = -i;
      v.pt[2] = 0.5;
      break;
    case RbValueKind::kShort: v.integer = -1000 - i; break;
    case RbValueKind::kInt32: v.integer = -2000000000 + i; break;
    // Needs more than 32 bits, so a value cut to an int on the way would show.
    case RbValueKind::kInt64: v.integer = (1LL << 40) + i; break;
    default: break;
  }
  return v;
}

// One buffer through acutBuildList, each kind passed the way callers pass it.
resbuf* build(int code, const Value& v, const ads_name name) {
  // The arguments after the code are variadic and are not converted to what the callee reads, so
  // each kind has to be passed in the right type; that is why the shorter integers are cast from
  // long long to int. Each list ends with RTNONE.
  switch (acutRbValueKind(code)) {
    case RbValueKind::kString:
    case RbValueKind::kHandle: return acutBuildList(code, v.text.c_str(), RTNONE);
    // Binary data goes in as length first, then bytes, so zero bytes inside it do not end it.
    case RbValueKind::kBinary: return acutBuildList(code, static_cast<int>(v.text.size()), v.text.data(), RTNONE);
    case RbValueKind::kReal: return acutBuildList(code, v.real, RTNONE);
    case RbValueKind::kPoint: return acutBuildList(code, v.pt, RTNONE);
    case RbValueKind::kShort: return acutBuildList(code, static_cast<int>(v.integer), RTNONE);
    case RbValueKind::kInt32: return acutBuildList(code, static_cast<int>(v.integer), RTNONE);
    case RbValueKind::kInt64: return acutBuildList(code, v.integer, RTNONE);
    case RbValueKind::kObjectId: return acutBuildList(code, name, RTNONE);
    default: return nullptr;
  }
}

// One group code and the kind of value expected for it.
struct CodeCase {
  int code;
  RbValueKind kind;
};

// The ends of every range of group codes, by the kind of value they carry.
const std::vector<CodeCase>& codeTable() {
  using K = RbValueKind;
  // Built once and shared. The round trip uses the position in this table both to make a value and
  // to check it, so the order must not change between the two passes.
  static const std::vector<CodeCase> table = {
      {1, K::kString},     {4, K::kString},     {6, K::kString},     {9, K::kString},     {102, K::kString},
      {300, K::kString},   {309, K::kString},   {410, K::kString},   {419, K::kString},   {430, K::kString},
      {439, K::kString},   {470, K::kString},   {479, K::kString},   {999, K::kString},   {1000, K::kString},
      {1003, K::kString},  {1006, K::kString},  {1009, K::kString},  {40, K::kReal},      {59, K::kReal},
      {140, K::kReal},     {149, K::kReal},     {460, K::kReal},     {469, K::kReal},     {1040, K::kReal},
      {1042, K::kReal},    {10, K::kPoint},     {39, K::kPoint},     {110, K::kPoint},    {139, K::kPoint},
      {210, K::kPoint},    {239, K::kPoint},    {1010, K::kPoint},   {1039, K::kPoint},   {60, K::kShort},
      {79, K::kShort},     {170, K::kShort},    {179, K::kShort},    {270, K::kShort},    {289, K::kShort},
      {290, K::kShort},    {299, K::kShort},    {370, K::kShort},    {389, K::kShort},    {400, K::kShort},
      {409, K::kShort},    {1060, K::kShort},   {1070, K::kShort},   {90, K::kInt32},     {99, K::kInt32},
      {420, K::kInt32},    {429, K::kInt32},    {440, K::kInt32},    {449, K::kInt32},    {1071, K::kInt32},
      {160, K::kInt64},    {169, K::kInt64},    {450, K::kInt64},    {459, K::kInt64},    {310, K::kBinary},
      {319, K::kBinary},   {1004, K::kBinary},  {320, K::kHandle},   {329, K::kHandle},   {1005, K::kHandle},
      {330, K::kObjectId}, {369, K::kObjectId}, {390, K::kObjectId}, {399, K::kObjectId}, {480, K::kObjectId},
      {481, K::kObjectId},
  };
  return table;
}

TEST(DbResbuf, ValueKindsOfTheCodesAroundEachRange) {
  for (const CodeCase& c : codeTable()) EXPECT_EQ(acutRbValueKind(c.code), c.kind) << "code " << c.code;
  // Codes next to the ranges that carry no storable value.
  for (int code : {0, 5, 100, 101, 105, 80, 89, 150, 159, 180, 209, 240, 269, 482, 998, 1043, 1059, 1072, 4999})
    EXPECT_EQ(acutRbValueKind(code), RbValueKind::kNone) << "code " << code;
  // Result type codes go through the same function as group codes; a list bracket such as RTLB
  // carries no value.
  EXPECT_EQ(acutRbValueKind(RTSTR), RbValueKind::kString);
  EXPECT_EQ(acutRbValueKind(RTENAME), RbValueKind::kObjectId);
  EXPECT_EQ(acutRbValueKind(RTLONG), RbValueKind::kInt32);
  EXPECT_EQ(acutRbValueKind(RTLB), RbValueKind::kNone);
}

TEST_F(DbCoreXrecord, EveryCodeKindSurvivesARoundTrip) {
  AcDbObjectId target = tzt::addXrecord(db);
  // The first element holds the target's stub as an integer, which is the part compared when the
  // chain comes back.
  ads_name name = {reinterpret_cast<Adesk::IntPtr>(target.stub()), 0};
  const std::vector<CodeCase>& table = codeTable();

  resbuf* chain = nullptr;
  // tail points at the link to be filled next, first chain itself and then the rbnext of the last
  // buffer, so the order of the table is kept without a special case for the first buffer.
  resbuf** tail = &chain;
  for (std::size_t i = 0; i < table.size(); ++i) {
    resbuf* rb = build(table[i].code, valueFor(static_cast<int>(i), table[i].kind), name);
    ASSERT_NE(rb, nullptr) << "code " << table[i].code;
    *tail = rb;
    tail = &rb->rbnext;
  }
  AcDbXrecord* rec = new AcDbXrecord;
  AcDbObjectId id;
  ASSERT_EQ(db->addAcDbObject(id, rec), Acad::eOk);
  // The record is still open for write after being added, which setting its data needs.
  ASSERT_EQ(rec->setFromRbChain(*chain), Acad::eOk);
  acutRelRb(chain);  // the record keeps its own copy
  rec->close();

  AcDbXrecord* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(back->itemCount(), static_cast<int>(table.size()));
  resbuf* out = nullptr;
  ASSERT_EQ(back->rbChain(&out), Acad::eOk);
  resbuf* second = nullptr;
  ASSERT_EQ(back->rbChain(&second), Acad::eOk);
  EXPECT_NE(out, second);  // a fresh copy each time
  acutRelRb(second);
  back->close();

  std::size_t i = 0;
  for (const resbuf* rb = out; rb != nullptr; rb = rb->rbnext, ++i) {
    // Stops before reading past the table if the chain is too long; the comparison after the loop
    // catches one that is too short.
    ASSERT_LT(i, table.size());
    const CodeCase& c = table[i];
    SCOPED_TRACE("code " + std::to_string(c.code));
    const Value v = valueFor(static_cast<int>(i), c.kind);
    EXPECT_EQ(rb->restype, c.code);
    switch (c.kind) {
      case RbValueKind::kString:
      case RbValueKind::kHandle: EXPECT_EQ(std::string(rb->resval.rstring), v.text); break;
      case RbValueKind::kBinary:
        // The length is settled first because the bytes are then compared by length, not up to the
        // first zero.
        ASSERT_EQ(rb->resval.rbinary.clen, static_cast<short>(v.text.size()));
        EXPECT_EQ(std::string(rb->resval.rbinary.buf, rb->resval.rbinary.clen), v.text);
        break;
      case RbValueKind::kReal: EXPECT_EQ(rb->resval.rreal, v.real); break;
      case RbValueKind::kPoint:
        for (int k = 0; k < 3; ++k) EXPECT_EQ(rb->resval.rpoint[k], v.pt[k]);
        break;
      case RbValueKind::kShort: EXPECT_EQ(rb->resval.rint, v.integer); break;
      case RbValueKind::kInt32: EXPECT_EQ(rb->resval.rlong, v.integer); break;
      case RbValueKind::kInt64: EXPECT_EQ(rb->resval.mnInt64, v.integer); break;
      case RbValueKind::kObjectId: EXPECT_EQ(rb->resval.rlname[0], name[0]); break;
      default: ADD_FAILURE();
    }
  }
  EXPECT_EQ(i, table.size());
  acutRelRb(out);
  // Ids are held as ids, not as numbers.
  ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
  for (const AcDbXrecord::Item& item : back->items())
    if (item.kind == RbValueKind::kObjectId) {
      // The item must hold the target's own id, not just the pointer value that came in through
      // the name.
      EXPECT_EQ(item.id, target);
    }
  back->close();
}

TEST_F(DbCoreXrecord, InvalidTypeCodeLeavesTheDataUnchanged) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbXrecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
  // These two items are the contents that each refused change below must leave alone.
  resbuf* good = acutBuildList(1, "keep", 70, 3, RTNONE);
  ASSERT_EQ(rec->setFromRbChain(*good), Acad::eOk);
  acutRelRb(good);
  const int badCodes[] = {RTSTR, RTLB, RTLE, RTNONE, RTSHORT, 0, 5, 100, 1072, -1};
  for (int bad : badCodes) {
    SCOPED_TRACE("code " + std::to_string(bad));
    // A valid item first, so a partial copy would show.
    resbuf* chain = acutBuildList(40, 1.5, RTNONE);
    // The bad buffer is linked by hand, since acutBuildList would end at 0 or RTNONE and give null
    // for an unknown code.
    chain->rbnext = acutNewRb(bad);
    EXPECT_EQ(rec->setFromRbChain(*chain), Acad::eInvalidDxfCode);
    acutRelRb(chain);
    // A partial replacement would leave one item and an append three, so the count of two rules
    // out both.
    ASSERT_EQ(rec->itemCount(), 2);
    EXPECT_EQ(rec->items()[0].text, "keep");
    EXPECT_EQ(rec->items()[1].integer, 3);
  }
  // setItems checks the same codes, and that each kind fits its code.
  std::vector<AcDbXrecord::Item> items(1);
  items[0].code = 100;
  items[0].kind = RbValueKind::kString;
  EXPECT_EQ(rec->setItems(items), Acad::eInvalidDxfCode);
  items[0].code = 1;
  // Code 1 is valid but carries a string, so a real does not fit it and the status differs from
  // that of a bad code.
  items[0].kind = RbValueKind::kReal;
  EXPECT_EQ(rec->setItems(items), Acad::eInvalidInput);
  EXPECT_EQ(rec->itemCount(), 2);
  ASSERT_EQ(rec->clearData(), Acad::eOk);
  // Starts as a non-null value that is never followed, so the null below must have been written by
  // the call.
  resbuf* none = reinterpret_cast<resbuf*>(0x1);
  ASSERT_EQ(rec->rbChain(&none), Acad::eOk);
  EXPECT_EQ(none, nullptr);  // an empty record gives no chain
  rec->close();
}

TEST_F(DbCoreXrecord, SetFromRbChainNeedsAWriteOpen) {
  AcDbObjectId id = tzt::addXrecord(db);
  AcDbXrecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  resbuf* chain = acutBuildList(1, "x", RTNONE);
  EXPECT_EQ(rec->setFromRbChain(*chain), Acad::eNotOpenForWrite);
  // The refused call does not take over the chain, so it is released here as after a success.
  acutRelRb(chain);
  EXPECT_EQ(rec->itemCount(), 0);
  EXPECT_EQ(db->violations().size(), 1u);
  db->clearViolations();
  rec->close();
}

TEST_F(DbCoreXrecord, CloneCopiesTheItems) {
  AcDbXrecord* rec = new AcDbXrecord;
  resbuf* chain = acutBuildList(1, "a", 90, 7, RTNONE);
  ASSERT_EQ(rec->setFromRbChain(*chain), Acad::eOk);
  acutRelRb(chain);
  rec->setMergeStyle(2);
  AcDbXrecord* copy = AcDbXrecord::cast(rec->clone());
  // The source goes before the copy is looked at, so the copy has to stand on its own. Neither
  // record is in a database, so both are simply deleted.
  delete rec;
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->itemCount(), 2);
  EXPECT_EQ(copy->items()[0].text, "a");
  EXPECT_EQ(copy->items()[1].integer, 7);
  EXPECT_EQ(copy->mergeStyle(), 2);
  delete copy;
}

TEST(DbResbuf, BuildListRefusesUnknownCodesWithoutLeaking) {
  const long before = acutLiveResbufCount();
  // Two buffers are valid before code 100 is met. The caller gets null and could not release them,
  // so the function must do so itself.
  EXPECT_EQ(acutBuildList(1, "a", 40, 2.0, 100, "x", RTNONE), nullptr);
  EXPECT_EQ(acutBuildList(4999, 1, RTNONE), nullptr);
  EXPECT_EQ(acutLiveResbufCount(), before);
  // Valueless list brackets are fine, and 0 ends a list too.
  resbuf* list = acutBuildList(RTLB, RTSTR, "x", RTSHORT, 5, RTLE, 0);
  ASSERT_NE(list, nullptr);
  // Two brackets, a string and a short make four buffers; the closing 0 makes none.
  EXPECT_EQ(acutLiveResbufCount(), before + 4);
  EXPECT_EQ(list->restype, RTLB);
  EXPECT_STREQ(list->rbnext->resval.rstring, "x");
  EXPECT_EQ(list->rbnext->rbnext->resval.rint, 5);
  EXPECT_EQ(list->rbnext->rbnext->rbnext->restype, RTLE);
  EXPECT_EQ(list->rbnext->rbnext->rbnext->rbnext, nullptr);
  EXPECT_EQ(acutRelRb(list), RTNORM);
  EXPECT_EQ(acutLiveResbufCount(), before);
}

TEST(DbResbuf, DupIsDeepAndCounted) {
  const long before = acutLiveResbufCount();
  const double pt[3] = {1, 2, 3};
  // The binary value has a zero in the middle, so a copy made as a C string would lose its last
  // byte.
  resbuf* a = acutBuildList(1, "text", 310, 3, "\x01\x00\x02", 10, pt, RTNONE);
  resbuf* b = acutRbDup(a);
  ASSERT_NE(b, nullptr);
  // Three buffers in the source and three in the copy.
  EXPECT_EQ(acutLiveResbufCount(), before + 6);
  EXPECT_NE(a->resval.rstring, b->resval.rstring);
  EXPECT_STREQ(b->resval.rstring, "text");
  EXPECT_NE(a->rbnext->resval.rbinary.buf, b->rbnext->resval.rbinary.buf);
  EXPECT_EQ(std::memcmp(b->rbnext->resval.rbinary.buf, "\x01\x00\x02", 3), 0);
  EXPECT_EQ(b->rbnext->rbnext->resval.rpoint[2], 3.0);
  // Releasing the source first shows that the copy's string does not point into it.
  acutRelRb(a);
  EXPECT_STREQ(b->resval.rstring, "text");  // still its own
  acutRelRb(b);
  EXPECT_EQ(acutLiveResbufCount(), before);
  EXPECT_EQ(acutRbDup(nullptr), nullptr);
}

}  // namespace
