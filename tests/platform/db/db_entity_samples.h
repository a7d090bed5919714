#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "platform/db/entity.h"

class AcDbDatabase;
class AcDbExtents;

// One entity of each everyday kind, with values off their defaults, for the tests that
// run over every kind (clone, transform).
struct EntitySample {
  const char* name;
  std::function<AcDbEntity*(AcDbDatabase*)> make;  // non-resident; may refer to db's blocks
};
const std::vector<EntitySample>& entitySamples();

// Every modelled value of the entity, as text (for equality of copies).
std::string describeEntity(const AcDbEntity* ent);

// "min (x, y, z) max (x, y, z)".
std::string describeExtents(const AcDbExtents& ext);
// Boxes equal within tol times their size.
::testing::AssertionResult sameExtents(const AcDbExtents& a, const AcDbExtents& b, double tol = 1e-9);
