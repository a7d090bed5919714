/*
 * Finds where given strings stand as single-line texts in one block, either by one walk per string
 * or through an index filled by a single walk. Want registers strings until the first Find, which
 * runs Walk and closes the set; later lookups read the map, and a string that was never registered
 * gets a walk of its own. Both routes go through WalkTexts, whose visitor stops it by answering
 * false.
 */
#include "template/key_text_positions.h"

#include <memory>
#include <string_view>

#include "platform/db/block_table_record.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/text.h"

namespace {

// Walks the block's non-erased entities in order, handing each single-line text's
// string and position to visit until it answers false. Each entity is closed before
// the next is opened.
template <class Visit>
void WalkTexts(const AcDbObjectId& blockId, Visit visit) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (block.openStatus() != Acad::eOk || block->newIterator(raw, true, true) != Acad::eOk || raw == nullptr)
    return;
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step(true, true)) {
    AcDbObjectId id;
    it->getEntityId(id);
    AcDbEntityPointer ent(id, AcDb::kForRead);
    const AcDbText* text = AcDbText::cast(ent.object());
    if (text != nullptr && !visit(text->textStringConst(), text->position())) break;
  }
}

}  // namespace

void FindKeyTextPosition(const AcDbObjectId& blockId, const CString& text, AcGePoint3d& pt) {
  const std::string_view wanted(text, static_cast<std::size_t>(text.GetLength()));
  WalkTexts(blockId, [&](const char* s, const AcGePoint3d& position) {
    if (s == nullptr || wanted != s) return true;
    pt = position;
    return false;
  });
}

void CKeyTextPositions::Want(const CString& text) {
  // An entry added after the walk would stay unfound for good and keep Find from its fallback.
  if (m_walked) return;
  m_entries.emplace(text.str(), Entry());
  // The cast keeps bytes from 0x80 up, such as GBK lead bytes, from becoming negative indexes.
  m_firstBytes[static_cast<unsigned char>(text.GetAt(0))] = true;
}

void CKeyTextPositions::Find(const CString& text, AcGePoint3d& pt) {
  if (!m_walked) Walk();
  auto e = m_entries.find(text.str());
  if (e == m_entries.end()) {
    FindKeyTextPosition(m_blockId, text, pt);
    return;
  }
  if (e->second.found) pt = e->second.position;
}

void CKeyTextPositions::Walk() {
  // Set before walking, so a block that cannot be opened is not tried again for registered texts;
  // they stay unfound.
  m_walked = true;
  std::size_t missing = m_entries.size();
  if (missing == 0) return;
  WalkTexts(m_blockId, [&](const char* s, const AcGePoint3d& position) {
    if (s == nullptr || !m_firstBytes[static_cast<unsigned char>(s[0])]) return true;
    auto e = m_entries.find(std::string_view(s));
    // A second text with the same string neither moves the position nor lowers missing again.
    if (e != m_entries.end() && !e->second.found) {
      e->second.position = position;
      e->second.found = true;
      --missing;
    }
    return missing > 0;
  });
}
