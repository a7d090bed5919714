#pragma once
// Record tests that also run through a drawing file: in the file mode Reload() writes the
// working drawing as DXF and reads it back as the new working database (handles are kept,
// ids are not: tests compare handles). In memory Reload() changes nothing.
#include <string>

#include "tests/fixtures/db_fixture.h"

enum class Store { kMemory, kDrawingFile };
std::string storeName(const ::testing::TestParamInfo<Store>& info);
void PrintTo(Store store, std::ostream* os);

// The stores every round trip runs through.
inline auto recordStores() { return ::testing::Values(Store::kMemory, Store::kDrawingFile); }

class RecordsRoundTrip : public DbTest, public ::testing::WithParamInterface<Store> {
 protected:
  void Reload();
};
