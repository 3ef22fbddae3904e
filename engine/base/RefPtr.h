/*
 * Ties one reference of an engine object to each handle, so the object lives at least as long as a
 * handle points at it. Taking a raw pointer adds a reference and leaves the caller's own
 * untouched, while a move hands over the existing one without changing the count. Copy assignment
 * and reset() both go through the raw-pointer assignment.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning handle for a Ref: retains on copy, releases on destruction.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : _object(other._object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <typename U> RefPtr(const RefPtr<U>& other) : _object(other.get()) { retainObject(); }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other._object; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    // The new object is stored and retained before the old one is released, because that release
    // may destroy an object holding the last other reference to the new one.
    RefPtr& operator=(T* object) {
        if (object != _object) {
            T* old = _object;
            _object = object;
            retainObject();
            if (old) {
                old->release();
            }
        }
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(std::nullptr_t) const { return _object == nullptr; }
    bool operator==(const RefPtr& other) const { return _object == other._object; }
    void reset() { *this = nullptr; }

private:
    void retainObject() {
        if (_object) {
            _object->retain();
        }
    }
    void releaseObject() {
        if (_object) {
            _object->release();
        }
        _object = nullptr;
    }

    T* _object = nullptr;
};

template <typename T, typename U> bool operator==(const RefPtr<T>& a, const U* b) {
    return a.get() == b;
}

} // namespace engine
