#pragma once
// Small helpers of the record tests: hand-written Xrecords, layout entries and a look at
// what a record holds. Every helper closes what it opens.
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/resbuf.h"
#include "platform/db/xrecord.h"
#include "tests/fixtures/drawing_builders.h"

// One item of a hand-written chain: a group code and a value of the kind the code carries.
struct ChainItem {
  int code;
  std::string text;   // strings
  long long integer;  // 16- and 32-bit integers
  double real;        // reals
};
ChainItem textItem(int code, const std::string& text);
ChainItem intItem(int code, long long value);
ChainItem realItem(int code, double value);

// A chain of the items (the caller releases it); null for no items.
resbuf* buildChain(const std::vector<ChainItem>& items);

// Stores the items under key in the extension dictionary of the object (both created
// when absent). An empty list makes an empty record.
void putRecord(AcDbObjectId owner, const char* key, const std::vector<ChainItem>& items);
// Puts a new object of another kind (an empty dictionary) under key in the owner's
// extension dictionary.
void putDictionary(AcDbObjectId owner, const char* key);
// The items of the record under key in the owner's extension dictionary (empty when none).
std::vector<AcDbXrecord::Item> recordItems(AcDbObjectId owner, const char* key);
// The id of the entry under key in the owner's extension dictionary (null when none).
AcDbObjectId extensionEntry(AcDbObjectId owner, const char* key);
// Entries of the owner's extension dictionary (0 when it has none).
int extensionEntryCount(AcDbObjectId owner);

// The layout object of that name, from the layout dictionary (null when none).
AcDbObjectId layoutId(AcDbDatabase* db, const char* name);
// Puts an Xrecord under key in the named-object dictionary (replacing what was there).
void putNamedRecord(AcDbDatabase* db, const char* key);
// The object id for a handle of the database (null when none).
AcDbObjectId idOfHandle(AcDbDatabase* db, const AcDbHandle& h);
// The extension dictionary of the object (null when it has none).
AcDbObjectId extensionDictionaryOf(AcDbObjectId owner);

// A border: a closed rectangular polyline in the block (model space by default) on that layer.
AcDbObjectId addBorder(AcDbDatabase* db, const char* layer, AcDbObjectId block = AcDbObjectId());
using tzt::eraseObject;
