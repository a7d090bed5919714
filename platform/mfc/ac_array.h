#pragma once
// AcArray: the host object model's array. The logical length is the number of elements; the
// physical length is the number of slots allocated. An append to a full array grows the
// physical length by the grow length, or by half the logical length when that is more, so a
// long run of appends stays linear.
//
// Element access outside [0, length()) ends the program (see array_fault.h); changes with an
// invalid index (setAt, insertAt, removeAt) leave the array as it is.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/mfc/array_fault.h"

template <class T>
class AcArray {
public:
    AcArray() = default;
    explicit AcArray(int physicalLength, int growLength = 8)
        : mGrowLen(growLength > 0 ? growLength : 1)
    {
        setPhysicalLength(physicalLength);
    }
    AcArray(const AcArray& src) : mData(), mPhysicalLen(0), mGrowLen(src.mGrowLen)
    {
        mData.reserve(static_cast<std::size_t>(src.mPhysicalLen));
        mData = src.mData;
        mPhysicalLen = src.mPhysicalLen;
        reserveSlots();
    }
    AcArray& operator=(const AcArray& src)
    {
        if (this != &src) {
            mData = src.mData;
            if (mPhysicalLen < src.length())
                mPhysicalLen = src.length();
            reserveSlots();
        }
        return *this;
    }

    int length() const { return static_cast<int>(mData.size()); }
    int logicalLength() const { return length(); }
    int physicalLength() const { return mPhysicalLen; }
    int growLength() const { return mGrowLen; }
    AcArray& setGrowLength(int n)
    {
        mGrowLen = n > 0 ? n : 1;
        return *this;
    }
    bool isEmpty() const { return mData.empty(); }

    // Returns the index of the appended element.
    int append(const T& value)
    {
        T copy(value); // value may be an element of this array
        growFor(length() + 1);
        mData.push_back(std::move(copy));
        return length() - 1;
    }
    AcArray& append(const AcArray& src)
    {
        const std::vector<T> copy(src.mData);
        growFor(length() + static_cast<int>(copy.size()));
        mData.insert(mData.end(), copy.begin(), copy.end());
        return *this;
    }

    const T& at(int i) const { return mData[check(i)]; }
    T& at(int i) { return mData[check(i)]; }
    const T& operator[](int i) const { return mData[check(i)]; }
    T& operator[](int i) { return mData[check(i)]; }
    const T& first() const { return mData[check(0)]; }
    T& first() { return mData[check(0)]; }
    const T& last() const { return mData[check(length() - 1)]; }
    T& last() { return mData[check(length() - 1)]; }

    AcArray& setAt(int i, const T& value)
    {
        if (i >= 0 && i < length())
            mData[static_cast<std::size_t>(i)] = value;
        return *this;
    }
    // index may be length() (an append).
    AcArray& insertAt(int index, const T& value)
    {
        if (index < 0 || index > length())
            return *this;
        T copy(value);
        growFor(length() + 1);
        mData.insert(mData.begin() + index, std::move(copy));
        return *this;
    }
    AcArray& removeAt(int index)
    {
        if (index >= 0 && index < length())
            mData.erase(mData.begin() + index);
        return *this;
    }
    AcArray& removeFirst() { return removeAt(0); }
    AcArray& removeLast() { return removeAt(length() - 1); }
    AcArray& removeAll()
    {
        mData.clear();
        return *this;
    }

    // Grows or shrinks the element count; new elements are value-initialised.
    AcArray& setLogicalLength(int n)
    {
        if (n < 0)
            n = 0;
        if (n > mPhysicalLen) {
            mPhysicalLen = n;
            reserveSlots();
        }
        mData.resize(static_cast<std::size_t>(n));
        return *this;
    }
    // A physical length below the logical length drops the elements past it.
    AcArray& setPhysicalLength(int n)
    {
        if (n < 0)
            n = 0;
        if (n < length())
            mData.resize(static_cast<std::size_t>(n));
        mPhysicalLen = n;
        if (static_cast<std::size_t>(n) < mData.capacity()) {
            std::vector<T> shrunk;
            shrunk.reserve(static_cast<std::size_t>(n));
            for (T& v : mData)
                shrunk.push_back(std::move(v));
            mData.swap(shrunk);
        }
        reserveSlots();
        return *this;
    }

    bool contains(const T& value, int start = 0) const { return findFrom(value, start) >= 0; }
    bool find(const T& value, int& index, int start = 0) const
    {
        const int i = findFrom(value, start);
        if (i < 0)
            return false;
        index = i;
        return true;
    }
    int find(const T& value) const { return findFrom(value, 0); }

    AcArray& reverse()
    {
        std::reverse(mData.begin(), mData.end());
        return *this;
    }

    const T* asArrayPtr() const { return mData.data(); }
    T* asArrayPtr() { return mData.data(); }

    bool operator==(const AcArray& other) const { return mData == other.mData; }
    bool operator!=(const AcArray& other) const { return !(*this == other); }

    // Range-for support.
    typename std::vector<T>::iterator begin() { return mData.begin(); }
    typename std::vector<T>::iterator end() { return mData.end(); }
    typename std::vector<T>::const_iterator begin() const { return mData.begin(); }
    typename std::vector<T>::const_iterator end() const { return mData.end(); }

private:
    std::size_t check(int i) const
    {
        if (i < 0 || i >= length())
            tz::arrayIndexFault("AcArray", i, length());
        return static_cast<std::size_t>(i);
    }
    int findFrom(const T& value, int start) const
    {
        for (int i = start < 0 ? 0 : start; i < length(); ++i)
            if (mData[static_cast<std::size_t>(i)] == value)
                return i;
        return -1;
    }
    void growFor(int needed)
    {
        if (needed <= mPhysicalLen)
            return;
        int grown = mPhysicalLen + std::max(mGrowLen, length() / 2);
        mPhysicalLen = std::max(grown, needed);
        reserveSlots();
    }
    // Storage always has room for the physical length, so appends within it never move.
    void reserveSlots() { mData.reserve(static_cast<std::size_t>(mPhysicalLen)); }

    std::vector<T> mData;
    int mPhysicalLen = 0;
    int mGrowLen = 8;
};
