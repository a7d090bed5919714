// tzprint remarks: the field remarks of a template drawing shown against a drawing's
// features, and values written back with --set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "tests/cli/cli_runner.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/feature_builders.h"
#include "tests/fixtures/gis_fixture.h"

using json = nlohmann::json;

namespace {

// Every test starts with plan.dxf, which holds the features, and remarks.dxf, which holds the
// remarks, both freshly written. Template adds further template drawings, and Fields runs the
// command and returns its JSON.
class RemarksCommand : public CliTest {
 protected:
  void SetUp() override {
    // The drawing: one parcel and one road with attributes.
    AcDbDatabase db(true);
    // The working database is a global pointer and db lives only in this function. The former one
    // is kept so that it can be put back after saving, before db is destroyed.
    AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    tzt::addGisCatalogue(&db, tzt::kRemarksCatalogueJson);
    tzt::addLayer(&db, "R居住");
    tzt::addLayer(&db, "S道路");
    const AcDbObjectId parcel = tzt::addRectangle(db.modelSpaceId(), 0, 0, 10, 10, 0, "R居住");
    // Values are given by position, in the order area, 名称 and one more number. The area is the
    // stored attribute 1200.25, not the 100 that the 10 by 10 rectangle encloses, so the tests can
    // tell which of the two is shown.
    tzt::setFeatureValues(parcel, 201, {"1200.25", "北区", "6"});
    const AcDbObjectId road = tzt::addPolyline(db.modelSpaceId(), {{0, 20}, {50, 20}}, false, 0, "S道路");
    tzt::setFeatureValues(road, 203, {"12.5"});
    // The handle is assigned when the entity is added, so it is kept as text to find the parcel in
    // the output and in the saved files.
    parcelHandle = parcel.handle().toString();
    ASSERT_EQ(db.saveAs(file("plan.dxf").c_str()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(before);
    // The template drawing: remarks on both layers (one field named in lower case), one
    // plain remark.
    Template("remarks.dxf",
             {"[RM=201,area,0,0,0,1]", "[RM=201,名称,0,0,0,1]", "[RM=203,宽度,0,0,0,1]", "[ORM=1,2,3]"});
  }
  // Writes a drawing with one model space text for each remark. The position steps down by 5
  // before each use, giving y = -5, -10, -15 and so on, so no two texts coincide. The ASSERT
  // leaves only this helper when saving fails; the calling test goes on.
  void Template(const std::string& name, const std::vector<std::string>& texts) {
    AcDbDatabase tdb(true, true);
    double y = 0;
    for (const std::string& t : texts) tzt::addText(tdb.modelSpaceId(), t.c_str(), AcGePoint3d(0, y -= 5, 0));
    ASSERT_EQ(tdb.saveAs(file(name).c_str()), Acad::eOk);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Empty output is
  // parsed as an empty object, so a failed run is reported by its exit code and stderr, not by a
  // parse exception.
  json Fields(const std::string& drawing, const std::string& tpl = "remarks.dxf") {
    const CliResult r = run({"remarks", drawing, "--template-file", tpl, "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    return json::parse(r.out.empty() ? "{}" : r.out);
  }
  std::string parcelHandle;
};

TEST_F(RemarksCommand, ShowSetShowAgainAndTheValuesLiveInTheExtendedData) {
  const CliResult shown = run({"remarks", "plan.dxf", "--template-file", "remarks.dxf"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  // The remark says "area" in lower case but the field is shown as AREA. The value 1200.25 is
  // rounded to one decimal and printed with two: 1200.3, then 1200.30.
  EXPECT_NE(shown.out.find(u8"AREA = 1200.30    (feature " + parcelHandle + u8", GIS layer 201 居住用地)"),
            std::string::npos)
      << shown.out;
  EXPECT_NE(shown.out.find("the template also holds plain remarks"), std::string::npos);

  const json before = Fields("plan.dxf");
  EXPECT_EQ(before["plain_remarks"], true);
  // Four remarks give three fields, in template order. The [ORM=...] text is not a field and shows
  // up only as plain_remarks.
  ASSERT_EQ(before["fields"].size(), 3u);
  // The whole object is compared, so an added or renamed key fails too, while key order does not
  // matter. The index counts from 0: this is the second remark.
  EXPECT_EQ(before["fields"][1],
            json::parse(u8R"({"field": "名称", "index": 1, "text": "北区", "feature": ")" + parcelHandle +
                        u8R"(", "gis_layer": 201, "gis_layer_name": "居住用地"})"));
  EXPECT_EQ(before["fields"][2]["text"], "12.50");
  EXPECT_EQ(before["fields"][2]["gis_layer"], 203);

  // Several --set options are applied in one run, across both features. "Area" reaches AREA, so
  // field names ignore case here as well.
  const CliResult set = run({"remarks", "plan.dxf", "--template-file", "remarks.dxf", "--set", u8"名称=南区",
                             "--set", "Area=980.06", "--set", u8"宽度=20", "-o", "set.dxf"});
  ASSERT_EQ(set.code, 0) << set.err;
  EXPECT_NE(set.out.find("AREA = 980.10"), std::string::npos) << set.out;  // stored, shown as a sheet shows it
  const json after = Fields("set.dxf");
  EXPECT_EQ(after["fields"][0]["text"], "980.10");
  EXPECT_EQ(after["fields"][1]["text"], u8"南区");
  EXPECT_EQ(after["fields"][2]["text"], "20.00");
  // convert keeps them; an independent reader sees them in the extended data.
  ASSERT_EQ(run({"convert", "set.dxf", "-o", "converted.dxf"}).code, 0);
  // Converting must carry the values over exactly, so the complete field lists are compared.
  EXPECT_EQ(Fields("converted.dxf")["fields"], after["fields"]);
  // The skip stands this late so that all the checks above also run where the Python reader is
  // missing.
  if (!tzt::ezdxfAvailable()) GTEST_SKIP() << "no ezdxf";
  const std::string xdata = python(R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
e = doc.entitydb[sys.argv[2]]
print(';'.join('%d=%s' % (t.code, t.value) for t in e.get_xdata('TZGIS')), end='')
)",
                                   {file("converted.dxf"), parcelHandle});
  // In the extended data the GIS layer code comes first, then the values in field order. Codes
  // 1071, 1040 and 1000 are integer, real and string. The area is stored as typed, 980.06, and
  // rounded only for display; the 6, which no --set named, is unchanged.
  EXPECT_EQ(xdata, u8"1071=201;1040=980.06;1000=南区;1071=6");
}

// Exit code 1 means the command was complete but a file, remark or value was refused; 2 means the
// command line itself was incomplete or malformed. The row with a good 宽度 followed by a bad AREA
// shows that one bad value stops the whole write, not just its own field.
TEST_F(RemarksCommand, BadInputChangesNothingAndWritesNothing) {
  // Each of these templates has one fault: a letter as the third item, a GIS layer 999 that is not
  // in the catalogue, and a plain remark with two numbers in place of three.
  Template("letters.dxf", {"[RM=201,AREA,x,0,0,1]"});
  Template("unknown.dxf", {"[RM=999,AREA,0,0,0,1]"});
  Template("badplain.dxf", {"[ORM=1,2]"});
  tzt::writeFile(file("junk.dxf"), "no drawing\n");
  ::mkdir(file("folder.dxf").c_str(), 0700);
  const std::string tf = "--template-file";
  struct Case {
    std::vector<std::string> args;  // after "remarks plan.dxf"
    int code;
    std::vector<std::string> message;
  } cases[] = {
      {{tf, "missing.dxf"}, 1, {"missing.dxf", u8"模板文件不存在"}},
      {{tf, "folder.dxf"}, 1, {"folder.dxf' is a directory"}},
      {{tf, "junk.dxf"}, 1, {"junk.dxf", u8"图和cad版本不兼容！"}},
      {{tf, "plan.dxf"}, 1, {"is the drawing itself"}},
      {{tf, "letters.dxf"}, 1, {"item 3 is not a number"}},
      {{tf, "unknown.dxf"}, 1, {"names a GIS layer the drawing's catalogue does not have"}},
      {{tf, "badplain.dxf"}, 1, {"does not have exactly 3 numbers"}},
      {{tf, "remarks.dxf", "--set", u8"层数=7", "-o", "out.dxf"}, 1, {"no field remark", u8"'层数'"}},
      {{tf, "remarks.dxf", "--set", "AREA=much", "-o", "out.dxf"},
       1,
       {"of type rounded real and cannot hold 'much'"}},
      {{tf, "remarks.dxf", "--set", u8"宽度=1", "--set", "AREA=x", "-o", "out.dxf"}, 1, {"cannot hold 'x'"}},
      {{tf, "remarks.dxf", "--set", "AREA=1"}, 2, {"give -o OUT.dxf"}},
      {{tf, "remarks.dxf", "-o", "out.dxf"}, 2, {"give --set FIELD=VALUE"}},
      {{tf, "remarks.dxf", "--set", "=1", "-o", "out.dxf"}, 2, {"is not FIELD=VALUE"}},
      {{}, 2, {"--template-file is required"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"remarks", "plan.dxf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string trace;
    // The template name repeats in many rows, so the trace joins all the arguments to tell the
    // cases apart.
    for (const std::string& a : c.args) trace += a + " ";
    SCOPED_TRACE(trace);
    // out.dxf is checked for every row, including those that give no -o. A file left by one case
    // would also fail the ones after it.
    expectRefused(run(args), c.code, c.message, file("out.dxf"));
  }
  // The drawing's values are as they were.
  EXPECT_EQ(Fields("plan.dxf")["fields"][0]["text"], "1200.30");
}

TEST_F(RemarksCommand, ARelativeTemplateIsTakenInTheInstallFolder) {
  ::mkdir(file("suite").c_str(), 0700);
  // The template exists only in the subfolder, so the bare name tpl.dxf can be found only through
  // the install path.
  Template("suite/tpl.dxf", {"[RM=201,名称,0,0,0,1]"});
  const CliResult r = run({"remarks", "plan.dxf", "--template-file", "tpl.dxf", "--install-path", file("suite")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(u8"名称 = 北区"), std::string::npos) << r.out;
  // Without the option: the drawing's folder.
  EXPECT_EQ(run({"remarks", "plan.dxf", "--template-file", "tpl.dxf"}).code, 1);
  // The same file is reached without the option once its path is given from the drawing's folder,
  // so the failure above was about where it was looked for, not about its content.
  EXPECT_EQ(run({"remarks", "plan.dxf", "--template-file", "suite/tpl.dxf"}).code, 0);
}

}  // namespace
