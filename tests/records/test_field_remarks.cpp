// Field remarks read from a template drawing file and written back into the features'
// attributes. The separate database of the template goes on every path; the working
// drawing is left with nothing open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "records/border_config_mgr.h"
#include "services/err_info.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"
#include "tests/fixtures/feature_builders.h"
#include "tests/fixtures/gis_fixture.h"

namespace {

class FieldRemarks : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    tzt::addGisCatalogue(db, tzt::kRemarksCatalogueJson);
    for (const char* l : {"R居住", "S道路", "P学校", "其他"}) tzt::addLayer(db, l);
    const AcDbObjectId ms = db->modelSpaceId();
    tzt::addText(ms, "not a feature", AcGePoint3d(0, 0, 0));
    tzt::addRectangle(ms, 0, 0, 5, 5, 0, "其他");
    parcel = tzt::addRectangle(ms, 0, 0, 10, 10, 0, "R居住");
    tzt::setFeatureValues(parcel, 201, {"1200.25", "北区", "6"});
    second = tzt::addRectangle(ms, 20, 0, 30, 10, 0, "R居住");
    tzt::setFeatureValues(second, 201, {"99", "南区", "3"});
    road = tzt::addPolyline(ms, {{0, 20}, {50, 20}}, false, 0, "S道路");
    tzt::setFeatureValues(road, 203, {"12.5"});
  }
  std::string Template(const std::vector<std::string>& texts) {
    const std::string path = dir.file("t" + std::to_string(++files) + ".dxf");
    AcDbDatabase tdb(true, true);
    double y = 0;
    for (const std::string& t : texts) tzt::addText(tzt::modelSpace(&tdb), t.c_str(), AcGePoint3d(0, y -= 5, 0));
    EXPECT_EQ(tdb.saveAs(path.c_str()), Acad::eOk);
    expectClean(&tdb);
    return path;
  }
  int Read(const std::vector<std::string>& texts) {
    remark = stuNormalPreviewRemark();
    plain = -1;
    err.Set(CErrInfo::kError, "stale");
    return mgr.ReadFieldRemark(CString(Template(texts)), remark, plain, err);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const CRemarkFieldInfo& f : remark.m_fields)
      out.push_back(f.m_fieldName.str() + "=" + f.m_valueText.str());
    return out;
  }

  tzt::TempDir dir;
  int files = 0;
  AcDbObjectId parcel, second, road;
  CBorderConfigMgr mgr;
  stuNormalPreviewRemark remark;
  int plain = -1;
  CErrInfo err;
};

TEST_F(FieldRemarks, EachRemarkShowsTheFirstFeaturesFieldsAsTheSheetShowsThem) {
  ASSERT_EQ(Read({"[RM=201,area,0,0,0,1]", "[RM=201,名称,0,0,0,1]", "[RM=203,宽度,0,0,0,1]", "[RM=201,层数,1,2]"}),
            1);
  EXPECT_TRUE(err.IsNull());
  EXPECT_EQ(plain, 0);
  // AREA: rounded to one place, shown with two; 宽度 a real shown with its two decimals; a
  // text as it is; the five-item remark skipped.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"AREA=1200.30", "名称=北区", "宽度=12.50"}));
  EXPECT_EQ(remark.m_fields[0].m_fieldIndex, 0);
  EXPECT_EQ(remark.m_fields[1].m_fieldIndex, 1);
  EXPECT_EQ(remark.m_fields[0].m_featureId, parcel);  // the first feature of the layer
  EXPECT_EQ(remark.m_fields[2].m_featureId, road);
  EXPECT_EQ(remark.m_featureId, road);  // the last remark's feature
}

