/*
 * Parses hatch pattern text and keeps the patterns in a catalogue searched by name.
 * tzParseHatchPatterns reads *NAME headers, each followed by lines of comma-separated numbers, and
 * hands its patterns over when the whole text is good. The catalogue fills itself from the
 * built-in text on reset; loadFile passes a file's content to loadText, which parses it and merges
 * the result by name. A failed load leaves the patterns as they were and puts a message in
 * m_lastError, which a successful one clears.
 */
#include "platform/db/hatch_pattern_catalogue.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return s.substr(b, e - b);
}

// Changes the letters a to z whatever the locale and leaves other bytes alone. The parser and find
// both use it, so names match without regard to case for those letters.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// from_chars ignores the locale but does not take a leading plus, so that is skipped first. The
// whole field must be used up: "+0.25" gives 0.25, while "1.5x", an empty field, "inf" and "nan"
// are refused.
bool parseNumber(const std::string& field, double& value) {
  const char* b = field.data();
  const char* e = b + field.size();
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  auto res = std::from_chars(b, e, value);
  return res.ec == std::errc() && res.ptr == e && std::isfinite(value);
}

// Empty fields are kept, so "1,,2" gives three and a trailing comma adds an empty last one. The
// parser then refuses them as not a number instead of letting later values move up a place.
std::vector<std::string> splitFields(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = s.find(',', start);
    out.push_back(trim(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

std::string where(const std::string& source, int line) { return source + ":" + std::to_string(line) + ": "; }

}  // namespace

bool tzParseHatchPatterns(const std::string& text, const std::string& source, std::vector<TzHatchPattern>& out,
                          std::string& error) {
  std::vector<TzHatchPattern> patterns;
  // Runs parallel to patterns, so that an error about an empty pattern can name the line of its
  // header.
  std::vector<int> headerLines;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Whether a pattern is empty is known once the next header or the end of the text is reached, so
  // this runs at both places. Before the first header there is nothing to check and it passes.
  auto closePattern = [&]() -> bool {
    if (!patterns.empty() && patterns.back().lines.empty()) {
      error = where(source, headerLines.back()) + "pattern " + patterns.back().name + " has no line definitions";
      return false;
    }
    return true;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // A UTF-8 byte order mark would otherwise hide the '*' of a header on the first line.
    if (lineNo == 1 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
    // Everything from a semicolon on is a comment, in headers too, so a description ends there.
    std::size_t semi = raw.find(';');
    std::string line = trim(semi == std::string::npos ? raw : raw.substr(0, semi));
    if (line.empty()) continue;
    if (line[0] == '*') {
      if (!closePattern()) return false;
      std::size_t comma = line.find(',');
      // The first comma ends the name, and later ones stay in the description: "*brick, wall, red"
      // gives BRICK and "wall, red".
      std::string name = upper(trim(line.substr(1, comma == std::string::npos ? std::string::npos : comma - 1)));
      if (name.empty()) {
        error = where(source, lineNo) + "a pattern header without a name (expected *NAME, description)";
        return false;
      }
      for (const TzHatchPattern& p : patterns)
        if (p.name == name) {
          error = where(source, lineNo) + "pattern " + name + " is defined twice";
          return false;
        }
      TzHatchPattern p;
      p.name = name;
      if (comma != std::string::npos) p.description = trim(line.substr(comma + 1));
      patterns.push_back(std::move(p));
      headerLines.push_back(lineNo);
      continue;
    }
    if (patterns.empty()) {
      error = where(source, lineNo) + "a line definition before any *NAME header";
      return false;
    }
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() < 5) {
      error = where(source, lineNo) + "expected angle, x-origin, y-origin, delta-x, delta-y [, dashes...]";
      return false;
    }
    std::vector<double> values(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (!parseNumber(fields[i], values[i])) {
        error = where(source, lineNo) + "'" + fields[i] + "' is not a number";
        return false;
      }
    TzHatchPatternLine def;
    // Values are stored as written, without conversion or scaling, whereas tzComputeHatchFill
    // takes the angle in radians and dashes already scaled.
    def.angle = values[0];
    def.baseX = values[1];
    def.baseY = values[2];
    def.offsetX = values[3];
    def.offsetY = values[4];
    // With exactly five fields this range is empty, which the fill draws as an unbroken line.
    def.dashes.assign(values.begin() + 5, values.end());
    if (def.offsetY == 0.0) {
      error = where(source, lineNo) + "delta-y is zero: the lines would lie on one another";
      return false;
    }
    if (!def.dashes.empty()) {
      double period = 0.0;
      for (double d : def.dashes) period += std::fabs(d);
      if (period == 0.0) {
        error = where(source, lineNo) + "the dashes have no length";
        return false;
      }
    }
    patterns.back().lines.push_back(std::move(def));
  }
  if (!closePattern()) return false;
  if (patterns.empty()) {
    error = source + ": no pattern found";
    return false;
  }
  out = std::move(patterns);
  return true;
}

TzHatchPatternCatalogue::TzHatchPatternCatalogue() { reset(); }

// Also drops the patterns that were loaded since, as the list is emptied before the built-in text
// is parsed.
void TzHatchPatternCatalogue::reset() {
  m_patterns.clear();
  std::vector<TzHatchPattern> builtIn;
  std::string error;
  // The built-in file is checked by the tests; should it ever be broken the catalogue is
  // empty and every predefined pattern is refused, which the error explains.
  if (tzParseHatchPatterns(tzBuiltInHatchPatternText(), "tzprint.pat", builtIn, error)) {
    m_patterns = std::move(builtIn);
    m_lastError.clear();
  } else {
    m_lastError = error;
  }
}

// The result points into m_patterns, so a later load or reset can leave it dangling or change the
// pattern behind it. Null is returned for a null or unknown name.
const TzHatchPattern* TzHatchPatternCatalogue::find(const char* name) const {
  if (name == nullptr) return nullptr;
  std::string key = upper(trim(name));
  for (const TzHatchPattern& p : m_patterns)
    if (p.name == key) return &p;
  return nullptr;
}

std::vector<std::string> TzHatchPatternCatalogue::names() const {
  std::vector<std::string> out;
  out.reserve(m_patterns.size());
  for (const TzHatchPattern& p : m_patterns) out.push_back(p.name);
  return out;
}

// Moves the patterns out of the argument, whose elements should not be read afterwards. A pattern
// of the same name is replaced in its place, so names() keeps its order, and new ones go to the
// end.
void TzHatchPatternCatalogue::merge(std::vector<TzHatchPattern>& patterns) {
  for (TzHatchPattern& p : patterns) {
    bool replaced = false;
    for (TzHatchPattern& mine : m_patterns)
      if (mine.name == p.name) {
        mine = std::move(p);
        replaced = true;
        break;
      }
    if (!replaced) m_patterns.push_back(std::move(p));
  }
}

// Parsing into a local list first means that a mistake on the last line still leaves the catalogue
// untouched.
Acad::ErrorStatus TzHatchPatternCatalogue::loadText(const std::string& text, const std::string& source) {
  std::vector<TzHatchPattern> patterns;
  std::string error;
  if (!tzParseHatchPatterns(text, source, patterns, error)) {
    m_lastError = error;
    return Acad::eInvalidInput;
  }
  merge(patterns);
  m_lastError.clear();
  return Acad::eOk;
}

Acad::ErrorStatus TzHatchPatternCatalogue::loadFile(const char* path) {
  if (path == nullptr || *path == '\0') {
    m_lastError = "no pattern file named";
    return Acad::eFileNotFound;
  }
  // Binary mode passes the bytes on unchanged; the carriage returns of Windows line ends are
  // removed by trim.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    m_lastError = std::string(path) + ": cannot be read";
    return Acad::eFileNotFound;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Checks the file stream and not text, because inserting an empty file sets the fail state on
  // text. An empty file thus goes on to the parser, which reports that no pattern was found.
  if (in.bad()) {
    m_lastError = std::string(path) + ": cannot be read";
    return Acad::eFileNotFound;
  }
  return loadText(text.str(), path);
}

// The catalogue is built on the first call and shared by all callers, so a load or reset through
// one reference shows through the others.
TzHatchPatternCatalogue& tzHatchPatternCatalogue() {
  static TzHatchPatternCatalogue catalogue;
  return catalogue;
}
