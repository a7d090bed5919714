#pragma once
#include <cstdint>

class AcDbDatabase;
class AcDbObject;

// One slot of a database: what an id refers to. Slots live as long as their database,
// so ids never dangle; the open state lives here so that opening is O(1).
struct AcDbStub {
  AcDbDatabase* db = nullptr;
  AcDbObject* object = nullptr;  // owned by the database
  std::uint64_t handle = 0;
  std::uint16_t readers = 0;
  bool writer = false;
  bool erased = false;
};
