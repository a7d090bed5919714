// Fields of plain records read and written from one table: counted runs, runs taken for
// as many items as follow, items whose fields a file may leave out or that only some
// items have, and runs inside items.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/db/database.h"
#include "platform/db/xrecord.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_record.h"
#include "platform/dxf/dxf_tag_writer.h"
#include "tests/fixtures/db_fixture.h"

namespace {

struct Dash {
  double length = 0;
};
struct Piece {
  long long kind = 0;
  AcGePoint3d at;
  double radius = 0, bulge = 0;
  std::vector<Dash> dashes;
};
struct Shape {
  std::string name;
  std::vector<Piece> pieces;
};

bool isArc(const void* p) { return static_cast<const Piece*>(p)->kind == 2; }

std::vector<DxfRecordField> shapeFields(std::uint8_t piecesFlags) {
  return {
      dxfAt<&Shape::name>(2, DxfType::kString),
      dxfRunAt<&Shape::pieces>(
          91, "pieces",
          {dxfAt<&Piece::kind>(72, DxfType::kInt16), dxfAt<&Piece::at>(10, DxfType::kPoint2),
           withPresence(dxfAt<&Piece::radius>(40, DxfType::kReal), isArc),
           dxfAt<&Piece::bulge>(42, DxfType::kReal, kDxfOptional),
           dxfRunAt<&Piece::dashes>(79, "dashes", {dxfAt<&Dash::length>(49, DxfType::kReal)}, 0, DxfType::kInt16)},
          piecesFlags),
  };
}

// The groups of "code value" lines as the reader holds them.
struct Groups {
  std::string text;
  std::vector<DxfObjTag> tags;
  explicit Groups(const std::vector<std::pair<int, std::string>>& groups) {
    for (const auto& g : groups) {
      tags.push_back(DxfObjTag{g.first, static_cast<std::uint32_t>(text.size()),
                               static_cast<std::uint32_t>(g.second.size()), static_cast<long>(tags.size() + 1)});
      text += g.second;
    }
  }
  DxfTagCursor cursor() const {
    DxfTagCursor c;
    c.tags = tags.data();
    c.n = tags.size();
    c.text = text.data();
    return c;
  }
};

// Reads the shape's fields as a staging record is read: each group by its field's code.
bool readShape(const std::vector<DxfRecordField>& fields, const Groups& g, Shape& s, DxfReadContext& ctx,
               std::size_t* stoppedAt = nullptr) {
  DxfTagCursor c = g.cursor();
  while (!c.done()) {
    const DxfRecordField* f = nullptr;
    for (const DxfRecordField& x : fields)
      if (dxfLeadingCode(x) == c.cur().code) f = &x;
    if (f == nullptr || !dxfReadRecordField(*f, &s, c, ctx)) break;
  }
  if (stoppedAt != nullptr) *stoppedAt = c.i;
  return !ctx.stopped() && c.done();
}

class DxfRecordFields : public DbTest {};

TEST_F(DxfRecordFields, ARunIsReadAndWrittenFromOneTable) {
  const Groups g({{2, "S"},  {91, "2"}, {72, "1"},  {10, "1"}, {20, "2"},  {79, "0"},  {72, "2"},  {10, "3"},
                  {20, "4"}, {40, "5"}, {42, "0.5"}, {79, "2"}, {49, "1.5"}, {49, "-2"}});
  DxfReadContext ctx(*db, "t.dxf");
  Shape s;
  ASSERT_TRUE(readShape(shapeFields(0), g, s, ctx)) << ctx.error();
  ASSERT_EQ(s.pieces.size(), 2u);
  EXPECT_EQ(s.pieces[0].kind, 1);
  EXPECT_EQ(s.pieces[0].radius, 0);  // only arcs have one
  EXPECT_EQ(s.pieces[1].at.y, 4);
  EXPECT_EQ(s.pieces[1].radius, 5);
  EXPECT_EQ(s.pieces[1].bulge, 0.5);
  ASSERT_EQ(s.pieces[1].dashes.size(), 2u);
  EXPECT_EQ(s.pieces[1].dashes[1].length, -2);

  DxfTagWriter w;
  DxfWriteContext wctx(*db, w);
  for (const DxfRecordField& f : shapeFields(0)) dxfWriteRecordField(f, &s, wctx);
  // The optional bulge is written with the value it holds; the count is the items'.
  EXPECT_EQ(w.text(),
            "  2\nS\n 91\n2\n 72\n1\n 10\n1.0\n 20\n2.0\n 42\n0.0\n 79\n0\n 72\n2\n 10\n3.0\n 20\n4.0\n 40\n5.0\n"
            " 42\n0.5\n 79\n2\n 49\n1.5\n 49\n-2.0\n");
  expectClean(db);
}

// What a count promises and what follows: a strict run refuses the object when an item
// is missing, one taken for as many as follow keeps those that do; a bad count refuses.
TEST_F(DxfRecordFields, CountsAndMissingGroups) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> groups;
    std::uint8_t flags;
    bool ok;
    std::size_t pieces;
    const char* message;  // part of the rejection
  };
  const std::vector<Case> cases = {
      {"count promises more, strict", {{91, "2"}, {72, "1"}, {10, "1"}, {20, "2"}, {79, "0"}}, 0, false, 1,
       "group code 72 expected at the end of the object"},
      {"count promises more, as many as follow", {{91, "2"}, {72, "1"}, {10, "1"}, {20, "2"}, {79, "0"}},
       kDxfAsManyAsFollow, true, 1, ""},
      {"no count of its own", {{72, "1"}, {10, "1"}, {20, "2"}, {79, "0"}, {72, "1"}, {10, "1"}, {20, "2"}, {79, "0"}},
       kDxfNoCount, true, 2, ""},
      {"a required group missing", {{91, "1"}, {72, "1"}, {79, "0"}}, 0, false, 1, "group code 10 expected, found 79"},
      {"a negative count", {{91, "-1"}}, 0, false, 0, "a bad count of pieces: -1"},
      {"a count past any sane one", {{91, "20000000"}}, 0, false, 0, "a bad count of pieces: 20000000"},
      {"a count past its group", {{91, "99999999999"}}, 0, false, 0, "out of range"},
      {"a dash count too big for its group", {{91, "1"}, {72, "1"}, {10, "1"}, {20, "2"}, {79, "70000"}}, 0, false, 1,
       "out of range"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DxfReadContext ctx(*db, "t.dxf");
    Shape s;
    const Groups g(k.groups);
    EXPECT_EQ(readShape(shapeFields(k.flags), g, s, ctx), k.ok);
    EXPECT_EQ(s.pieces.size(), k.pieces);
    if (!k.ok) {
      // Values that do not parse fail the file; groups that make no shape reject the object.
      const std::string why = ctx.failed() ? ctx.error() : ctx.rejection();
      EXPECT_NE(why.find(k.message), std::string::npos) << why;
    }
  }
  expectClean(db);
}

