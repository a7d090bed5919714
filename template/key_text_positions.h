#pragma once
// Where keyword texts stand in one block, found in a single walk of the block.
//
// Readers look many keyword texts up in the same block; walking the block once per
// lookup costs one walk per keyword. This index walks once (when first asked) for all
// the texts wanted beforehand and keeps, for each, the position of the first matching
// text in block order, which is what one walk per lookup would find: the block is only
// read during a reading, so both see the same entities.
#include <map>
#include <string>

#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring.h"

// The position of the first single-line text of the block (attribute definitions
// count, multi-line texts do not) whose string equals text byte for byte. pt is left
// as it was when there is none, or when the block or its iterator cannot be had.
void FindKeyTextPosition(const AcDbObjectId& blockId, const CString& text, AcGePoint3d& pt);

class CKeyTextPositions {
 public:
  explicit CKeyTextPositions(const AcDbObjectId& blockId) : m_blockId(blockId) {}

  // A text whose position will be asked for; wanted after the walk it is looked up
  // on its own.
  void Want(const CString& text);
  // As FindKeyTextPosition; the first call walks the block.
  void Find(const CString& text, AcGePoint3d& pt);

 private:
  struct Entry {
    AcGePoint3d position;
    bool found = false;
  };
  void Walk();

  AcDbObjectId m_blockId;
  bool m_walked = false;
  std::map<std::string, Entry, std::less<>> m_entries;
  bool m_firstBytes[256] = {};  // first bytes of wanted texts: a quick test before the map
};
