/*
 * Checks what a database tells a registered reactor: appends, changes, erasures, file loads and
 * its own end. A recorder turns the callbacks into a list of strings, which the tests compare with
 * the expected order or count. The reactor is registered by bare pointer, so the recorder must
 * outlive the database or be removed first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/database_reactor.h"
#include "platform/db/entity.h"
#include "platform/db/object.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/dxf_files.h"

namespace {

// Writes down what it is told, as "appended 1F" and so on.
class Recorder : public AcDbDatabaseReactor {
 public:
  void objectAppended(const AcDbDatabase*, const AcDbObject* obj) override { note("appended", obj); }
  void objectModified(const AcDbDatabase*, const AcDbObject* obj) override { note("modified", obj); }
  void objectErased(const AcDbDatabase*, const AcDbObject* obj, bool erased) override {
    note(erased ? "erased" : "unerased", obj);
  }
  void goodbye(const AcDbDatabase*) override { told.push_back("goodbye"); }
  // An object that is told of while closed adds an extra entry, so the comparison of the list
  // fails.
  void note(const char* what, const AcDbObject* obj) {
    // The object is open while it is told: reading it is allowed.
    if (!obj->isReadEnabled()) told.push_back("closed!");
    told.push_back(std::string(what) + " " + obj->objectId().handle().toString());
  }
  std::vector<std::string> told;
};

using DbReactor = DbTest;

TEST_F(DbReactor, ToldOfAppendsChangesAndErasesWhileTheObjectIsOpen) {
  Recorder r;
  db->addReactor(&r);
  db->addReactor(&r);  // once only
  const AcDbObjectId id = tzt::addRectangle(db->modelSpaceId(), 0, 0, 1, 1);
  const std::string h = id.handle().toString();
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  ent->close();  // a read open tells nothing
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->erase(false);
  ent->close();
  const std::string ms = db->modelSpaceId().handle().toString();
  // Erasing and restoring are told at once, while the change of the rectangle is told once, after
  // both, when the write open ends.
  const std::vector<std::string> expected = {"appended " + h, "modified " + ms, "modified " + h,
                                             "erased " + h,   "unerased " + h,  "modified " + h};
  EXPECT_EQ(r.told, expected);
  db->removeReactor(&r);
  tzt::addRectangle(db->modelSpaceId(), 0, 0, 1, 1);
  EXPECT_EQ(r.told.size(), expected.size());
}

TEST_F(DbReactor, ToldOfEveryObjectAFileBringsAndOfTheEnd) {
  tzt::TempDir dir;
  const std::string path = dir.file("r.dxf");
  tzt::addRectangle(db->modelSpaceId(), 0, 0, 1, 1);
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  // Declared outside the block because the destructor of other still calls goodbye.
  Recorder r;
  {
    AcDbDatabase other(false);
    other.addReactor(&r);
    ASSERT_EQ(other.readDwgFile(path.c_str()), Acad::eOk);
    std::size_t objects = 0;
    for (std::size_t i = 0; i < other.slotCount(); ++i)
      if (other.slotAt(i).isValid()) ++objects;
    std::size_t appended = 0;
    // rfind with position 0 tests for the prefix, and the resulting bool adds 0 or 1.
    for (const std::string& t : r.told) appended += t.rfind("appended ", 0) == 0;
    EXPECT_EQ(appended, objects);
    // Cleared so that "goodbye" is left as the single entry.
    r.told.clear();
  }
  EXPECT_EQ(r.told, std::vector<std::string>{"goodbye"});
}

}  // namespace
