#pragma once

namespace wex {

// The empty base of singletons that are not reference-counted.
class SingletonBase {};

// One instance of T, made on the first getInstance() and never destroyed.
// Base is engine::Ref for services the engine may schedule on, else SingletonBase.
// T keeps a public constructor so tests can build a private instance of their own.
template <typename T, typename Base = SingletonBase> class Singleton : public Base {
public:
    static T* getInstance() {
        static T* const instance = new T();
        return instance;
    }

protected:
    Singleton() = default;
};

} // namespace wex
