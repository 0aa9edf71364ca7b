#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace engine {

// Base of every shared engine object. An object starts with one reference,
// owned by whoever made it; `autorelease` hands that reference to the pool,
// which gives it up at the end of the current frame.
class Ref {
public:
    Ref();
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

    // Objects alive right now, for leak checks in tests.
    static long liveCount();

private:
    unsigned refs_ = 1;
};

// The pool of objects whose creating reference is released at frame end.
class AutoreleasePool {
public:
    static void add(Ref* object);
    static void drain();
    static std::size_t size();
};

// A retaining pointer: holds one reference for as long as it points.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT: implicit by design
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}  // NOLINT
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator!=(const RefPtr& o) const { return p_ != o.p_; }

private:
    T* p_ = nullptr;
};

// The creator pattern of every engine and game object: a value-initialised
// (zero-filled) object, its `init` run; on success the object is handed back
// autoreleased, on failure it is destroyed and nothing is handed back.
template <class T, class Init>
T* createWith(Init&& initialise) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) return nullptr;
    if (!initialise(object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <class T>
T* createObject() {
    return createWith<T>([](T* object) { return object->init(); });
}

}  // namespace engine
