// The tzprint command: parses the command line and hands each command to its runner.
// Exit codes: 0 success, 1 the work failed, 2 bad usage.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/border_command.h"
#include "cli/catalogue_command.h"
#include "cli/cli_messages.h"
#include "cli/compose_command.h"
#include "cli/convert_command.h"
#include "cli/empty_values.h"
#include "cli/features_command.h"
#include "cli/inspect_command.h"
#include "cli/installed_patterns.h"
#include "cli/plot_command.h"
#include "cli/remarks_command.h"
#include "cli/sheet_command.h"
#include "module/module_load.h"

namespace {
// Heads the help text; the exit codes it lists must agree with what main returns.
const char* kDescription =
    "Composes the printed sheets of a town-planning drawing (DXF): a paper-space layout per sheet\n"
    "border with the template, the background, front and position viewports, the position hatch,\n"
    "the title-block keywords and the print record kept in the drawing.\n"
    "Exit codes: 0 success, 1 the work failed, 2 bad usage.";

// Like the other add functions, adds a subcommand to app and binds its options by reference to the
// struct passed in. CLI11 writes the values there during app.parse, so the struct must outlive
// that call, as main's do. The subcommand's name has to match the text main asks for in
// got_subcommand.
void addInspect(CLI::App& app, InspectOptions& o) {
  CLI::App* c = app.add_subcommand("inspect",
                                   "Show what a drawing holds for printing: layouts and their print records,\n"
                                   "the print-border layer, the print borders and the template blocks");
  // A missing required option ends in a ParseError, so main does not reach the runner without it.
  c->add_option("DRAWING", o.drawing, "the drawing (DXF)")->required();
  c->add_flag("--json", o.json, "one JSON object (UTF-8) whose keys are the records' member names");
  c->add_option("--block", o.block, "show only this template block");
}

void addBorder(CLI::App& app, BorderAddOptions& o) {
  CLI::App* border = app.add_subcommand("border", "Manage the print borders of a drawing");
  // Exactly one nested command is required, so "tzprint border" alone is bad usage and main can
  // run tzRunBorderAdd without asking which one was given. A second nested command would need a
  // test there, as catalogue has.
  border->require_subcommand(1);
  CLI::App* c = border->add_subcommand("add", "Make an entity a print border with a name");
  c->add_option("DRAWING", o.drawing, "the drawing (DXF)")->required();
  c->add_option("--entity", o.entity, "handle of the entity (hexadecimal)")->required();
  c->add_option("--name", o.name, "the border's name (default: the next free number)");
  c->add_option("--layer", o.layer,
                "the print-border layer to record when the drawing has none\n"
                "(default: the entity's layer)");
  c->add_option("-o,--output", o.output, "the drawing to write")->required();
}

void addCompose(CLI::App& app, ComposeOptions& o) {
  CLI::App* c = app.add_subcommand("compose", "Compose one printed sheet per border");
  c->add_option("DRAWING", o.drawing, "the drawing (DXF)")->required();
  c->add_option("--template", o.templateName, "the template: a block of the drawing, or a template drawing (.dxf)")
      ->required();
  // CLI11 lets an option bound to a vector take several words in a row; allow_extra_args(false)
  // limits it to one word per --border. In "--border 2F a.dxf -o out.dxf" a.dxf then stays the
  // DRAWING instead of becoming a second handle.
  auto* byHandle =
      c->add_option("--border", o.borderHandles, "a border by handle (repeatable)")->allow_extra_args(false);
  auto* byName = c->add_option("--border-name", o.borderNames, "a print border by name (repeatable)")
                     ->allow_extra_args(false);
  auto* all = c->add_flag("--all", o.all, "every print border of the print-border layer");
  // excludes works both ways, so --all is refused beside either option in any order, while
  // --border and --border-name may be combined. None of the three is required here.
  byHandle->excludes(all);
  byName->excludes(all);
  c->add_option("-o,--output", o.output, "the drawing to write")->required();
  c->add_option("--layout", o.layout, "the layout's name (one border only; default: the border's name)");
  // default_val writes "auto" into o.scale, so the runner gets a text even without the option; the
  // sheet command leaves its --scale empty to mean no new scale.
  c->add_option("--scale", o.scale, "the scale denominator N of 1:N, or auto (fill the map window)")
      ->default_val("auto");
  c->add_option("--freeze-front", o.freezeFront, "layers frozen in the front viewport (comma list)");
  c->add_option("--freeze-back", o.freezeBack, "layers frozen in the background viewport (comma list)");
  c->add_option("--freeze-position", o.freezePosition, "layers frozen in the position viewport (comma list)");
  c->add_option("--keep-layer", o.keepLayer, "a layer never frozen in the front and background viewports");
  auto* range = c->add_option("--position-range", o.positionRange,
                              "handle of an entity whose extents bound the position viewport");
  auto* window = c->add_option("--position-window", o.positionWindow,
                               "X1,Y1,X2,Y2: the position viewport's window (default: the drawing extents)");
  // The position window comes from an entity or is typed in, not both; giving neither is accepted.
  range->excludes(window);
  c->add_option("--plot", o.plot, "also plot the composed sheets: OUT.pdf (a page per sheet), OUT.svg or OUT.png");
  c->add_option("--set", o.settings,
                "KEY=VALUE: the title-block keyword [KEY] shows VALUE on every sheet (repeatable;\n"
                "[TZBORDER], [SHEETNO], [SHEETCOUNT] and [SCALE] are each sheet's own)")
      ->allow_extra_args(false);
  auto* legendLayers = c->add_option("--legend-layers", o.legendLayers,
                                     "the GIS layers the legend may show (comma list of ids; default: all)");
  // Refused together with --legend-layers, which would choose layers for a legend that is not
  // made.
  c->add_flag("--no-legend", o.noLegend, "compose the sheets without a legend")->excludes(legendLayers);
}

void addConvert(CLI::App& app, ConvertOptions& o) {
  CLI::App* c = app.add_subcommand("convert", "Read a drawing and write it again as DXF R2004 in code page 936");
  c->add_option("IN", o.input, "the drawing to read (DXF of R12 or later, any code page or UTF-8)")->required();
  c->add_option("-o,--output", o.output, "the drawing to write")->required();
}
void addPlot(CLI::App& app, PlotOptions& o) {
  CLI::App* c = app.add_subcommand("plot", "Plot paper layouts (or model space) to PDF, SVG or PNG");
  c->add_option("DRAWING", o.drawing, "the drawing (DXF)")->required();
  auto* layout =
      c->add_option("--layout", o.layouts, "a paper layout by name (repeatable)")->allow_extra_args(false);
  auto* all = c->add_flag("--all", o.all, "every paper layout that carries a print record, in tab order");
  auto* model = c->add_flag("--model", o.model, "model space, one drawing unit to the millimetre");
  // excludes returns the option it is called on, so the calls chain. With the next line, each pair
  // among --layout, --all and --model is ruled out.
  layout->excludes(all)->excludes(model);
  all->excludes(model);
  c->add_option("-o,--output", o.output,
                "OUT.pdf (one page per layout), OUT.svg or OUT.png\n"
                "(OUT-NAME.svg/png per layout when there are several)")
      ->required();
  // The 150 here is help text alone; without the option o.dpi keeps the value PlotOptions gives
  // it.
  c->add_option("--dpi", o.dpi, "dots per inch of a PNG (default 150)");
  c->add_flag("--monochrome", o.monochrome, "print every colour black");
}

// Import and export have a struct each, since both are registered before it is known which one is
// given; main asks the nested parser afterwards.
void addCatalogue(CLI::App& app, CatalogueImportOptions& in, CatalogueExportOptions& out) {
  CLI::App* cat = app.add_subcommand("catalogue", "The drawing's GIS layer catalogue and its JSON form");
  cat->require_subcommand(1);
  CLI::App* i = cat->add_subcommand("import", "Store a catalogue (JSON, UTF-8) in the drawing, replacing its own");
  i->add_option("DRAWING", in.drawing, "the drawing (DXF)")->required();
  i->add_option("--from", in.from, "the catalogue (JSON)")->required();
  i->add_option("-o,--output", in.output, "the drawing to write")->required();
  CLI::App* e = cat->add_subcommand("export", "Write the drawing's catalogue as JSON (UTF-8)");
  e->add_option("DRAWING", out.drawing, "the drawing (DXF)")->required();
  e->add_option("-o,--output", out.output, "the JSON file to write (default: standard output)");
}

void addFeatures(CLI::App& app, FeaturesTagOptions& o) {
  CLI::App* f = app.add_subcommand("features", "The planning features of a drawing");
  f->require_subcommand(1);
  CLI::App* c = f->add_subcommand("tag",
                                  "Give the entities on the catalogue's CAD layers the attributes of their GIS\n"
                                  "layer (fields empty; attributes already there are kept)");
  c->add_option("DRAWING", o.drawing, "the drawing (DXF)")->required();
  c->add_option("-o,--output", o.output, "the drawing to write")->required();
  // One id for each --layer, so a DRAWING that follows it is not taken as another id.
  c->add_option("--layer", o.layers, "only this GIS layer, by id (repeatable)")->allow_extra_args(false);
}
void addRemarks(CLI::App& app, RemarksOptions& o) {
  CLI::App* c = app.add_subcommand("remarks",
                                   "Show the field remarks of a template drawing file with the values of\n"
                                   "the drawing's features, or write new values (--set)");
  c->add_option("DRAWING", o.drawing, "the drawing (DXF) with the planning features")->required();
  c->add_option("--template-file", o.templateFile,
                "the template drawing (DXF) whose model space holds the remarks;\n"
                "a relative path is taken in the install folder")
      ->required();
  c->add_flag("--json", o.json, "one JSON object (UTF-8)");
  c->add_option("--install-path", o.installPath,
                "the install folder (default: $TZPRINT_INSTALL_PATH, else the\n"
                "drawing's folder)");
  c->add_option("--set", o.settings, "FIELD=VALUE: the value to store in the feature a remark shows (repeatable)")
      ->allow_extra_args(false);
  // Not required, as a plain listing writes nothing; tzRunRemarks insists that --set and -o come
  // together.
  c->add_option("-o,--output", o.output, "the drawing to write (with --set)");
}

void addSheet(CLI::App& app, SheetOptions& o) {
  CLI::App* c = app.add_subcommand("sheet",
                                   "Change a composed sheet: freeze or thaw layers in one viewport, give the\n"
                                   "viewports a new scale or twist; the print record follows");
  c->add_option("DRAWING", o.drawing, "the drawing (DXF)")->required();
  c->add_option("--layout", o.layout, "the composed sheet's layout")->required();
  c->add_option("--viewport", o.viewport,
                "the viewport layer to change (default: freezing and thawing in the front\n"
                "viewport, scale and twist in the background and front viewports together)");
  // Bound as one text, which tzReadSheetChange turns into names. That function also refuses a run
  // with none of --freeze, --thaw, --scale and --twist, a rule the options here do not state.
  c->add_option("--freeze", o.freeze, "layers to freeze there, comma list");
  c->add_option("--thaw", o.thaw, "layers to thaw there, comma list");
  c->add_option("--scale", o.scale, "the new scale denominator N (1:N)");
  c->add_option("--twist", o.twist, "the new twist angle of the view, degrees");
  c->add_option("-o,--output", o.output, "the drawing to write")->required();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(kDescription, "tzprint");
  app.set_version_flag("--version", "tzprint " TZPRINT_VERSION);
  // Exactly one command must be given, and the chain of tests below relies on it.
  app.require_subcommand(1);
  // The option structs are all built whichever command is given, and they live until main ends, so
  // the references bound by the add functions hold through the parse and the run.
  InspectOptions inspect;
  BorderAddOptions borderAdd;
  ComposeOptions compose;
  ConvertOptions convert;
  PlotOptions plot;
  CatalogueImportOptions catalogueImport;
  CatalogueExportOptions catalogueExport;
  FeaturesTagOptions featuresTag;
  RemarksOptions remarks;
  SheetOptions sheet;
  addInspect(app, inspect);
  addBorder(app, borderAdd);
  addCompose(app, compose);
  addConvert(app, convert);
  addPlot(app, plot);
  addCatalogue(app, catalogueImport, catalogueExport);
  addFeatures(app, featuresTag);
  addRemarks(app, remarks);
  addSheet(app, sheet);
  // Comes after the add calls, as it can act only on options already in app. The runners take an
  // empty text as an option not given: unchecked, --scale "" on a sheet would read as no new
  // scale.
  tzRefuseEmptyValues(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help and --version too; exit prints their text and gives 0, which becomes
    // kExitOk. Its other codes, such as 106 for a missing required option, become kExitUsage.
    const int code = app.exit(e);
    return code == 0 ? kExitOk : kExitUsage;
  }

  // From here on the command line is known to be good: help and usage errors have returned without
  // reading pattern files or loading the module.
  tzForwardMessageBoxes();
  // A pattern file that is not taken costs a warning, not the run.
  for (const std::string& why : tzLoadPatternFolder(tzInstalledPatternFolder()))
    tzWarn("installed pattern file not taken: " + why);
  // Paired with tzModuleUnload at the end. A runner has to return its code rather than exit the
  // process, or the unload is passed over.
  tzModuleLoad();
  // Stays as it is when no branch below matches, as with a subcommand added without its branch.
  int result = kExitUsage;
  if (app.got_subcommand("inspect")) {
    // The name is set before the runner is called, in this branch and the others, so that it is in
    // place for whatever the runner reports.
    tzSetCommandName("tzprint inspect");
    result = tzRunInspect(inspect);
  } else if (app.got_subcommand("border")) {
    tzSetCommandName("tzprint border add");
    result = tzRunBorderAdd(borderAdd);
  } else if (app.got_subcommand("compose")) {
    tzSetCommandName("tzprint compose");
    result = tzRunCompose(compose);
  } else if (app.got_subcommand("plot")) {
    tzSetCommandName("tzprint plot");
    result = tzRunPlot(plot);
  } else if (app.got_subcommand("catalogue")) {
    // Exactly one of the two nested commands was given, so not import means export.
    const bool import = app.get_subcommand("catalogue")->got_subcommand("import");
    tzSetCommandName(import ? "tzprint catalogue import" : "tzprint catalogue export");
    result = import ? tzRunCatalogueImport(catalogueImport) : tzRunCatalogueExport(catalogueExport);
  } else if (app.got_subcommand("features")) {
    tzSetCommandName("tzprint features tag");
    result = tzRunFeaturesTag(featuresTag);
  } else if (app.got_subcommand("sheet")) {
    tzSetCommandName("tzprint sheet");
    result = tzRunSheet(sheet);
  } else if (app.got_subcommand("remarks")) {
    tzSetCommandName("tzprint remarks");
    result = tzRunRemarks(remarks);
  } else if (app.got_subcommand("convert")) {
    tzSetCommandName("tzprint convert");
    result = tzRunConvert(convert);
  }
  tzModuleUnload();
  return result;
}
