#include <engine/object.h>

#include "release_pool.h"

namespace eng {

namespace {
std::vector<Object*>& pool() {
    static std::vector<Object*> p;
    return p;
}
}  // namespace

Object::Object() : alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
    // Weak handles may outlive the flag's owner only through their weak_ptr; clear it for any reader.
    *alive_ = false;
}

void Object::retain() { ++refs_; }

void Object::release() {
    if (--refs_ == 0) delete this;
}

Object* Object::autorelease() {
    ReleasePool::add(this);
    return this;
}

void ReleasePool::add(Object* o) {
    if (o) pool().push_back(o);
}

void ReleasePool::drain() {
    // Releasing may free objects whose destructors autorelease more; keep going until nothing is left.
    while (!pool().empty()) {
        std::vector<Object*> batch;
        batch.swap(pool());
        for (Object* o : batch) o->release();
    }
}

size_t ReleasePool::pending() { return pool().size(); }

}  // namespace eng