TEST_F(FieldRemarks, WhatTheTemplateHoldsDecidesTheResult) {
  struct Case {
    std::vector<std::string> texts;
    int result, plain;
    int level, code;  // err
    std::vector<std::string> shown;
  } cases[] = {
      {{"no remark", "[unclosed"}, 1, 0, 0, 0, {}},
      {{"[ORM=1,2,3]"}, 1, 1, 0, 0, {}},
      {{"[ORM=1,2,3,4]", "[RM=201,名称,0,0,0,1]"}, 0, 0, 0, 0, {}},  // read fails, err clear
      {{"[RM=201,名称,0,0,0,1]", "[RM=999,AREA,0,0,0,1]", "[RM=203,宽度,0,0,0,1]"}, 0, 0, 2, 102, {"名称=北区"}},
      {{"[RM=301,名称,0,0,0,1]", "[RM=201,名称,0,0,0,1]"}, 1, 0, 0, 0, {"名称=北区"}},  // 301 has no features
      {{"[RM=201,LENGTH,0,0,0,1]"}, 1, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.front());
    EXPECT_EQ(Read(c.texts), c.result);
    EXPECT_EQ(plain, c.plain);
    EXPECT_EQ(err.m_level, c.level);
    EXPECT_EQ(err.m_prompt.m_code, c.code);
    EXPECT_EQ(Shown(), c.shown);
  }
  // Values are appended: the list is not emptied first.
  remark.m_fields.RemoveAll();
  CRemarkFieldInfo earlier;
  earlier.m_fieldName = "X";
  remark.m_fields.Add(earlier);
  ASSERT_EQ(mgr.ReadFieldRemark(CString(Template({"[RM=201,名称,0,0,0,1]"})), remark, plain, err), 1);
  EXPECT_EQ(remark.m_fields.GetSize(), 2);
}

TEST_F(FieldRemarks, WritingBackPutsEachValueIntoItsOwnFeature) {
  const std::vector<std::string> texts = {"[RM=201,AREA,0,0,0,1]", "[RM=203,宽度,0,0,0,1]",
                                          "[RM=201,层数,0,0,0,1]"};
  ASSERT_EQ(Read(texts), 1);
  const std::vector<std::string> read = Shown();
  // An unchanged read written back shows the same texts.
  ASSERT_EQ(mgr.WriteFieldRemark(remark, err), 1);
  EXPECT_TRUE(err.IsNull());
  ASSERT_EQ(Read(texts), 1);
  EXPECT_EQ(Shown(), read);

  remark.m_fields[0].m_valueText = "1500.04";
  remark.m_fields[1].m_valueText = "7";
  remark.m_fields[2].m_valueText = "9";
  ASSERT_EQ(mgr.WriteFieldRemark(remark, err), 1);
  EXPECT_EQ(tzt::featureValues(parcel), (std::vector<std::string>{"1500.00", "北区", "9"}));
  EXPECT_EQ(tzt::featureValues(road), std::vector<std::string>{"7.00"});  // not the parcel's field 1
  EXPECT_EQ(tzt::featureValues(second), (std::vector<std::string>{"99.00", "南区", "3"}));
  ASSERT_EQ(Read(texts), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"AREA=1500.00", "宽度=7.00", "层数=9"}));

  stuNormalPreviewRemark empty;
  err.Set(CErrInfo::kError, "stale");
  EXPECT_EQ(mgr.WriteFieldRemark(empty, err), 1);
  EXPECT_TRUE(err.IsNull());
}

TEST_F(FieldRemarks, AValueThatCannotBeStoredWritesNothing) {
  ASSERT_EQ(Read({"[RM=201,AREA,0,0,0,1]", "[RM=201,层数,0,0,0,1]"}), 1);
  remark.m_fields[0].m_valueText = "5";
  remark.m_fields[1].m_valueText = "six";  // text into an integer field
  EXPECT_EQ(mgr.WriteFieldRemark(remark, err), 0);
  EXPECT_EQ(err.m_level, CErrInfo::kWarning);
  EXPECT_EQ(err.m_prompt.m_code, 101);
  EXPECT_EQ(tzt::featureValues(parcel), (std::vector<std::string>{"1200.30", "北区", "6"}));

  // Attributes that cannot be read: the feature refuses to open.
  remark.m_fields[1].m_valueText = "7";
  db->faultPlan().arm(AcDbFaultPlan::kOpen, parcel);
  EXPECT_EQ(mgr.WriteFieldRemark(remark, err), 0);
  EXPECT_EQ(err.m_prompt.m_code, 100);
  db->faultPlan().clear();
  // Attributes that cannot be stored.
  db->faultPlan().arm(AcDbFaultPlan::kOpenForWrite, parcel);
  EXPECT_EQ(mgr.WriteFieldRemark(remark, err), 0);
  EXPECT_EQ(err.m_prompt.m_code, 103);
  db->faultPlan().clear();
  EXPECT_EQ(tzt::featureValues(parcel), (std::vector<std::string>{"1200.30", "北区", "6"}));
}

}  // namespace
