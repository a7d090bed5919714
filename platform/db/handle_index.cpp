#include "platform/db/handle_index.h"

void TzHandleIndex::insert(std::uint64_t handle, AcDbStub* stub) {
  ++m_count;
  if (handle < m_dense.size()) {
    m_dense[handle] = stub;
    return;
  }
  // Grow the vector while it stays at most about twice as long as there are handles;
  // a handle further out would waste the space between, so it is kept aside.
  const std::uint64_t limit = 2 * static_cast<std::uint64_t>(m_count) + 4096;
  if (handle >= limit) {
    m_sparse.emplace(handle, stub);
    return;
  }
  std::size_t newSize = m_dense.size() < 64 ? 64 : m_dense.size();
  while (newSize <= handle) newSize *= 2;
  if (newSize > limit) newSize = static_cast<std::size_t>(handle) + 1 + static_cast<std::size_t>(handle / 2);
  m_dense.resize(newSize, nullptr);
  // Sparse handles that now fall inside the vector move into it.
  for (auto it = m_sparse.begin(); it != m_sparse.end();) {
    if (it->first < m_dense.size()) {
      m_dense[it->first] = it->second;
      it = m_sparse.erase(it);
    } else {
      ++it;
    }
  }
  m_dense[handle] = stub;
}
