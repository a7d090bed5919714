#include "keywords/block_keyword_texts.h"

#include <cstring>
#include <memory>

#include "keywords/replace_key_word_cfg.h"
#include "platform/db/block_table_record.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/text.h"
#include "platform/mbcs/mbcs.h"

namespace {

using KeyWordCfgs = CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>;

// The walk all keyword operations share: the block opened (for write unless only read),
// its non-erased entities opened one at a time in the same mode, and the single-line
// texts whose string begins with "[" handed to visit (with the open block), which
// answers whether to go on.
// Every entity is closed before the next is opened. false when the block or its
// iterator cannot be had.
template <class Visit>
bool WalkKeywordTexts(const AcDbObjectId& blockId, AcDb::OpenMode mode, Visit visit) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, mode);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (block.openStatus() != Acad::eOk || block->newIterator(raw, true, true) != Acad::eOk || raw == nullptr)
    return false;
  for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step(true, true)) {
    AcDbObjectId id;
    it->getEntityId(id);
    AcDbEntityPointer ent(id, mode);  // an entity that will not open is skipped
    AcDbText* text = AcDbText::cast(ent.object());
    if (text == nullptr) continue;
    const char* s = text->textStringConst();
    if (s != nullptr && s[0] == '[' && !visit(text, block.object())) break;
  }
  return true;
}

bool Matches(const CString& text, const CString& keyWord) { return _mbsicmp(text, keyWord) == 0; }

// The last character is a "]" of its own, not the trail byte of a double-byte character.
bool EndsWithCloseBracket(const char* s) {
  const std::size_t len = std::strlen(s);
  std::size_t last = len;
  for (std::size_t pos = 0; pos < len; pos += tz::mbcsCharLen(s, len, pos)) last = pos;
  return last + 1 == len && s[last] == ']';
}

// A copy of the keyword text carrying value, moved by offset, appended to the target
// block. false (nothing added) when the copy cannot be made or added. The walked block
// is open already: a target that is that block is used as it stands, since opening it
// a second time would be refused.
bool AddValueCopy(const AcDbText* keyText, const CString& value, const AcGeVector3d& offset,
                  const AcDbObjectId& targetBlockId, AcDbBlockTableRecord* walkedBlock) {
  AcDbObject* copyObj = keyText->clone();
  AcDbText* raw = AcDbText::cast(copyObj);
  if (raw == nullptr) {
    delete copyObj;
    return false;
  }
  AcDbObjectPointer<AcDbText> copy;
  copy.acquire(raw);  // deleted unless appended, closed once it is
  const bool intoWalked = walkedBlock->objectId() == targetBlockId;
  AcDbObjectPointer<AcDbBlockTableRecord> opened;
  if (copy->setTextString(value) != Acad::eOk ||
      (!intoWalked && opened.open(targetBlockId, AcDb::kForWrite) != Acad::eOk))
    return false;
  AcDbBlockTableRecord* target = intoWalked ? walkedBlock : opened.object();
  AcDbObjectId id;
  if (target->appendAcDbEntity(id, copy.object()) != Acad::eOk) return false;
  copy->setVisibility(AcDb::kVisible);
  copy->setAlignmentPoint(copy->alignmentPoint() + offset);
  copy->setPosition(copy->position() + offset);
  return true;
}

}  // namespace

int CBlockKeywordTexts::ReplaceKeyWord(const AcDbObjectId& blockId, const KeyWordCfgs& cfgs) {
  const bool walked = WalkKeywordTexts(blockId, AcDb::kForWrite, [&](AcDbText* text, AcDbBlockTableRecord*) {
    const CString original = text->textString();  // rows match the text as it was found
    for (const CReplaceKeyWordCfg& row : cfgs) {
      if (!Matches(original, row.m_keyWord)) continue;
      text->setTextString(row.m_value);
      text->setVisibility(AcDb::kVisible);
    }
    return true;
  });
  return walked ? 1 : 0;
}

int CBlockKeywordTexts::GenerateKeyWord(const AcGeVector3d& offset, const AcDbObjectId& templateBlockId,
                                        const KeyWordCfgs& cfgs, const AcDbObjectId& targetBlockId) {
  bool allAdded = true;
  auto generate = [&](AcDbText* text, AcDbBlockTableRecord* templateBlock) {
    const CString original = text->textString();
    for (const CReplaceKeyWordCfg& row : cfgs) {
      if (!Matches(original, row.m_keyWord)) continue;
      // The keyword text is emptied and hidden only once its value stands in the target
      // block: a copy that could not be added must not take the keyword with it.
      if (!AddValueCopy(text, row.m_value, offset, targetBlockId, templateBlock)) {
        allAdded = false;
        continue;
      }
      text->setTextString("");
      text->setVisibility(AcDb::kInvisible);
    }
    return true;
  };
  const bool walked = WalkKeywordTexts(templateBlockId, AcDb::kForWrite, generate);
  return walked && allAdded ? 1 : 0;
}

int CBlockKeywordTexts::GetIdFromText(const AcDbObjectId& blockId, const KeyWordCfgs& cfgs,
                                      AcDbObjectIdArray& ids) {
  const bool walked = WalkKeywordTexts(blockId, AcDb::kForWrite, [&](AcDbText* text, AcDbBlockTableRecord*) {
    const CString original = text->textString();
    for (const CReplaceKeyWordCfg& row : cfgs)
      if (Matches(original, row.m_keyWord)) ids.append(text->objectId());
    return true;
  });
  return walked ? 1 : 0;
}

int CBlockKeywordTexts::DeleteKeyTextInBlock(const AcDbObjectId& blockId, CString keyWord) {
  bool erased = false;
  WalkKeywordTexts(blockId, AcDb::kForWrite, [&](AcDbText* text, AcDbBlockTableRecord*) {
    if (!Matches(text->textString(), keyWord)) return true;
    erased = text->erase(true) == Acad::eOk;
    return false;
  });
  return erased ? 1 : 0;
}

int CBlockKeywordTexts::GetAllKeyTextInBlock(const AcDbObjectId& blockId, CStringArray& keyTexts) {
  CStringArray found;
  if (!WalkKeywordTexts(blockId, AcDb::kForRead, [&](AcDbText* text, AcDbBlockTableRecord*) {
        const char* s = text->textStringConst();
        if (EndsWithCloseBracket(s)) found.Add(CString(s));
        return true;
      }))
    return 0;
  keyTexts.RemoveAll();
  keyTexts.Append(found);
  return keyTexts.IsEmpty() ? 0 : 1;
}

void CBlockKeywordTexts::ResetKeyWordsLayer(const AcDbObjectId& blockId, const CString& layerName) {
  WalkKeywordTexts(blockId, AcDb::kForWrite, [&](AcDbText* text, AcDbBlockTableRecord*) {
    text->setVisibility(AcDb::kInvisible);
    return true;
  });
}
