/*
 * Reads and writes system variables through acedGetVar and acedSetVar. Some belong to the editor:
 * they have defaults, come back to them on a reset and work without a drawing. Others reflect the
 * working database and fail when there is none. The helpers each carry one value in a resbuf; the
 * getters expect success and the right type, while the setters hand back the status so that
 * refusals can be tested.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/resbuf.h"
#include "platform/ed/editor.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

class SysVars : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzEditor().reset();
  }
  // The editor is reset first, while the drawing it may refer to still exists.
  void TearDown() override {
    tzEditor().reset();
    DbTest::TearDown();
  }
  static std::string getString(const char* name) {
    resbuf rb;
    EXPECT_EQ(acedGetVar(name, &rb), RTNORM) << name;
    EXPECT_EQ(rb.restype, RTSTR) << name;
    std::string s = rb.resval.rstring;
    // The returned string is the caller's to free, so it is copied before being released.
    std::free(rb.resval.rstring);
    return s;
  }
  // restype tells which member of the resval union holds the value. Tests call a setter of the
  // wrong type on purpose to see the variable refuse it.
  static int setString(const char* name, const char* value) {
    resbuf rb;
    rb.rbnext = nullptr;
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<char*>(value);
    return acedSetVar(name, &rb);
  }
  static int setShort(const char* name, short v) {
    resbuf rb;
    rb.rbnext = nullptr;
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    return acedSetVar(name, &rb);
  }
  static int setReal(const char* name, double v) {
    resbuf rb;
    rb.rbnext = nullptr;
    rb.restype = RTREAL;
    rb.resval.rreal = v;
    return acedSetVar(name, &rb);
  }
  static short getShort(const char* name) {
    resbuf rb;
    EXPECT_EQ(acedGetVar(name, &rb), RTNORM) << name;
    EXPECT_EQ(rb.restype, RTSHORT) << name;
    return rb.resval.rint;
  }
  static double getReal(const char* name) {
    resbuf rb;
    EXPECT_EQ(acedGetVar(name, &rb), RTNORM) << name;
    EXPECT_EQ(rb.restype, RTREAL) << name;
    return rb.resval.rreal;
  }
};

TEST_F(SysVars, EditorVariablesHaveDefaultsAndCheckTypeAndRange) {
  EXPECT_EQ(getShort("CMDECHO"), 1);
  EXPECT_EQ(getShort("cmdecho"), 1);
  EXPECT_EQ(getShort("OSMODE"), 4133);
  EXPECT_DOUBLE_EQ(getReal("DIMSCALE"), 1.0);
  EXPECT_DOUBLE_EQ(getReal("LTSCALE"), 1.0);
  EXPECT_DOUBLE_EQ(getReal("TEXTSIZE"), 2.5);
  ASSERT_EQ(setShort("CMDECHO", 0), RTNORM);
  EXPECT_EQ(getShort("CMDECHO"), 0);
  ASSERT_EQ(setReal("TEXTSIZE", 3.5), RTNORM);
  ASSERT_EQ(setShort("DIMSCALE", 100), RTNORM);  // an integer for a real
  EXPECT_DOUBLE_EQ(getReal("DIMSCALE"), 100.0);
  // Refusals change nothing.
  EXPECT_EQ(setShort("CMDECHO", 2), RTERROR);
  // Conversion goes one way only: DIMSCALE took a short above, but CMDECHO does not take a real,
  // even one with a whole value.
  EXPECT_EQ(setReal("CMDECHO", 1.0), RTERROR);
  EXPECT_EQ(setReal("LTSCALE", 0.0), RTERROR);
  // NaN compares false with every number, so a range check that only asks whether the value is too
  // small would let it in.
  EXPECT_EQ(setReal("TEXTSIZE", std::nan("")), RTERROR);
  EXPECT_EQ(setString("TEXTSIZE", "3"), RTERROR);
  // Both values were moved off their defaults of 1 and 2.5 earlier, so a refusal that reset the
  // variable would show up as well as one that stored the bad value.
  EXPECT_EQ(getShort("CMDECHO"), 0);
  EXPECT_DOUBLE_EQ(getReal("TEXTSIZE"), 3.5);
  resbuf rb;
  EXPECT_EQ(acedGetVar("NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(setShort("NOSUCHVAR", 1), RTERROR);
  EXPECT_EQ(acedGetVar(nullptr, &rb), RTERROR);
  EXPECT_EQ(acedSetVar("CMDECHO", nullptr), RTERROR);
  tzEditor().reset();
  EXPECT_EQ(getShort("CMDECHO"), 1);
}

TEST_F(SysVars, DrawingVariablesFollowTheWorkingDatabase) {
  tzt::addLayer(db, "道路");
  EXPECT_EQ(getString("CLAYER"), "0");
  ASSERT_EQ(setString("clayer", "道路"), RTNORM);
  EXPECT_EQ(getString("CLAYER"), "道路");
  // Asks the database itself, so that a name merely remembered by the editor would not pass.
  EXPECT_EQ(AcDbSymbolTableRecord::nameOfRecord(db->clayer())->str(), std::string("道路"));
  EXPECT_EQ(setString("CLAYER", "missing"), RTERROR);
  EXPECT_EQ(setShort("CLAYER", 1), RTERROR);
  EXPECT_EQ(getString("CLAYER"), "道路");
  EXPECT_EQ(getString("TEXTSTYLE"), "Standard");
  EXPECT_EQ(getString("CELTYPE"), "ByLayer");

  EXPECT_EQ(getShort("TILEMODE"), 1);
  EXPECT_EQ(getString("CTAB"), "Model");
  // CTAB and TILEMODE show the same state: a current layout gives TILEMODE 0, the model space 1,
  // and setting either one changes the other. The layout is found regardless of case, and its
  // stored spelling is read back.
  ASSERT_EQ(setString("CTAB", "layout1"), RTNORM);
  EXPECT_EQ(getString("CTAB"), "Layout1");
  EXPECT_EQ(getShort("TILEMODE"), 0);
  EXPECT_EQ(setString("CTAB", "NoSuchLayout"), RTERROR);
  ASSERT_EQ(setShort("TILEMODE", 1), RTNORM);
  EXPECT_EQ(getString("CTAB"), "Model");
  EXPECT_EQ(setShort("TILEMODE", 3), RTERROR);

  resbuf rb;
  ASSERT_EQ(acedGetVar("EXTMIN", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RT3DPOINT);
  // rb still holds the point just read, so its type and value are valid and only the variable
  // being read only can cause the refusal.
  rb.rbnext = nullptr;
  EXPECT_EQ(acedSetVar("EXTMIN", &rb), RTERROR);  // read only

  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(acedGetVar("CLAYER", &rb), RTERROR);
  EXPECT_EQ(getShort("CMDECHO"), 1);  // editor variables need no drawing
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(SysVars, AFrozenLayerCannotBecomeCurrent) {
  const AcDbObjectId id = tzt::addLayer(db, "Frozen");
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
  layer->setIsFrozen(true);
  // Closed before the attempt, so that the refusal comes from the frozen flag and not from a
  // record still open for write.
  layer->close();
  EXPECT_EQ(setString("CLAYER", "Frozen"), RTERROR);
  EXPECT_EQ(db->clayer(), db->layerZero());
}

TEST_F(SysVars, FaultPlanRefusesByName) {
  // The rule is given in lower case and must match CMDECHO; the last argument limits it to one
  // firing.
  tzEditor().faultPlan().arm(TzEditorFaultPlan::kSetVar, "cmdecho", RTERROR, 1);
  EXPECT_EQ(setShort("CMDECHO", 0), RTERROR);
  EXPECT_EQ(getShort("CMDECHO"), 1);
  EXPECT_EQ(setShort("CMDECHO", 0), RTNORM);  // the rule fired its once
  EXPECT_EQ(tzEditor().faultPlan().fired(TzEditorFaultPlan::kSetVar), 1);
  // Failed reads elsewhere in these tests give RTERROR, so RTREJ shows that the rule's own status
  // is passed through.
  tzEditor().faultPlan().arm(TzEditorFaultPlan::kGetVar, "", RTREJ);
  resbuf rb;
  EXPECT_EQ(acedGetVar("OSMODE", &rb), RTREJ);
}

}  // namespace
