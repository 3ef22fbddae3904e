#pragma once

#include <vector>

namespace engine {

// Intrusive reference count. Objects made by create() start owned by the
// autorelease pool, which the director drains once per frame; whoever keeps
// an object retains it (or holds a RefPtr).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

// Objects handed to autorelease() are released when the pool is drained.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> _objects;
};

// Two-phase creation shared by every engine and game class: allocate, init(),
// hand to the pool; a failed init() gives null.
template <typename T, typename... Args> T* createObject(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
