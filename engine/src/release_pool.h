#pragma once
// Engine internal: the per-frame release pool behind Object::autorelease. The director drains it at the
// end of every frame and on reset; the engine's own tests may drain it by hand.
#include <cstddef>

namespace eng {

class Object;

class ReleasePool {
public:
    static void add(Object* o);   // takes over one reference of o until the next drain
    static void drain();          // drops every pooled reference, and those that drop in turn
    static size_t pending();      // references waiting for the next drain
};

}  // namespace eng
