#pragma once
// The stored form of a layout's print record: one chain of 28 items (texts under code 1,
// 32-bit integers and handle words under 90, reals under 40), read back by position.
#include "platform/db/resbuf.h"

class CLayoutXrecord;

// The number of items of the stored chain.
constexpr int kLayoutChainItems = 28;

// A new chain of the record (the caller releases it with acutRelRb); null on failure.
resbuf* BuildLayoutChain(const CLayoutXrecord& record);
// Stores item n of the chain into the field of position n. Items beyond 28 are ignored,
// fields past the end of a short chain keep their values, and an item whose group code
// does not carry its field's type leaves that field as it was.
void ReadLayoutChain(const resbuf* chain, CLayoutXrecord& record);
