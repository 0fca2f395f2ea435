/*
 * Wraps a std::vector of pointers to reference-counted objects, holding one reference for each
 * stored entry. Every change to the contents pairs with a retain or release, and the removing
 * methods take the entry out before releasing it, because a release can run a destructor. Lookups
 * return borrowed pointers without retaining them.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

// A vector that retains what it holds: insertion and copies retain, erasure,
// clearing and destruction release. Copies share the elements.
template <class T>
class RefVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : _data(other._data) { retainAll(); }
    // The references move along with the pointers, so no count changes. The source must end up
    // empty, or its destructor would release them again.
    RefVector(RefVector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements before the old ones are released at the end of
            // this block, so an object held by both never drops to zero.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _data.swap(other._data);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    // The object must not be null. Pushing the same one twice retains it twice.
    void pushBack(T object) {
        object->retain();
        _data.push_back(object);
    }
    // index may be at most size(), which appends.
    void insert(size_t index, T object) {
        object->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    // Removes the first occurrence; true when it was there.
    bool eraseObject(T object) {
        auto it = std::find(_data.begin(), _data.end(), object);
        if (it == _data.end()) return false;
        _data.erase(it);
        // This may destroy the object, so the caller's pointer stays usable only if another
        // reference exists.
        object->release();
        return true;
    }
    // Returns the position after the removed element, so a loop can continue with it = erase(it).
    iterator erase(iterator position) {
        T object = *position;
        iterator next = _data.erase(position);
        object->release();
        return next;
    }
    void eraseAt(size_t index) { erase(_data.begin() + static_cast<std::ptrdiff_t>(index)); }
    void clear() {
        // The contents are moved out first, so a destructor that looks at this vector finds it
        // already empty.
        std::vector<T> old;
        old.swap(_data);
        for (T object : old) object->release();
    }
    void swap(RefVector& other) noexcept { _data.swap(other._data); }
    // Reorders the elements; the references stay as they are.
    template <class Compare>
    void sort(Compare compare) {
        std::sort(_data.begin(), _data.end(), compare);
    }

    bool contains(T object) const {
        return std::find(_data.begin(), _data.end(), object) != _data.end();
    }
    // Position of the first occurrence, or -1 when absent.
    long getIndex(T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    // Throws std::out_of_range for a bad index, while front() and back() need a non-empty vector.
    T at(size_t index) const { return _data.at(index); }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(size_t n) { _data.reserve(n); }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    const std::vector<T>& raw() const { return _data; }

private:
    void retainAll() {
        for (T object : _data) object->retain();
    }
    std::vector<T> _data;
};

}  // namespace eng
