#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

struct AcDbStub;

// Handle -> slot of one database. Handles are mostly given one after another, so most
// of them sit in a plain vector indexed by handle (8 bytes each); handles far beyond
// what the database holds (a drawing file with large gaps) go to a hash map instead.
class TzHandleIndex {
 public:
  AcDbStub* find(std::uint64_t handle) const {
    if (handle < m_dense.size()) return m_dense[handle];
    if (m_sparse.empty()) return nullptr;
    auto it = m_sparse.find(handle);
    return it == m_sparse.end() ? nullptr : it->second;
  }
  // The handle must not be in the index yet.
  void insert(std::uint64_t handle, AcDbStub* stub);
  std::size_t size() const { return m_count; }
  void swap(TzHandleIndex& other) {
    m_dense.swap(other.m_dense);
    m_sparse.swap(other.m_sparse);
    std::swap(m_count, other.m_count);
  }

 private:
  std::vector<AcDbStub*> m_dense;
  std::unordered_map<std::uint64_t, AcDbStub*> m_sparse;
  std::size_t m_count = 0;
};
