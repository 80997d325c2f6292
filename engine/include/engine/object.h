#pragma once
// Reference counting, the per-frame release pool, strong and weak handles.
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Base of every engine object that is shared by pointer. A new object starts with one reference;
// `autorelease` hands that reference to the frame's release pool, which drops it at the end of the frame.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();                 // adds a reference
    void release();                // drops a reference; frees the object at zero
    Object* autorelease();         // the release pool drops one reference at the end of the frame
    int referenceCount() const { return refs_; }

private:
    template <class T>
    friend class Weak;
    // Shared liveness flag that weak handles watch.
    const std::shared_ptr<bool>& aliveFlag() const { return alive_; }
    int refs_ = 1;
    std::shared_ptr<bool> alive_;
};

// A retaining handle: keeps the object alive as long as the handle lives.
template <class T>
class Strong {
public:
    Strong() = default;
    Strong(T* p) : p_(p) { if (p_) p_->retain(); }
    Strong(const Strong& o) : p_(o.p_) { if (p_) p_->retain(); }
    Strong(Strong&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~Strong() { if (p_) p_->release(); }
    Strong& operator=(Strong o) { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Strong().swap(*this); }
    void swap(Strong& o) { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// A non-owning handle that reads null once the object has been freed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* p) { *this = p; }
    Weak& operator=(T* p) {
        p_ = p;
        flag_ = p ? std::weak_ptr<bool>(p->aliveFlag()) : std::weak_ptr<bool>();
        return *this;
    }
    T* get() const {
        auto f = flag_.lock();
        return (f && *f) ? p_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = nullptr; }

private:
    T* p_ = nullptr;
    std::weak_ptr<bool> flag_;
};

}  // namespace eng
