#pragma once
// The "saved" notice as a test finds it: over the running scene, with its lines of text.
#include "frame/SavedNotice.h"

#include <engine/director.h>
#include <engine/label.h>
#include <engine/layer.h>

#include <string>
#include <vector>

namespace mgtest {

// The notice showing now, or null.
inline eng::Node* savedNotice() {
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!scene) return nullptr;
    for (eng::Node* n : scene->children())
        if (n->name() == notice::kName) return n;
    return nullptr;
}

// The texts of its labels, top first.
inline std::vector<std::string> labelsOf(const eng::Node* n) {
    std::vector<std::string> out;
    if (!n) return out;
    for (const eng::Node* c : n->children())
        if (const auto* l = dynamic_cast<const eng::Label*>(c)) out.push_back(l->string());
    return out;
}

}  // namespace mgtest
