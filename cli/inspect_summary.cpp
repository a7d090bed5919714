/*
 * Turns the finished report object into an indented text listing, written section by section to
 * the given stream: borders, layouts, template blocks, then the GIS part through
 * tzPrintGisSummary. The drawing itself is not touched; each value is looked up by key in the
 * JSON, and the small helpers above the printers settle how numbers, points and texts look. The
 * report is const, so indexing cannot create an entry: a key must be present, with null standing
 * for a value the drawing lacks.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_messages.h"
#include "cli/inspect_gis.h"
#include "cli/inspect_report.h"
#include "records/system_names.h"

using nlohmann::ordered_json;

namespace {
// Integers print whole; other numbers go through %g with six significant digits, so 297.0 gives
// 297 and 1234567.5 gives 1.23457e+06. Null or text makes get<double> throw, so a value that may
// be null has to be tested before it comes here.
std::string num(const ordered_json& v) {
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v.get<double>());
  return buf;
}

// Drops the z value: the array [10, 20, 0] prints as (10, 20).
std::string pt(const ordered_json& p) { return "(" + num(p[0]) + ", " + num(p[1]) + ")"; }

// Names as the drawing spells them, control characters escaped as --json escapes them.
std::string str(const ordered_json& v) {
  // Null shows as "-", while an empty text stays empty, so the two can be told apart. A number
  // would throw here and belongs in num.
  return v.is_null() ? std::string("-") : tzEscapeControls(v.get<std::string>());
}

void printTemplate(const ordered_json& t, std::FILE* out) {
  const ordered_json& p = t["CTemplateParam"];
  std::fprintf(out, "  %s (block %s), %zu keyword texts\n", str(t["name"]).c_str(), str(t["handle"]).c_str(),
               t["keyTexts"].size());
  std::fprintf(out, "    map window       %s - %s\n", pt(p["m_minPoint"]).c_str(), pt(p["m_maxPoint"]).c_str());
  // The flag decides, not the points: the JSON carries position points even when the flag is off,
  // and printing them then would show a window that is not in use.
  if (p["m_hasPosWindow"] == 1)
    std::fprintf(out, "    position window  %s - %s\n", pt(p["m_posMinPoint"]).c_str(),
                 pt(p["m_posMaxPoint"]).c_str());
  else std::fprintf(out, "    position window  none\n");
  if (p["m_hasPosHatch"] == 1)
    std::fprintf(out, "    position hatch   %s, angle %s, scale %s, colour %s\n",
                 str(p["m_posHatchPattern"]).c_str(), str(p["m_posHatchAngle"]).c_str(),
                 str(p["m_posHatchScale"]).c_str(), num(p["m_posHatchColor"]).c_str());
  // Legend and font have no "none" line; when their flag is not 1 the listing leaves them out.
  if (p["m_hasLegendStartPoint"] == 1)
    std::fprintf(out, "    legend           at %s\n", pt(p["m_legendStartPoint"]).c_str());
  if (p["m_hasFontType"] == 1)
    std::fprintf(out, "    font             %s %s %s\n", str(p["m_fontKind"]).c_str(),
                 str(p["m_textStyleName"]).c_str(), str(p["m_fontName"]).c_str());
  for (const ordered_json& table : t["tables"])
    std::fprintf(out, "    table            %s: %s - %s, %s columns, %s rows\n", str(table["m_name"]).c_str(),
                 pt(table["m_startPoint"]).c_str(), pt(table["m_endPoint"]).c_str(),
                 num(table["m_columnCount"]).c_str(), num(table["m_rowCount"]).c_str());
  for (const ordered_json& r : t["remarks"])
    std::fprintf(out, "    remark           type %s at %s\n", num(r["m_remarkType"]).c_str(),
                 pt(r["m_position"]).c_str());
  for (const ordered_json& r : t["scaleRulers"])
    std::fprintf(out, "    scale ruler      at %s, font %s, height %s\n", pt(r["m_position"]).c_str(),
                 str(r["m_fontName"]).c_str(), num(r["m_textHeight"]).c_str());
  std::string line;
  // Each text brings its own leading space, and the first of these spaces lines the list up with
  // the column of the values above.
  for (const ordered_json& k : t["keyTexts"]) line += " " + str(k);
  std::fprintf(out, "    keyword texts   %s\n", line.c_str());
}
}  // namespace

void tzPrintInspectSummary(const ordered_json& report, std::FILE* out) {
  std::fprintf(out, "drawing %s\n", str(report["drawing"]).c_str());
  std::fprintf(out, "print-border layer: %s\n", str(report["printBorderLayer"]).c_str());

  std::fprintf(out, "print borders (%zu):\n", report["printBorders"].size());
  for (const ordered_json& b : report["printBorders"]) {
    std::string note = b["onPrintBorderLayer"].get<bool>() ? "" : "  (not on the print-border layer)";
    // m_callerText2 is printed first: "A" with an empty m_callerText1 gives "A", and with "B" it
    // gives "A, B". The emptiness test works because str leaves an empty text empty instead of
    // turning it into "-".
    std::string texts =
        str(b["m_callerText2"]) + (str(b["m_callerText1"]).empty() ? "" : ", " + str(b["m_callerText1"]));
    // The widths are minimums counted in bytes: longer values are not cut, and a name with
    // multi-byte UTF-8 characters gets less padding than its look suggests. The temporary strings
    // behind c_str() last until the fprintf call has ended.
    std::fprintf(out, "  %-6s %-10s %-14s layer %s%s%s\n", str(b["handle"]).c_str(), str(b["kind"]).c_str(),
                 str(b["m_borderName"]).c_str(), str(b["layer"]).c_str(),
                 texts.empty() ? "" : ("  " + texts).c_str(), note.c_str());
  }

  std::fprintf(out, "layouts (%zu):\n", report["layouts"].size());
  for (const ordered_json& l : report["layouts"]) {
    const ordered_json& r = l[kLayoutRecordKey];
    // Without a record there are no fields to index, so the layout gets one line, and its page
    // setup and viewports are skipped as well.
    if (r.is_null()) {
      std::fprintf(out, "  %s  no print record\n", str(l["name"]).c_str());
      continue;
    }
    // The scale denominator is stored as text and goes through str, unlike the item count. The
    // layers come in the order back, front, position.
    std::fprintf(out, "  %s  print record of %s items: border %s, scale 1:%s, viewports %s / %s / %s\n",
                 str(l["name"]).c_str(), num(r["items"]).c_str(), str(r["m_borderId"]).c_str(),
                 str(r["m_scaleDenominator"]).c_str(), str(r["m_backViewportLayer"]).c_str(),
                 str(r["m_frontViewportLayer"]).c_str(), str(r["m_positionViewportLayer"]).c_str());
    const ordered_json& page = l["pageSetup"];
    // A missing localName is left out altogether, since str would print a "-" for it.
    if (!page.is_null())
      std::fprintf(out, "    page setup: %s%s on %s, %s x %s mm, %s, the layout at 1:1\n",
                   page["localName"].is_null() ? "" : (str(page["localName"]) + " ").c_str(),
                   str(page["paper"]).c_str(), str(page["device"]).c_str(), num(page["width"]).c_str(),
                   num(page["height"]).c_str(), str(page["orientation"]).c_str());
    for (const ordered_json& v : l["viewports"]) {
      std::string frozen;
      for (const ordered_json& f : v["frozen"]) frozen += (frozen.empty() ? "" : ", ") + str(f);
      // The scale is the one number here that may be null, and num would throw on it, hence the
      // test first.
      std::fprintf(out, "    viewport %-6s %s  scale 1:%s, twist %s, frozen: %s\n", str(v["handle"]).c_str(),
                   str(v["layer"]).c_str(), v["scale"].is_null() ? "-" : num(v["scale"]).c_str(),
                   num(v["twist"]).c_str(), frozen.empty() ? "none" : frozen.c_str());
    }
  }

  std::fprintf(out, "template blocks (%zu):\n", report["templates"].size());
  for (const ordered_json& t : report["templates"]) printTemplate(t, out);
  tzPrintGisSummary(report, out);
}
