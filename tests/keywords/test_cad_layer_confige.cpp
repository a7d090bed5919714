/*
 * Checks how bracketed field names in a template text are listed and filled with values, and that
 * the records holding such templates are copied in depth. GetFieldArrayInStr appends the names it
 * finds to m_fieldNames; ReplaceFieldValue then pairs names and values by position and returns the
 * filled text. Listing therefore has to come before filling, and a record listed twice holds its
 * names twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keywords/cad_layer_confige.h"
#include "keywords/special_config.h"

namespace {

// Gives plain string vectors, which gtest can compare and print element by element.
std::vector<std::string> Strings(const CStringArray& a) {
  std::vector<std::string> out;
  for (const CString& s : a) out.push_back(s.str());
  return out;
}
CStringArray List(const std::vector<std::string>& v) {
  CStringArray a;
  for (const std::string& s : v) a.Add(CString(s));
  return a;
}

// Filling goes name by name over the whole text. With "[A][B]" and the values "[B]" and "2", the
// first step gives "[B][B]" and the second "22". With "[A]-[A]" the first step fills both places,
// so the second value finds nothing left to replace.
TEST(CadLayerConfige, PlaceholdersFoundAndFilled) {
  const struct {
    const char* pattern;
    std::vector<std::string> names;
    std::vector<std::string> values;
    const char* filled;
  } cases[] = {
      {"no fields", {}, {"1"}, "no fields"},
      {"[A]/[B]", {"A", "B"}, {"1", "2"}, "1/2"},
      {"[A]x[", {"A"}, {"1"}, "1x["},              // a "[" at the end stops the search
      {"[A]x[B", {"A"}, {"1"}, "1x[B"},            // a "[" without a later "]" too
      {"a[]b", {""}, {"V"}, "aVb"},                // the empty name
      {"[A]-[A]", {"A", "A"}, {"1", "2"}, "1-1"},  // both take the first value
      {"[[A]]", {"[A"}, {"1"}, "1]"},              // a name may hold "["
      {"[A][B]", {"A", "B"}, {"[B]", "2"}, "22"},  // a value holding a later placeholder is filled again
      {"面积[MJ]平方米", {"MJ"}, {"12.5"}, "面积12.5平方米"},
      // Brackets that are trail bytes of double-byte characters are no brackets.
      {"\x81[A]", {}, {"1"}, "\x81[A]"},
      {"[\x81]]", {"\x81]"}, {"1"}, "1"},
      {"[A\x81]B]", {"A\x81]B"}, {"1"}, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    // A new record for each case, because listing adds to the names already there.
    CCADLayerConfige cfg;
    cfg.m_fieldTemplate = c.pattern;
    // The result is 1 even for a text without fields, so it is not a count of the names.
    EXPECT_EQ(cfg.GetFieldArrayInStr(), 1);
    EXPECT_EQ(Strings(cfg.m_fieldNames), c.names);
    CStringArray values = List(c.values);
    EXPECT_EQ(cfg.ReplaceFieldValue(values), c.filled);
    EXPECT_EQ(cfg.m_fieldTemplate, c.pattern);  // the record is not changed
  }
}

// Names and values are paired by position: one value fills only [A], and names beyond the last
// value are passed over. Surplus values are ignored, so the "4" appears nowhere.
TEST(CadLayerConfige, NamesWithoutAValueKeepTheirPlaceholders) {
  CCADLayerConfige cfg;
  cfg.m_fieldTemplate = "[A]/[B]/[C]";
  cfg.GetFieldArrayInStr();
  CStringArray one = List({"1"});
  EXPECT_EQ(cfg.ReplaceFieldValue(one), "1/[B]/[C]");
  CStringArray none;
  EXPECT_EQ(cfg.ReplaceFieldValue(none), "[A]/[B]/[C]");
  CStringArray more = List({"1", "2", "3", "4"});
  EXPECT_EQ(cfg.ReplaceFieldValue(more), "1/2/3");
}

TEST(CadLayerConfige, ListingTwiceDoublesTheNames) {
  CCADLayerConfige cfg;
  cfg.m_fieldTemplate = "[A][B]";
  cfg.GetFieldArrayInStr();
  cfg.GetFieldArrayInStr();
  EXPECT_EQ(Strings(cfg.m_fieldNames), (std::vector<std::string>{"A", "B", "A", "B"}));
  CStringArray values = List({"1", "2", "3", "4"});
  // Only the first pair of names does anything: after "1" and "2" are filled in, no placeholder is
  // left for the repeated A and B.
  EXPECT_EQ(cfg.ReplaceFieldValue(values), "12");
}

TEST(CadLayerConfige, RecordsCopyEveryField) {
  CCADLayerConfige cfg;
  cfg.m_callerText = "caller";
  cfg.m_fieldTemplate = "[A]";
  cfg.GetFieldArrayInStr();
  CSpecialConfig special;
  EXPECT_EQ(special.m_callerValue, 0);
  special.m_callerValue = 7;
  special.m_layerConfigs.Add(cfg);
  special.m_layerConfigs.Add(cfg);
  CSpecialConfig copy(special);
  CSpecialConfig assigned;
  assigned = special;
  // Changed only after both copies are made. A copy that shared its array with the original would
  // show "changed" below.
  special.m_layerConfigs[0].m_fieldTemplate = "changed";  // copies are deep
  // Runs the same checks on the copy constructor's result and on the assigned one, since a field
  // can be forgotten in either.
  for (const CSpecialConfig* c : {&copy, &assigned}) {
    EXPECT_EQ(c->m_callerValue, 7);
    ASSERT_EQ(c->m_layerConfigs.GetSize(), 2);
    EXPECT_EQ(c->m_layerConfigs[0].m_callerText, "caller");
    EXPECT_EQ(c->m_layerConfigs[0].m_fieldTemplate, "[A]");
    EXPECT_EQ(Strings(c->m_layerConfigs[1].m_fieldNames), (std::vector<std::string>{"A"}));
  }
}

}  // namespace
