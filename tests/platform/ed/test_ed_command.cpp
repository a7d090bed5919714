/*
 * Runs the wipeout command with scripted arguments and checks the entities it leaves: a wipeout
 * built from a closed polyline, which is then erased or kept according to the answer. Arguments
 * are pairs of a type code and a value, ended by RTNONE. The editor is shared by all tests, so the
 * fixture resets it before and after each one. The refusal tests compare the block's whole entity
 * list, which shows both an unwanted wipeout and a lost polyline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/polyline.h"
#include "platform/db/wipeout.h"
#include "platform/ed/editor.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

class Wipeout : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzEditor().reset();
  }
  // The editor is reset while the drawing still exists, the reverse of the order in SetUp.
  void TearDown() override {
    tzEditor().reset();
    DbTest::TearDown();
  }
  // Gives the live entities in block order, so back() is the one appended last. The block is
  // closed before returning because one left open for read would stand in the way of the next
  // command that has to append to it.
  static std::vector<AcDbObjectId> entitiesOf(AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    if (block == nullptr) return {};
    std::vector<AcDbObjectId> ids;
    for (const AcDbObjectId& id : block->entityIds())
      if (!id.isErased()) ids.push_back(id);
    block->close();
    return ids;
  }
  // The default answer lets the command erase the polyline; "_no" keeps it. The command's status
  // is returned unchecked so that refusals can be tested too.
  static int wipeout(AcDbObjectId polyline, const char* answer = "_yes") {
    ads_name name;
    acdbGetAdsName(name, polyline);
    return acedCommand(RTSTR, "_.wipeout", RTSTR, "_p", RTENAME, name, RTSTR, answer, RTNONE);
  }
};

TEST_F(Wipeout, FromAClosedPolylineInTheCurrentSpaceOnTheCurrentLayer) {
  const AcDbObjectId current = tzt::addLayer(db, "Mask");
  tzt::addLayer(db, "Other");
  AcDbObjectId sheet;
  tzt::addLayout(db, "Sheet", &sheet);
  // The polyline is on "Other" while "Mask" is made current, so the layer check below can tell the
  // current layer from one copied from the polyline.
  const AcDbObjectId pl = tzt::addRectangle(sheet, 1, 2, 5, 4, 0, "Other");
  ASSERT_EQ(db->setClayer(current), Acad::eOk);
  // Setting CTAB makes the sheet the current space. Without it the model space would stay current
  // and the polyline would lie outside the space being tested.
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<char*>("Sheet");
  ASSERT_EQ(acedSetVar("CTAB", &rb), RTNORM);

  ASSERT_EQ(wipeout(pl), RTNORM);
  EXPECT_TRUE(pl.isErased());
  const std::vector<AcDbObjectId> ids = entitiesOf(sheet);
  ASSERT_FALSE(ids.empty());
  AcDbWipeout* w = nullptr;
  ASSERT_EQ(acdbOpenObject(w, ids.back(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(w->layerId(), current);
  const AcArray<AcGePoint2d> boundary = w->boundary();
  ASSERT_EQ(boundary.length(), 4);
  // The rectangle runs from (1, 2) to (5, 4), and its vertices go round the outline, so these
  // opposite corners are vertices 0 and 2.
  EXPECT_TRUE(boundary[0].isEqualTo(AcGePoint2d(1, 2)));
  EXPECT_TRUE(boundary[2].isEqualTo(AcGePoint2d(5, 4)));
  w->close();
  // What the library does next: the new wipeout is the last entity.
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId lastId;
  ASSERT_EQ(acdbGetObjectId(lastId, last), Acad::eOk);
  EXPECT_EQ(lastId, ids.back());
}

TEST_F(Wipeout, ArcsBecomeChordsAndNoKeepsThePolyline) {
  // A bulge is the tangent of a quarter of the arc's angle: 180 / 4 = 45 degrees, whose tangent is
  // 1.0, hence a half circle for each segment.
  AcDbPolyline* disc = new AcDbPolyline();
  disc->addVertexAt(0, AcGePoint2d(0, 0), 1.0);  // two half circles of radius 1 about (1, 0)
  disc->addVertexAt(1, AcGePoint2d(2, 0), 1.0);
  disc->setClosed(true);
  const AcDbObjectId pl = tzt::appendTo(db->modelSpaceId(), disc);
  ASSERT_EQ(wipeout(pl, "_no"), RTNORM);
  EXPECT_FALSE(pl.isErased());
  const std::vector<AcDbObjectId> ids = entitiesOf(db->modelSpaceId());
  ASSERT_EQ(ids.size(), 2u);
  AcDbWipeout* w = nullptr;
  ASSERT_EQ(acdbOpenObject(w, ids.back(), AcDb::kForRead), Acad::eOk);
  const AcArray<AcGePoint2d> boundary = w->boundary();
  w->close();
  EXPECT_EQ(boundary.length(), 72);  // 36 chords of 5 degrees for each half
  // Steps of 5 degrees reach 90 degrees after 18 chords, so the boundary has vertices exactly at
  // (1, 1) and (1, -1), and the extremes can be compared closely.
  double top = -1, bottom = 1;
  for (const AcGePoint2d& p : boundary) {
    EXPECT_NEAR(std::hypot(p.x - 1, p.y), 1.0, 1e-9);
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  EXPECT_NEAR(top, 1, 1e-9);
  EXPECT_NEAR(bottom, -1, 1e-9);
}

TEST_F(Wipeout, WhatCannotBeTakenChangesNothing) {
  const AcDbObjectId open = tzt::addPolyline(db->modelSpaceId(), {{0, 0}, {4, 0}, {4, 4}}, false);
  const AcDbObjectId text = tzt::addText(db->modelSpaceId(), "x", AcGePoint3d(0, 0, 0));
  const AcDbObjectId closed = tzt::addRectangle(db->modelSpaceId(), 0, 0, 1, 1);
  ads_name name;
  acdbGetAdsName(name, closed);
  ads_name nil = {0, 0};
  // The commands run in this order while the array is being filled; the loop afterwards only
  // compares their results.
  struct {
    int result;
    const char* why;
  } results[] = {
      {wipeout(open), "open polyline"},
      {wipeout(text), "a text"},
      {wipeout(closed, "_maybe"), "bad answer"},
      {acedCommand(RTSTR, "_.wipeout", RTSTR, "_p", RTENAME, name, RTNONE), "answer missing"},
      {acedCommand(RTSTR, "_.wipeout", RTSTR, "_frames", RTSTR, "_on", RTNONE), "other option"},
      {acedCommand(RTSTR, "_.wipeout", RTSTR, "_p", RTENAME, nil, RTSTR, "_yes", RTNONE), "nil name"},
      {acedCommand(RTSTR, "_.wipeout", RTSTR, "_p", 9999, RTNONE), "unknown type code"},
  };
  for (const auto& r : results) EXPECT_EQ(r.result, RTERROR) << r.why;
  // An unknown command gives RTREJ, while a known one with bad arguments, or a list that does not
  // start with a command name, gives RTERROR.
  EXPECT_EQ(acedCommand(RTSTR, "_.line", RTSTR, "0,0", RTSTR, "1,1", RTSTR, "", RTNONE), RTREJ);
  EXPECT_EQ(acedCommand(RTSHORT, 1, RTNONE), RTERROR);
  EXPECT_EQ(entitiesOf(db->modelSpaceId()), (std::vector<AcDbObjectId>{open, text, closed}));

  // A polyline of another drawing.
  AcDbDatabase other(true);
  // This rectangle is closed and the answer is valid, so belonging to another database is the only
  // ground for refusal.
  const AcDbObjectId foreign = tzt::addRectangle(other.modelSpaceId(), 0, 0, 1, 1);
  EXPECT_EQ(wipeout(foreign), RTERROR);
  EXPECT_FALSE(foreign.isErased());
  expectClean(&other);
}

TEST_F(Wipeout, RefusalsByTheFaultPlansLeaveThePolylineAlone) {
  const AcDbObjectId pl = tzt::addRectangle(db->modelSpaceId(), 0, 0, 1, 1);
  tzEditor().faultPlan().arm(TzEditorFaultPlan::kCommand, "WIPEOUT", RTREJ, 1);
  EXPECT_EQ(wipeout(pl), RTREJ);
  EXPECT_EQ(tzEditor().faultPlan().fired(TzEditorFaultPlan::kCommand), 1);
  // This time the command gets as far as appending the wipeout, and the database's eRefused comes
  // back as RTERROR. The polyline has to be live afterwards, so its erasure must not outlast a
  // failed append.
  db->faultPlan().arm(AcDbFaultPlan::kAppendToBlock, db->modelSpaceId(), Acad::eRefused, 1);
  EXPECT_EQ(wipeout(pl), RTERROR);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kAppendToBlock), 1);
  EXPECT_FALSE(pl.isErased());
  EXPECT_EQ(entitiesOf(db->modelSpaceId()), (std::vector<AcDbObjectId>{pl}));
  EXPECT_EQ(wipeout(pl), RTNORM);  // both rules spent
  EXPECT_TRUE(pl.isErased());
}

TEST_F(Wipeout, ResultBufferFormAndEcho) {
  const AcDbObjectId pl = tzt::addRectangle(db->modelSpaceId(), 0, 0, 1, 1);
  ads_name name;
  acdbGetAdsName(name, pl);
  // The option and the answer are also accepted as single letters without an underscore. The list
  // stays the caller's, so it is released here after the command has run.
  resbuf* args = acutBuildList(RTSTR, "_.WIPEOUT", RTSTR, "P", RTENAME, name, RTSTR, "Y", RTNONE);
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(acedCmd(args), RTNORM);
  acutRelRb(args);
  EXPECT_TRUE(pl.isErased());
  EXPECT_NE(tzEditor().commandLine().text().find("Command: _.WIPEOUT P <Entity name: "), std::string::npos);
  // Cleared so that the last search sees only what the second command prints with CMDECHO at 0.
  tzEditor().commandLine().clear();
  resbuf off;
  off.rbnext = nullptr;
  off.restype = RTSHORT;
  off.resval.rint = 0;
  ASSERT_EQ(acedSetVar("CMDECHO", &off), RTNORM);
  EXPECT_EQ(acedCommand(RTSTR, "_.nosuch", RTNONE), RTREJ);
  EXPECT_EQ(tzEditor().commandLine().text().find("Command:"), std::string::npos);
}

}  // namespace
