#pragma once
// CArray: the MFC growable array. Unlike MFC's it is copyable (copying copies the elements),
// because records that hold one are copied.
//
// Element access outside [0, GetSize()) ends the program (see array_fault.h); changes with an
// invalid index or count (SetAt, RemoveAt) do nothing.
#include <utility>
#include <vector>

#include "platform/mfc/array_fault.h"
#include "platform/mfc/win_types.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }

    // growBy is accepted for the MFC signature; growth is geometric here.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        (void)growBy;
        m_data.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
    }
    void RemoveAll() { m_data.clear(); }
    void FreeExtra() { m_data.shrink_to_fit(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data[check(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[check(i)]; }
    TYPE& ElementAt(INT_PTR i) { return m_data[check(i)]; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[check(i)]; }
    const TYPE& operator[](INT_PTR i) const { return m_data[check(i)]; }
    TYPE& operator[](INT_PTR i) { return m_data[check(i)]; }

    void SetAt(INT_PTR i, ARG_TYPE value)
    {
        if (i >= 0 && i < GetSize())
            m_data[static_cast<std::size_t>(i)] = value;
    }

    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    INT_PTR Add(ARG_TYPE value)
    {
        m_data.push_back(value);
        return GetSize() - 1;
    }

    // Appends src's elements; returns the index of the first one.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR first = GetSize();
        if (&src == this) {
            const std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return first;
    }

    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    // Inserts count copies at index; an index past the end grows the array first, as MFC's.
    void InsertAt(INT_PTR index, ARG_TYPE value, INT_PTR count = 1)
    {
        if (index < 0 || count <= 0)
            return;
        TYPE copy(value); // value may be an element of this array
        if (index > GetSize())
            m_data.resize(static_cast<std::size_t>(index));
        m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), copy);
    }

    void InsertAt(INT_PTR startIndex, const CArray* src)
    {
        if (!src || startIndex < 0 || src->IsEmpty())
            return;
        const std::vector<TYPE> copy(src->m_data);
        if (startIndex > GetSize())
            m_data.resize(static_cast<std::size_t>(startIndex));
        m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
    }

    // Removes up to count elements from index (fewer if the array ends first).
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (index < 0 || index >= GetSize() || count <= 0)
            return;
        const INT_PTR n = count < GetSize() - index ? count : GetSize() - index;
        m_data.erase(m_data.begin() + index, m_data.begin() + index + n);
    }

    void SetAtGrow(INT_PTR index, ARG_TYPE value)
    {
        if (index < 0)
            return;
        TYPE copy(value); // value may be an element of this array
        if (index >= GetSize())
            m_data.resize(static_cast<std::size_t>(index) + 1);
        m_data[static_cast<std::size_t>(index)] = std::move(copy);
    }

    // Range-for support.
    typename std::vector<TYPE>::iterator begin() { return m_data.begin(); }
    typename std::vector<TYPE>::iterator end() { return m_data.end(); }
    typename std::vector<TYPE>::const_iterator begin() const { return m_data.begin(); }
    typename std::vector<TYPE>::const_iterator end() const { return m_data.end(); }

private:
    std::size_t check(INT_PTR i) const
    {
        if (i < 0 || i >= GetSize())
            tz::arrayIndexFault("CArray", static_cast<long long>(i),
                                static_cast<long long>(GetSize()));
        return static_cast<std::size_t>(i);
    }

    std::vector<TYPE> m_data;
};
