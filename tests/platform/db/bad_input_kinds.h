#pragma once
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <type_traits>
#include "platform/db/error_status.h"
#include "platform/db/object.h"

class AcDbDatabase;

// The pieces the bad-input tables are made of: a drawing snapshot to show that a refused
// call changed nothing, one small object of each kind, and calls on an opened object.
namespace tzbad {

// The whole drawing as drawing-file text. Equal before and after a call: the call changed
// nothing that the drawing keeps.
std::string snapshot(AcDbDatabase* db);
// Success when the snapshots are equal; else the lines around the first difference.
::testing::AssertionResult sameDrawing(const std::string& before, const std::string& after);

// A fresh object of one kind in db, closed. Names are new on every call.
using Maker = std::function<AcDbObjectId(AcDbDatabase*)>;
AcDbObjectId makeXrecord(AcDbDatabase* db);
AcDbObjectId makeDictionary(AcDbDatabase* db);  // holds "A" and "B", both Xrecords
AcDbObjectId makeLayer(AcDbDatabase* db);
AcDbObjectId makeLinetype(AcDbDatabase* db);  // two dashes
AcDbObjectId makeTextStyle(AcDbDatabase* db);
AcDbObjectId makeBlock(AcDbDatabase* db);  // holds one line
AcDbObjectId makeLayout(AcDbDatabase* db);
AcDbObjectId makeGroup(AcDbDatabase* db);  // holds one line of model space
AcDbObjectId makeText(AcDbDatabase* db);
AcDbObjectId makePolyline(AcDbDatabase* db);    // closed square of 4 vertices
AcDbObjectId makePolyline2d(AcDbDatabase* db);  // 3 vertices
AcDbObjectId makeCircle(AcDbDatabase* db);
AcDbObjectId makeArc(AcDbDatabase* db);
AcDbObjectId makeEllipse(AcDbDatabase* db);
AcDbObjectId makeBlockReference(AcDbDatabase* db);
AcDbObjectId makeHatch(AcDbDatabase* db);     // ANSI31, one square loop
AcDbObjectId makeViewport(AcDbDatabase* db);  // in a paper layout of its own
AcDbObjectId makeWipeout(AcDbDatabase* db);
AcDbObjectId makeLine(AcDbDatabase* db);
AcDbObjectId makeMText(AcDbDatabase* db);
AcDbObjectId makeAttributeDefinition(AcDbDatabase* db);          // in a block of its own
AcDbObjectId erasedCopyOf(AcDbDatabase* db, const Maker& make);  // made, then erased

// A call on an opened object. Calls that answer nothing give kNoStatus.
constexpr Acad::ErrorStatus kNoStatus = static_cast<Acad::ErrorStatus>(-1);
using Call = std::function<Acad::ErrorStatus(AcDbObject*)>;

template <class T, class F>
Call on(F f) {
  return [f](AcDbObject* obj) -> Acad::ErrorStatus {
    T* t = T::cast(obj);
    if (t == nullptr) return Acad::eNotThatKindOfClass;
    if constexpr (std::is_void_v<decltype(f(t))>) {
      f(t);
      return kNoStatus;
    } else {
      return f(t);
    }
  };
}

}  // namespace tzbad
