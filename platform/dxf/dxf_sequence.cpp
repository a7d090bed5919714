/*
 * Tracks at most one open run: m_parent and m_kind are set and cleared together, and each way out
 * goes through closeOpen, which closes the parent.
 */
#include "platform/dxf/dxf_sequence.h"

#include "platform/db/object.h"
#include "platform/dxf/dxf_kind.h"

DxfSequence::Role DxfSequence::roleOf(const std::string& name) const {
  if (m_parent == nullptr) return kNone;
  if (name == "SEQEND") return kEnd;
  if (m_kind->childName != nullptr && name == m_kind->childName) return kChild;
  return kNone;
}

void DxfSequence::begin(const DxfKind& kind, AcDbObject* parent) {
  closeOpen();
  m_kind = &kind;
  m_parent = parent;
  // The id is kept because the pointer is dropped once the run closes.
  m_parents.push_back(parent->objectId());
}

void DxfSequence::end(std::uint64_t seqendHandle) {
  if (m_parent == nullptr) return;
  if (seqendHandle != 0 && m_kind->setSeqend != nullptr) m_kind->setSeqend(m_parent, seqendHandle);
  closeOpen();
}

void DxfSequence::closeOpen() {
  if (m_parent != nullptr) m_parent->close();
  m_parent = nullptr;
  m_kind = nullptr;
}
