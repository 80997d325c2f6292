#pragma once
// Reference counting, the per-frame release pool, strong and weak handles.
//
// Every engine object is shared by pointer and counted. A factory (`Sprite::create`, `act::moveTo`)
// returns an object whose one reference belongs to the frame's release pool: it is freed at the end of
// the frame unless something keeps it (a parent, a running action, a Strong handle).
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Base of every engine object that is shared by pointer. A new object starts with one reference;
// `autorelease` hands that reference to the frame's release pool, which drops it at the end of the frame.
// Objects start on a cache line, so what a frame reads of a node or an action spans as few lines as its
// layout allows instead of straddling one more wherever the heap happened to put it.
class alignas(64) Object {
public:
    Object();                                   // one reference, owned by whoever called new
    Object(const Object&) = delete;             // objects are shared, never copied
    Object& operator=(const Object&) = delete;  // nor assigned
    virtual ~Object();                          // runs when the last reference goes; weak handles read null

    void retain();                 // adds a reference
    void release();                // drops a reference; frees the object at zero
    Object* autorelease();         // the release pool drops one reference at the end of the frame
    int referenceCount() const { return refs_; }   // references held now (pool included)

private:
    template <class T>
    friend class Weak;
    // Shared liveness flag that weak handles watch.
    const std::shared_ptr<bool>& aliveFlag() const { return alive_; }
    // The count last, so the first field of a derived class shares its 8 bytes instead of padding them.
    std::shared_ptr<bool> alive_;
    int refs_ = 1;
};

// A retaining handle: keeps the object alive as long as the handle lives.
template <class T>
class Strong {
public:
    Strong() = default;                                            // holds nothing
    Strong(T* p) : p_(p) { if (p_) p_->retain(); }                 // retains p (null is fine)
    Strong(const Strong& o) : p_(o.p_) { if (p_) p_->retain(); }   // a second reference to the same object
    Strong(Strong&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}   // takes o's reference; o holds nothing
    ~Strong() { if (p_) p_->release(); }                           // drops the reference
    Strong& operator=(Strong o) { std::swap(p_, o.p_); return *this; }   // holds o's object, drops the old one
    T* get() const { return p_; }                                  // the object, or null
    T* operator->() const { return p_; }                           // the object's members
    T& operator*() const { return *p_; }                           // the object itself
    explicit operator bool() const { return p_ != nullptr; }       // true when it holds an object
    void reset() { Strong().swap(*this); }                         // drops the reference, holds nothing
    void swap(Strong& o) { std::swap(p_, o.p_); }                  // exchanges objects with o

private:
    T* p_ = nullptr;
};

// A non-owning handle that reads null once the object has been freed.
template <class T>
class Weak {
public:
    Weak() = default;                  // watches nothing
    Weak(T* p) { *this = p; }          // watches p without keeping it alive
    // Watches p (null watches nothing).
    Weak& operator=(T* p) {
        p_ = p;
        flag_ = p ? std::weak_ptr<bool>(p->aliveFlag()) : std::weak_ptr<bool>();
        return *this;
    }
    // The object while it lives; null once it has been freed.
    T* get() const {
        auto f = flag_.lock();
        return (f && *f) ? p_ : nullptr;
    }
    T* operator->() const { return get(); }                        // the object's members (null once freed)
    explicit operator bool() const { return get() != nullptr; }    // true while the object lives
    void reset() { *this = nullptr; }                              // watches nothing

private:
    T* p_ = nullptr;
    std::weak_ptr<bool> flag_;
};

}  // namespace eng
