// Drawing files read and written on several threads give the bytes and the database of
// one thread, and fail the same way.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/fault_plan.h"
#include "platform/dxf/dxf_tag_reader.h"
#include "platform/dxf/dxf_threads.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"
#include "tests/platform/dxf/dxf_sample_drawing.h"

namespace {

// TZPRINT_THREADS set for as long as the object lives.
class Threads {
 public:
  explicit Threads(const char* value) {
    const char* old = std::getenv("TZPRINT_THREADS");
    m_had = old != nullptr;
    if (m_had) m_old = old;
    if (value != nullptr) setenv("TZPRINT_THREADS", value, 1);
    else unsetenv("TZPRINT_THREADS");
  }
  ~Threads() {
    if (m_had) setenv("TZPRINT_THREADS", m_old.c_str(), 1);
    else unsetenv("TZPRINT_THREADS");
  }

 private:
  bool m_had = false;
  std::string m_old;
};

std::string firstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(i) + ": '" + a.substr(i > 40 ? i - 40 : 0, 80) + "'";
}

class DxfThreads : public DbTest {
 protected:
  // The sample drawing, and thousands of entities of the kinds a plan holds in model
  // space and in the paper space (whose entities carry group 67), some with a run of
  // vertices (written by the main thread between the others), some erased.
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_TRUE(buildDxfSample(db, sample));
    const AcDbObjectId paper = db->paperSpaceId();
    for (int i = 0; i < 6000; ++i) {
      const double x = 500000 + i * 10.123456789, y = 3000000 + (i % 70) * 7.1;
      AcDbObjectId id;
      switch (i % 5) {
        case 0: id = tzt::addText(sample.ms, "地块", AcGePoint3d(x, y, 0)); break;
        case 1:
          id = tzt::addPolyline(sample.ms, {{x, y}, {x + 3.3, y}, {x + 3.3, y + 1.7}}, true, i % 3 * 0.5, "道路");
          break;
        case 2: id = tzt::addCircle(sample.ms, AcGePoint3d(x, y, 0), 0.1 + i % 9); break;
        case 3:
          id = i % 15 == 3 ? tzt::add2dPolyline(sample.ms, {{x, y}, {x + 1, y + 2}, {x + 2, y}})
                           : tzt::addCircle(paper, AcGePoint3d(i, 1, 0), 2);
          break;
        case 4: id = tzt::addText(paper, "PAPER", AcGePoint3d(i, 5, 0)); break;
      }
      ASSERT_FALSE(id.isNull());
      if (i % 97 == 0) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
      }
      if (i == 4321) victim = id;
    }
  }

  std::string saved(const char* threads, const std::string& name) {
    Threads t(threads);
    const std::string path = dir.file(name);
    EXPECT_EQ(db->saveAs(path.c_str()), Acad::eOk) << db->lastFileError();
    return tzt::readFile(path);
  }

  DxfSample sample;
  AcDbObjectId victim;  // an entity in the middle of model space
  tzt::TempDir dir;
};

TEST_F(DxfThreads, SavingOnSeveralThreadsWritesTheBytesOfOneThread) {
  const std::string one = saved("1", "one.dxf");
  ASSERT_GT(one.size(), 500000u);
  for (const char* threads : {"2", "3", "8"}) {
    const std::string many = saved(threads, std::string("many") + threads + ".dxf");
    EXPECT_EQ(firstDifference(one, many), "") << threads << " threads";
  }
}

TEST_F(DxfThreads, AnEntityThatCannotBeReadFailsTheSaveAlikeOnAnyThreads) {
  std::string errors[2];
  const char* threads[2] = {"1", "4"};
  for (int k = 0; k < 2; ++k) {
    Threads t(threads[k]);
    // Let the writer's first look at every object through; refuse the entity's own write.
    db->faultPlan().arm(AcDbFaultPlan::kOpen, victim, Acad::eRefused, 1, 1);
    const std::string path = dir.file(std::string("refused") + threads[k] + ".dxf");
    EXPECT_EQ(db->saveAs(path.c_str()), Acad::eRefused) << threads[k];
    errors[k] = db->lastFileError();
    EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 1);
    db->faultPlan().clear();
    EXPECT_NE(errors[k].find("entity " + victim.handle().toString() + " cannot be read"), std::string::npos)
        << errors[k];
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "a refused save leaves no file";
  }
  EXPECT_EQ(errors[0].substr(errors[0].find(":0:")), errors[1].substr(errors[1].find(":0:")));
}

