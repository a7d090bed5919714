/*
 * Checks how CAcadPrintDeviceMgr finds paper sizes by device name, first from the built-in
 * catalogue and then from catalogues read out of JSON files. The catalogue belongs to the class,
 * not to one object: static calls switch it, and a manager constructed afterwards answers from it.
 * The fixture therefore puts the built-ins back before and after a test. Tests write a file into a
 * temporary directory of their own, load it, and look the papers up through a fresh manager.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "services/print_device_mgr.h"

namespace {

class PaperCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    CAcadPrintDeviceMgr::UseBuiltInCatalogue();
    // mkdtemp replaces the X characters in place, so the template has to be a writable array, not
    // a pointer to a literal.
    char dir[] = "/tmp/tz_papers_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    m_dir = dir;
  }
  void TearDown() override {
    CAcadPrintDeviceMgr::UseBuiltInCatalogue();
    // rmdir removes only an empty directory, so the files go first. A file made without write() is
    // not in m_files and would keep the directory on disk.
    for (const std::string& f : m_files) ::unlink(f.c_str());
    ::rmdir(m_dir.c_str());
  }
  std::string write(const char* name, const std::string& text) {
    const std::string path = m_dir + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is on file before
    // LoadCatalogue opens the path.
    std::ofstream(path, std::ios::binary) << text;
    m_files.push_back(path);
    return path;
  }
  static CArray<CPaperConfig, CPaperConfig&> papersOf(const char* device) {
    CArray<CPaperConfig, CPaperConfig&> papers;
    CAcadPrintDeviceMgr().GetLocalPrintPaper(device, papers);
    return papers;
  }
  // The result points into the caller's array and is valid only while that array lives; null means
  // no paper has that local name.
  static const CPaperConfig* find(const CArray<CPaperConfig, CPaperConfig&>& papers, const char* local) {
    for (const CPaperConfig& p : papers)
      if (p.m_localName == local) return &p;
    return nullptr;
  }
  std::string m_dir;
  std::vector<std::string> m_files;
};

TEST_F(PaperCatalogue, BuiltInDevicesHoldTheIsoAndLengthenedPapers) {
  CArray<CPaperConfig, CPaperConfig&> papers;
  // The call must replace the array's content, not append to it: this entry has to be gone
  // afterwards.
  CPaperConfig stale("stale", "stale");
  papers.Add(stale);
  const int n = CAcadPrintDeviceMgr().GetLocalPrintPaper("TZPRINT-PDF", papers);
  EXPECT_EQ(n, static_cast<int>(papers.GetSize()));
  // A3x3 puts three 297 mm sides in a row, 3 x 297 = 891. A4x5 is listed as 1051 although 5 x 210
  // = 1050, so the lengths cannot simply be computed.
  struct {
    const char* local;
    const char* normal;
  } expected[] = {{"A0", "ISO_A0_(1189.00_x_841.00_MM)"},   {"A1", "ISO_A1_(841.00_x_594.00_MM)"},
                  {"A2", "ISO_A2_(594.00_x_420.00_MM)"},    {"A3", "ISO_A3_(420.00_x_297.00_MM)"},
                  {"A4", "ISO_A4_(297.00_x_210.00_MM)"},    {"A3x3", "GB_A3x3_(891.00_x_420.00_MM)"},
                  {"A4x5", "GB_A4x5_(1051.00_x_297.00_MM)"}};
  for (const auto& e : expected) {
    const CPaperConfig* p = find(papers, e.local);
    ASSERT_NE(p, nullptr) << e.local;
    EXPECT_EQ(p->m_normalName, e.normal);
  }
  EXPECT_EQ(find(papers, "stale"), nullptr);
  // Device names match whatever their case; an unknown or empty name gives no papers.
  EXPECT_EQ(papersOf("tzprint-svg").GetSize(), papers.GetSize());
  EXPECT_EQ(papersOf("no such plotter").GetSize(), 0);
  EXPECT_EQ(papersOf("").GetSize(), 0);
}

TEST_F(PaperCatalogue, FileReplacesTheBuiltInsAndConvertsToCodePage936) {
  // The file is UTF-8 (u8 literals are not turned into code page 936 by the compiler).
  const std::string path = write("good.json",
                                 u8"{\"devices\": [{\"name\": \"绘图仪\", \"papers\": ["
                                 u8"{\"normal\": \"ISO_A1_(841.00_x_594.00_MM)\", \"local\": \"A1 横向\"},"
                                 u8"{\"normal\": \"USER_1\"}]}]}");
  CString error;
  ASSERT_TRUE(CAcadPrintDeviceMgr::LoadCatalogue(path.c_str(), error)) << error.str();
  EXPECT_TRUE(error.IsEmpty());
  // The source's literals are code page 936, as the catalogue now holds them.
  const CArray<CPaperConfig, CPaperConfig&> papers = papersOf("绘图仪");
  ASSERT_EQ(papers.GetSize(), 2);
  EXPECT_EQ(papers[0].m_localName, "A1 横向");
  EXPECT_EQ(papers[1].m_normalName, "USER_1");
  // A paper without "local" is accepted and its local name stays empty.
  EXPECT_TRUE(papers[1].m_localName.IsEmpty());
  // Loading replaces the whole catalogue instead of merging, so the built-in device is gone.
  EXPECT_EQ(papersOf("tzprint-pdf").GetSize(), 0);
}

TEST_F(PaperCatalogue, BadFilesAreRefusedClearlyAndChangeNothing) {
  struct {
    const char* name;
    std::string text;
    const char* errorMentions;
  } cases[] = {
      {"syntax.json", "{\"devices\": [", "parse error"},
      {"shape.json", "[1, 2]", "\"devices\""},
      {"noname.json", R"({"devices": [{"papers": [{"normal": "A"}]}]})", "devices[0]"},
      {"nopapers.json", R"({"devices": [{"name": "d", "papers": []}]})", "devices[0]: expected a non-empty"},
      {"badpaper.json", R"({"devices": [{"name": "d", "papers": [{"local": "A3"}]}]})", "devices[0].papers[0]"},
      {"badlocal.json", R"({"devices": [{"name": "d", "papers": [{"normal": "A", "local": 3}]}]})", "\"local\""},
      // U+1F600 has no form in code page 936.
      {"charset.json", "{\"devices\": [{\"name\": \"\xF0\x9F\x98\x80\", \"papers\": [{\"normal\": \"A\"}]}]}",
       "code page 936"},
  };
  for (const auto& c : cases) {
    const std::string path = write(c.name, c.text);
    CString error;
    EXPECT_FALSE(CAcadPrintDeviceMgr::LoadCatalogue(path.c_str(), error)) << c.name;
    EXPECT_NE(error.Find(path.c_str()), -1) << error.str();
    EXPECT_NE(error.Find(c.errorMentions), -1) << c.name << ": " << error.str();
    // A refused file must leave the built-ins in force. The array from papersOf is a temporary, so
    // the pointer from find may be used only within this expression.
    EXPECT_EQ(find(papersOf("tzprint-pdf"), "A3")->m_normalName, "ISO_A3_(420.00_x_297.00_MM)") << c.name;
  }
  CString error;
  EXPECT_FALSE(CAcadPrintDeviceMgr::LoadCatalogue((m_dir + "/missing.json").c_str(), error));
  EXPECT_NE(error.Find("cannot be read"), -1);
  EXPECT_FALSE(CAcadPrintDeviceMgr::LoadCatalogue(nullptr, error));
}

}  // namespace