// A run of the object itself: its items are given to the object at once, piece by piece
// when the file breaks the run, and taken from it for writing.
bool giveDashes(AcDbObject* o, std::vector<Dash>& dashes, DxfReadContext&, long) {
  AcDbXrecord* x = static_cast<AcDbXrecord*>(o);
  std::vector<AcDbXrecord::Item> items = x->items();
  for (const Dash& d : dashes) {
    if (d.length < 0) return false;  // a value the object refuses
    items.push_back(AcDbXrecord::Item{40, RbValueKind::kReal, "", {d.length, 0, 0}, 0, AcDbObjectId::kNull});
  }
  return x->setItems(items) == Acad::eOk;
}

void takeDashes(const AcDbObject* o, std::vector<Dash>& dashes, DxfWriteContext&) {
  for (const AcDbXrecord::Item& it : static_cast<const AcDbXrecord*>(o)->items()) dashes.push_back(Dash{it.point[0]});
}

TEST_F(DxfRecordFields, ARunOfTheObjectIsGivenAtOnce) {
  const DxfField run = dxfObjectRun<Dash, giveDashes, takeDashes>(49, "dashes", {dxfAt<&Dash::length>(49, DxfType::kReal)},
                                                                    kDxfNoCount);
  AcDbXrecord x;
  {
    const Groups g({{49, "1"}, {49, "2"}, {8, "0"}, {49, "3"}});
    DxfReadContext ctx(*db, "t.dxf");
    DxfTagCursor c = g.cursor();
    ASSERT_TRUE(dxfReadField(run, &x, c, ctx));
    EXPECT_EQ(c.i, 2u);  // the run ends at the first group of another code
    ++c.i;
    ASSERT_TRUE(dxfReadField(run, &x, c, ctx));
    EXPECT_TRUE(c.done());
    ASSERT_EQ(x.items().size(), 3u);
    EXPECT_EQ(x.items()[2].point[0], 3);
  }
  {
    const Groups g({{49, "-1"}});
    DxfReadContext ctx(*db, "t.dxf");
    DxfTagCursor c = g.cursor();
    EXPECT_FALSE(dxfReadField(run, &x, c, ctx));
    EXPECT_TRUE(ctx.rejected());
    EXPECT_NE(ctx.rejection().find("a run of dashes it cannot take"), std::string::npos) << ctx.rejection();
  }
  DxfTagWriter w;
  DxfWriteContext wctx(*db, w);
  dxfWriteField(run, &x, wctx);
  EXPECT_EQ(w.text(), " 49\n1.0\n 49\n2.0\n 49\n3.0\n");
  expectClean(db);
}

// Items that keep the line they began on: a give that refuses one names its line.
struct Mark {
  double length = 0, width = 0;
  long line = 0;
};

bool giveMarks(AcDbObject*, std::vector<Mark>& marks, DxfReadContext& ctx, long) {
  for (const Mark& m : marks)
    if (m.length < 0) {
      ctx.reject(m.line, "a mark of negative length");
      return false;
    }
  return true;
}

void takeNoMarks(const AcDbObject*, std::vector<Mark>&, DxfWriteContext&) {}

TEST_F(DxfRecordFields, ItemsKeepTheLineTheyBeganOn) {
  const DxfField run = withItemLines<&Mark::line>(dxfObjectRun<Mark, giveMarks, takeNoMarks>(
      49, "marks", {dxfAt<&Mark::length>(49, DxfType::kReal), dxfAt<&Mark::width>(40, DxfType::kReal, kDxfOptional)},
      kDxfNoCount));
  const Groups g({{49, "1"}, {40, "2"}, {49, "3"}, {49, "-4"}, {40, "5"}});
  AcDbXrecord x;
  DxfReadContext ctx(*db, "t.dxf");
  DxfTagCursor c = g.cursor();
  EXPECT_FALSE(dxfReadField(run, &x, c, ctx));
  EXPECT_EQ(ctx.rejection(), "4: a mark of negative length");
  expectClean(db);
}

}  // namespace
