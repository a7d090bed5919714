#pragma once
#include <string>
#include <vector>
#include "platform/db/error_status.h"

// One family of parallel lines of a hatch pattern. As read from a pattern file the values
// are in the pattern's own units, the angle in degrees and the delta in the line's own
// frame (x along the line). A hatch keeps its lines scaled and rotated, in radians and with
// the delta as a vector of the hatch's plane (see AcDbHatch::getPatternDefinitionAt).
struct TzHatchPatternLine {
  double angle = 0.0;
  double baseX = 0.0, baseY = 0.0;
  double offsetX = 0.0, offsetY = 0.0;
  std::vector<double> dashes;  // > 0 drawn, < 0 gap, 0 a dot; empty: continuous
};

struct TzHatchPattern {
  std::string name;  // upper case, as compared
  std::string description;
  std::vector<TzHatchPatternLine> lines;
};

// Reads the .pat text format: "*NAME, description" headers, each followed by lines
// "angle, x-origin, y-origin, delta-x, delta-y [, dash-1, dash-2, ...]"; ';' starts a
// comment, blank lines are skipped. A malformed text gives false, out untouched, and
// error says "source:line: what was wrong". A pattern without lines, a name defined twice,
// a distance of zero between lines or dashes whose lengths add up to nothing are malformed
// (the last two would make a fill of endless lines).
bool tzParseHatchPatterns(const std::string& text, const std::string& source, std::vector<TzHatchPattern>& out,
                          std::string& error);

// The patterns hatches may name. It starts with the patterns built into the library
// (patterns/tzprint.pat) and takes more from pattern files the program names. Names are
// compared ignoring case.
class TzHatchPatternCatalogue {
 public:
  TzHatchPatternCatalogue();

  // The pattern of that name, or null.
  const TzHatchPattern* find(const char* name) const;
  bool has(const char* name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const;

  // Adds the patterns of a pattern file; a pattern of a name already known replaces the
  // old one. A file that cannot be read gives eFileNotFound, a malformed one
  // eInvalidInput; either way the catalogue stays as it was and lastError() says why.
  Acad::ErrorStatus loadFile(const char* path);
  Acad::ErrorStatus loadText(const std::string& text, const std::string& source);
  const std::string& lastError() const { return m_lastError; }

  // Back to the built-in patterns only (tests that loaded files call it).
  void reset();

 private:
  void merge(std::vector<TzHatchPattern>& patterns);
  std::vector<TzHatchPattern> m_patterns;
  std::string m_lastError;
};

// The process-wide catalogue.
TzHatchPatternCatalogue& tzHatchPatternCatalogue();

// The text of patterns/tzprint.pat, embedded at build time.
std::string tzBuiltInHatchPatternText();
