#pragma once
// How every screen class is made: allocated, initialised and handed to the frame's release pool; one
// whose init fails is freed and reads null. Each class keeps its own static create() and scene(); a class
// built from options passes them on to its constructor.
#include <engine/layer.h>

#include <utility>

template <class T, class... Args>
T* createScreen(Args&&... args) {
    auto* p = new T(std::forward<Args>(args)...);
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

// A new scene holding a fresh T (or nothing, when T fails to initialise).
template <class T, class... Args>
eng::Scene* sceneOf(Args&&... args) {
    eng::Scene* s = eng::Scene::create();
    if (T* layer = createScreen<T>(std::forward<Args>(args)...)) s->addChild(layer);
    return s;
}
