// tzprint sheet on a composed sheet of the example, seen by an independent reader
// (ezdxf), and its bad input; the change itself run in-process with the fault plan.
#include <nlohmann/json.hpp>

#include <cmath>

#include "cli/drawing_session.h"
#include "cli/sheet_command.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "records/acad_layout_xrecord_mgr.h"
#include "records/layout_xrecord.h"
#include "tests/cli/cli_runner.h"

using nlohmann::json;

namespace {

// The viewports of the layout by layer (view height, twist, frozen layers, frame, clip
// outline, rounded), and how far the outer corners of the border's wide outline land from
// the front viewport's clip outline on paper.
const char* const kViewports = R"(
import ezdxf, json, math, sys
doc = ezdxf.readfile(sys.argv[1])
layout = doc.layouts.get(sys.argv[2])
border = doc.entitydb[sys.argv[3]]
r = lambda v: round(float(v), 4)
half = border.dxf.get('const_width', 0) / 2
xs = [p[0] for p in border.get_points('xy')]; ys = [p[1] for p in border.get_points('xy')]
corners = [(x, y) for x in (min(xs) - half, max(xs) + half) for y in (min(ys) - half, max(ys) + half)]
out = {'audit': len(doc.audit().errors), 'viewports': {}}
for v in layout.query('VIEWPORT'):
    if v.dxf.id == 1:
        continue
    info = {'viewHeight': r(v.dxf.view_height), 'twist': r(v.dxf.view_twist_angle), 'frozen': list(v.frozen_layers),
            'frame': [r(v.dxf.center[0]), r(v.dxf.center[1]), r(v.dxf.width), r(v.dxf.height)],
            'viewCenter': [r(v.dxf.view_center_point[0]), r(v.dxf.view_center_point[1])], 'clip': None}
    h = v.dxf.get('clipping_boundary_handle')
    if h and h != '0':
        clip = [p[:2] for p in doc.entitydb[h].get_points('xy')]
        info['clip'] = [[r(x), r(y)] for x, y in clip]
        k, t = v.dxf.height / v.dxf.view_height, math.radians(v.dxf.view_twist_angle)
        tx, ty = v.dxf.view_target_point[0], v.dxf.view_target_point[1]
        def paper(x, y):   # a view twisted by t shows model space turned by -t
            dx, dy = x - tx, y - ty
            rx, ry = dx * math.cos(t) + dy * math.sin(t), -dx * math.sin(t) + dy * math.cos(t)
            return v.dxf.center[0] + k * (rx - v.dxf.view_center_point[0]), v.dxf.center[1] + k * (ry - v.dxf.view_center_point[1])
        def off(p):
            best = 1e9
            for (ax, ay), (bx, by) in zip(clip, clip[1:] + clip[:1]):
                u = max(0, min(1, ((p[0] - ax) * (bx - ax) + (p[1] - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
                best = min(best, math.hypot(p[0] - ax - u * (bx - ax), p[1] - ay - u * (by - ay)))
            return best
        info['cornersOffClip'] = round(max(off(paper(x, y)) for x, y in corners), 9)
    out['viewports'][v.dxf.layer] = info
print(json.dumps(out))
)";

// Serves both as the border name given to compose and as the layout name looked up afterwards:
// without --layout, compose names the sheet after its border.
const char* const kLayout = u8"图则01";

// Composes a sheet and reads results back in two independent ways: viewports() through ezdxf,
// inspectLayout() through the program's own inspect --json. A test therefore notices when the file
// is right but inspect reports it wrongly, or the reverse.
class SheetCommandTest : public CliTest {
 protected:
  // The example with the sheet of border 图则01 composed.
  std::string composed() {
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. The
    // path is returned even after a failure, so the steps that follow may fail too; the first
    // message is the one to read.
    const CliResult r = run(
        {"compose", examplePath(), "--template", u8"A3图则模板", "--border-name", kLayout, "-o", file("a.dxf")});
    EXPECT_EQ(r.code, 0) << r.err;
    return file("a.dxf");
  }
  // The sheet's viewports; the border is the one its print record names.
  json viewports(const std::string& path) {
    // The script finds the border by handle, and the handle comes from the print record. A record
    // that names a wrong border therefore shows up as corners that miss the clip outline.
    const std::string border = inspectLayout(path)["TZPrintConfig"]["m_borderId"];
    const json j = json::parse(python(kViewports, {path, kLayout, border}));
    // Each read also checks the structure of the file: ezdxf's audit must list no errors, whatever
    // the test itself is about.
    EXPECT_EQ(j["audit"], 0);
    // Keyed by layer name, so two viewports on one layer would leave only the later one. The
    // viewport with id 1 is left out by the script.
    return j["viewports"];
  }
  json inspectLayout(const std::string& path) {
    const CliResult r = run({"inspect", path, "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    const json report = json::parse(r.out);
    for (const json& l : report["layouts"])
      if (l["name"] == kLayout) return l;
    // A missing layout gives a null json after the recorded failure. In viewports() the border id
    // taken from it is null as well, and its conversion to a string throws.
    ADD_FAILURE() << "no layout " << kLayout;
    return json();
  }
};

// These layer names are the keys of the object that viewports() returns, and also what --viewport
// takes.
const char* const kBack = u8"背景视口";
const char* const kFront = u8"前端视口";
const char* const kPosition = u8"位置视口";

}  // namespace

TEST_F(SheetCommandTest, ChangesWhatItSaysAndTheRecordFollows) {
  const std::string a = composed();
  // --freeze takes a comma-separated list. One of the two names exists and the other does not, so
  // a single run covers both the change and the warning.
  const CliResult r = run({"sheet", a, "--layout", kLayout, "--freeze", u8"地名注记,无此图层", "--scale", "2500",
                           "--twist", "30", "-o", file("b.dxf")});
  ASSERT_EQ(r.code, 0) << r.err;
  // An unknown layer costs only a warning on stderr: the exit code stays 0 and the other name of
  // the list is still frozen.
  EXPECT_NE(r.err.find(u8"--freeze: no layer named '无此图层'; skipped"), std::string::npos) << r.err;
  const json before = viewports(a), after = viewports(file("b.dxf"));
  // Frozen in the front viewport only; the other lists as they were.
  EXPECT_EQ(after[kFront]["frozen"], json::array({u8"地名注记"}));
  EXPECT_EQ(after[kBack]["frozen"], before[kBack]["frozen"]);
  // Background and front at 1:2500 and twisted together; the position viewport keeps its own.
  const double k = 2500.0 / 1900.0;
  // The example is composed at 1:1900, so k is about 1.316. The background shows 1.316 times as
  // much of the map in its view height.
  EXPECT_NEAR(after[kBack]["viewHeight"].get<double>(), before[kBack]["viewHeight"].get<double>() * k, 1e-3);
  // The front viewport shrinks on paper instead: its frame becomes 1900 / 2500 = 0.76 times as
  // high. It goes on showing the same piece of map, the one inside the border, at the smaller
  // scale.
  EXPECT_NEAR(after[kFront]["frame"][3].get<double>(), before[kFront]["frame"][3].get<double>() / k, 1e-3);
  // Exact comparison works here because the script rounds the twist to 4 decimals.
  for (const char* layer : {kBack, kFront}) EXPECT_EQ(after[layer]["twist"], 30.0) << layer;
  EXPECT_EQ(after[kFront]["viewCenter"], after[kBack]["viewCenter"]);  // still the same map
  // Compares the whole object, so frame, view height, view center, clip outline, twist and frozen
  // layers of the position viewport are all covered.
  EXPECT_EQ(after[kPosition], before[kPosition]);
  // The border's outline still lands on the front viewport's clip outline.
  EXPECT_LT(before[kFront]["cornersOffClip"].get<double>(), 1e-6);
  // The script takes the border's corners from model space to paper through the new scale, twist
  // and view center. A clip outline that was not scaled and turned together with the view would
  // leave them off it.
  EXPECT_LT(after[kFront]["cornersOffClip"].get<double>(), 1e-6);

  // inspect shows it; of the print record only the scale text changed.
  const json layout = inspectLayout(file("b.dxf"));
  // Copied into non-const objects because the scale text is overwritten below before the records
  // are compared.
  json record = layout["TZPrintConfig"], composedRecord = inspectLayout(a)["TZPrintConfig"];
  EXPECT_EQ(record["m_scaleDenominator"], "2500");
  // With the old scale put back, the two records must be equal as a whole. This catches a change
  // to any other field without listing the fields here.
  record["m_scaleDenominator"] = composedRecord["m_scaleDenominator"];
  EXPECT_EQ(record, composedRecord);
  // Without this flag the loop would pass silently if inspect listed no viewport on the front
  // layer.
  bool sawFront = false;
  for (const json& v : layout["viewports"]) {
    if (v["layer"] != kFront) continue;
    sawFront = true;
    EXPECT_EQ(v["frozen"], json::array({u8"地名注记"}));
    // Inspect must work out 1:2500 from the viewport; the record's scale text, checked above,
    // could be right while the view is not.
    EXPECT_NEAR(v["scale"].get<double>(), 2500, 1e-6);
    EXPECT_NEAR(v["twist"].get<double>(), 30, 1e-9);
  }
  EXPECT_TRUE(sawFront);
}

TEST_F(SheetCommandTest, TheInverseChangeGivesBackTheViewports) {
  const std::string a = composed();
  ASSERT_EQ(run({"sheet", a, "--layout", kLayout, "--freeze", u8"地名注记", "--scale", "2500", "--twist", "30",
                 "-o", file("b.dxf")})
                .code,
            0);
  // 1900 and 0 are the values the sheet was composed with, so this run has to undo each of the
  // three changes made by the first.
  const CliResult r = run({"sheet", file("b.dxf"), "--layout", kLayout, "--thaw", u8"地名注记", "--scale", "1900",
                           "--twist", "0", "-o", file("c.dxf")});
  ASSERT_EQ(r.code, 0) << r.err;
  // Both sides are rounded, to 4 decimals and the corner distance to 9, so the tiny drift of
  // scaling there and back does not matter while a real offset does.
  EXPECT_EQ(viewports(file("c.dxf")), viewports(a));
  EXPECT_EQ(inspectLayout(file("c.dxf"))["TZPrintConfig"]["m_scaleDenominator"], "1900");
}

TEST_F(SheetCommandTest, ViewportNamesTheOnlyLayerChanged) {
  const std::string a = composed();
  // Without --viewport, the background and front viewports change together, as the first test
  // shows. Here the front one has to stay as it was although it shares the view with the
  // background.
  ASSERT_EQ(run({"sheet", a, "--layout", kLayout, "--viewport", kBack, "--freeze", u8"地名注记", "--twist", "-15",
                 "-o", file("b.dxf")})
                .code,
            0);
  const json before = viewports(a), after = viewports(file("b.dxf"));
  EXPECT_EQ(after[kBack]["frozen"], json::array({u8"地名注记"}));
  // A negative twist comes back as an angle from 0 up to 360: -15 + 360 = 345.
  EXPECT_EQ(after[kBack]["twist"], 345.0);
  EXPECT_EQ(after[kFront], before[kFront]);
  EXPECT_EQ(after[kPosition], before[kPosition]);
}

// ezdxf takes the position viewport away: the sheet keeps naming its layer.
const char* const kDropPosition = R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
for v in doc.layouts.get(sys.argv[2]).query('VIEWPORT'):
    if v.dxf.layer == sys.argv[3]:
        v.destroy()
doc.saveas(sys.argv[4])
)";

TEST_F(SheetCommandTest, BadInputNamesTheProblemAndWritesNothing) {
  // composed() writes a.dxf and the script saves over that same path after reading it. The braced
  // arguments are evaluated from left to right, so the sheet exists before the script starts.
  python(kDropPosition, {composed(), kLayout, kPosition, file("a.dxf")});
  const std::string a = file("a.dxf");
  // Code 1 is for arguments that are well formed but do not fit the drawing, such as a layer that
  // is no viewport layer. Code 2 is for arguments that are wrong in themselves, such as scale 0 or
  // one layer both frozen and thawed. A new case should follow the same split.
  const struct {
    std::vector<std::string> args;
    int code;
    std::string message;
  } cases[] = {
      {{"--layout", "Layout1", "--freeze", u8"地名注记"}, 1, "layout 'Layout1' has no print record"},
      {{"--layout", u8"无此布局", "--scale", "500"}, 1, u8"no layout named '无此布局'"},
      {{"--layout", kLayout, "--viewport", u8"地名注记", "--scale", "500"},
       1,
       u8"'地名注记' is not a viewport layer of layout '图则01' (背景视口, 前端视口, 位置视口)"},
      {{"--layout", kLayout, "--viewport", kPosition, "--scale", "500"},
       1,
       u8"has no viewport on layer '位置视口'"},
      {{"--layout", kLayout, "--scale", "0"}, 2, "--scale: '0' is not a decimal scale from 1 to 10000000"},
      {{"--layout", kLayout, "--scale", "-500"}, 2, "--scale: '-500' is not a decimal scale from 1 to 10000000"},
      {{"--layout", kLayout, "--scale", "auto"}, 2, "--scale: 'auto' is not a decimal scale from 1 to 10000000"},
      {{"--layout", kLayout, "--scale", "1e999"}, 2, "--scale: '1e999' is not a decimal scale from 1 to 10000000"},
      {{"--layout", kLayout, "--twist", "nan"}, 2, "--twist: 'nan' is not a finite number of degrees"},
      {{"--layout", kLayout, "--twist", "inf"}, 2, "--twist: 'inf' is not a finite number of degrees"},
      {{"--layout", kLayout, "--twist", "30deg"}, 2, "--twist: '30deg' is not a finite number of degrees"},
      {{"--layout", kLayout}, 2, "nothing to change"},
      {{"--layout", kLayout, "--freeze", u8"地名注记", "--thaw", u8"地名注记"},
       2,
       u8"layer '地名注记' is both frozen and thawed"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"sheet", a};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Each case also names an output, so a forgotten -o is never the reason for the refusal.
    args.insert(args.end(), {"-o", file("out.dxf")});
    // The expected message identifies the failing case in the test log, since all cases share the
    // same check.
    SCOPED_TRACE(c.message);
    expectRefused(run(args), c.code, {c.message}, file("out.dxf"));
  }
}

// A viewport that refuses its new scale stops the change: an error, and the drawing is not
// to be saved.
TEST_F(SheetCommandTest, ARefusedScaleIsAnError) {
  const std::string a = composed();
  DrawingSession drawing;
  std::string error;
  // tzApplySheetChange is given no drawing and works on the one loaded here, so the load has to
  // come first and the session must outlive the call.
  ASSERT_TRUE(drawing.load(a, error)) << error;
  SheetOptions o;
  o.layout = kLayout;
  o.scale = "2500";
  SheetChange change;
  ASSERT_TRUE(tzReadSheetChange(o, change, error)) << error;
  // Armed only after the drawing is loaded and the options are read, so that the refusal can hit
  // nothing but the applying step.
  drawing.db()->faultPlan().arm(AcDbFaultPlan::kCustomScale, "");
  std::vector<std::string> warnings;
  EXPECT_FALSE(tzApplySheetChange(change, warnings, error));
  // The background layer is named because its viewports are the first to be given the scale; the
  // change stops there and does not go on to the front ones.
  EXPECT_EQ(error, u8"layout '图则01': the viewports on layer '背景视口' refused the scale 1:2500");
  drawing.db()->faultPlan().clear();
  // The early return must leave nothing open behind it. The fault is cleared first so that it
  // cannot affect this check.
  EXPECT_EQ(drawing.dirt(), "");
}

// A record whose scale is no printable one (a sheet composed at "1:inf" before such
// scales were refused) is not scaled from: the ratio to it would shrink the views to nothing.
TEST_F(SheetCommandTest, ARecordWithoutAPrintableScaleIsNotScaledFrom) {
  DrawingSession drawing;
  std::string error;
  ASSERT_TRUE(drawing.load(composed(), error)) << error;
  SheetOptions o;
  o.layout = kLayout;
  o.scale = "2500";
  SheetChange change;
  ASSERT_TRUE(tzReadSheetChange(o, change, error)) << error;
  // Three ways to be unprintable: not finite, finite but far above 10000000, and below 1. From
  // 1e308 the ratio would be 2500 / 1e308, about 2.5e-305; from 0 it would be a division by zero.
  for (const char* stored : {"inf", "1e308", "0"}) {
    CLayoutXrecord record;
    // The layout name is the key by which the record is read, so it has to be set before the call.
    record.m_layoutName = change.layout;
    ASSERT_TRUE(CAcadLayoutXrecordMgr().ReadLayoutConfig(record));
    // The ids are resolved right after reading, because SetHandleFromObjectID below fills the
    // handles from them before the record is written back.
    record.GetObjectIds();
    record.m_scaleDenominator = stored;
    record.SetHandleFromObjectID();
    ASSERT_TRUE(CAcadLayoutXrecordMgr().WriteLayoutConfig(record));
    std::vector<std::string> warnings;
    // Each pass rewrites the scale in the record left by the pass before, so the refusal does not
    // depend on the order of the values.
    EXPECT_FALSE(tzApplySheetChange(change, warnings, error)) << stored;
    EXPECT_EQ(error, u8"layout '图则01': its print record holds no scale to change from") << stored;
  }
  EXPECT_EQ(drawing.dirt(), "");
}