// A drawing of only an ENTITIES section, several MB so that it spans several windows of
// the threaded reader: circles, texts (some whose value is "0", as a 0 group's code line
// reads), polylines, comments, layer "0"; `huge` puts one entity larger than a window in
// the middle.
std::string entitiesDrawing(int count, const char* eol, bool huge) {
  std::string out;
  auto tag = [&](const char* code, const std::string& value) {
    out += code;
    out += eol;
    out += value;
    out += eol;
  };
  tag("  0", "SECTION");
  tag("  2", "ENTITIES");
  for (int i = 0; i < count; ++i) {
    const std::string x = std::to_string(500000 + i * 0.1234567890123), y = std::to_string(3000000.5 + i % 100);
    const std::string layer = i % 7 == 0 ? "0" : "L" + std::to_string(i % 13);
    switch (i % 4) {
      case 0:
        tag("  0", "CIRCLE");
        tag("  8", layer);
        tag(" 10", x);
        tag(" 20", y);
        tag(" 40", "1.25");
        break;
      case 1:
        tag("  0", "TEXT");
        tag("  8", layer);
        tag(" 10", x);
        tag(" 20", y);
        tag(" 40", "2.5");
        tag("  1", i % 3 == 0 ? "0" : "parcel " + std::to_string(i));
        break;
      case 2:
        tag("  0", "LWPOLYLINE");
        tag("  8", layer);
        tag(" 90", "3");
        tag(" 70", "1");
        for (int v = 0; v < 3; ++v) {
          tag(" 10", x + std::to_string(v));
          tag(" 20", y);
        }
        break;
      case 3:
        tag("999", "a comment between entities");
        tag("  0", "POINT");
        tag("  8", layer);
        tag(" 10", x);
        tag(" 20", y);
        break;
    }
    if (huge && i == count / 2) {
      tag("  0", "TZ_UNKNOWN_THING");  // kept as it is, groups and all
      for (int k = 0; k < 3; ++k) tag("  1", std::string(900000, static_cast<char>('a' + k)));
    }
  }
  tag("  0", "ENDSEC");
  tag("  0", "EOF");
  return out;
}

class DxfThreadsLoad : public DbTest {
 protected:
  // Loads the file into a fresh database on that many threads; its status, its error
  // and, when it loaded, the file it saves to (on one thread).
  struct Loaded {
    Acad::ErrorStatus status;
    std::string error, saved;
  };
  Loaded load(const std::string& path, const char* threads) {
    Loaded l;
    AcDbDatabase other(false);
    {
      Threads t(threads);
      l.status = other.readDwgFile(path.c_str());
    }
    l.error = other.lastFileError();
    if (l.status == Acad::eOk) {
      Threads one("1");
      const std::string out = path + "." + threads + ".saved.dxf";
      EXPECT_EQ(other.saveAs(out.c_str()), Acad::eOk) << other.lastFileError();
      l.saved = tzt::readFile(out);
    }
    expectClean(&other);
    return l;
  }
  tzt::TempDir dir;
};

TEST_F(DxfThreadsLoad, LoadingOnSeveralThreadsMakesTheDatabaseOfOneThread) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {{"lines ending in LF", entitiesDrawing(35000, "\n", false)},
               {"lines ending in CR LF", entitiesDrawing(35000, "\r\n", false)},
               {"an entity larger than a window", entitiesDrawing(35000, "\n", true)}};
  for (const auto& c : cases) {
    ASSERT_GT(c.text.size(), 5u << 19) << "the drawing must span windows of the reader";
    const std::string path = dir.file("drawing.dxf");
    tzt::writeFile(path, c.text);
    const Loaded one = load(path, "1");
    ASSERT_EQ(one.status, Acad::eOk) << one.error;
    for (const char* threads : {"2", "16"}) {
      const Loaded many = load(path, threads);
      ASSERT_EQ(many.status, Acad::eOk) << c.what << ", " << threads << " threads: " << many.error;
      EXPECT_EQ(firstDifference(one.saved, many.saved), "") << c.what << ", " << threads << " threads";
    }
  }
}

TEST_F(DxfThreadsLoad, ABadFileFailsAlikeOnAnyThreads) {
  const std::string good = entitiesDrawing(35000, "\n", false);
  // A place deep in the section, in a later window: the value of a group 10.
  const std::size_t at = good.find("\n 10\n", good.size() * 17 / 20) + 5;
  const std::size_t valueEnd = good.find('\n', at);
  auto withValue = [&](const std::string& v) { return good.substr(0, at) + v + good.substr(valueEnd); };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a bad real", withValue("1.2.3")},
      {"a line longer than the limit", withValue(std::string(DxfTagReader::kMaxLine + 10, '7'))},
      {"a NUL byte", withValue(std::string("12\0"
                                           "5",
                                           4))},
      {"a code line that is no number", good.substr(0, at - 4) + "1O" + good.substr(at - 1)},
      {"a value \"0\" before a line that is no code", withValue("0\nABC")},
      {"the file cut short in the section", good.substr(0, at)},
      {"the file cut short after a code line", good.substr(0, at - 1)},
  };
  for (const auto& c : cases) {
    const std::string path = dir.file("bad.dxf");
    tzt::writeFile(path, c.text);
    const Loaded one = load(path, "1");
    ASSERT_NE(one.status, Acad::eOk) << c.what;
    for (const char* threads : {"2", "4"}) {
      const Loaded many = load(path, threads);
      EXPECT_EQ(many.status, one.status) << c.what;
      EXPECT_EQ(many.error, one.error) << c.what;
    }
  }
}

TEST(DxfThreadCount, ComesFromTzprintThreadsOrTheCores) {
  unsigned cores = 0;
  {
    Threads unset(nullptr);
    cores = dxfThreads();
  }
  EXPECT_GE(cores, 1u);
  EXPECT_LE(cores, std::min(64u, std::max(1u, std::thread::hardware_concurrency())));
  const struct {
    const char* value;
    unsigned expected;
  } cases[] = {{"1", 1},     {"3", 3},      {"64", 64},     {"1000", 64}, {"", cores},
               {"0", cores}, {"-2", cores}, {"two", cores}, {"2x", cores}};
  for (const auto& c : cases) {
    Threads t(c.value);
    EXPECT_EQ(dxfThreads(), c.expected) << c.value;
  }
}

}  // namespace
