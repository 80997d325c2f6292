#include "frame/OverlayStack.h"

#include <engine/assert.h>

#include <algorithm>
#include <utility>

void OverlayStack::push(eng::Node* overlay, Overlay kind, std::function<void()> closeOnBack) {
    MG_ASSERT(overlay && overlay->parent(), "a pop-up is added over its screen before it is pushed");
    if (!overlay) return;
    remove(overlay);
    entries_.push_back({overlay, kind, std::move(closeOnBack)});
}

namespace {
// Still in a scene: neither freed nor taken out of the tree (alone or with the pop-up that held it).
bool inScene(const eng::Node* n) {
    if (!n) return false;
    while (n->parent()) n = n->parent();
    return dynamic_cast<const eng::Scene*>(n) != nullptr;
}
}  // namespace

void OverlayStack::dropClosed() {
    std::erase_if(entries_, [](const Entry& e) { return !inScene(e.node.get()); });
}

bool OverlayStack::closeTop() {
    dropClosed();
    if (entries_.empty()) return false;
    // Off the stack before it closes: the close may open or close others.
    Entry top = std::move(entries_.back());
    entries_.pop_back();
    if (top.close) top.close();
    return true;
}

void OverlayStack::remove(const eng::Node* overlay) {
    std::erase_if(entries_, [overlay](const Entry& e) { return e.node.get() == overlay; });
}

bool OverlayStack::isOpen(Overlay kind) {
    dropClosed();
    return std::any_of(entries_.begin(), entries_.end(), [kind](const Entry& e) { return e.kind == kind; });
}

eng::Node* OverlayStack::top() {
    dropClosed();
    return entries_.empty() ? nullptr : entries_.back().node.get();
}

eng::Node* OverlayStack::newest(Overlay kind) {
    dropClosed();
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->kind == kind) return e->node.get();
    return nullptr;
}

size_t OverlayStack::size() {
    dropClosed();
    return entries_.size();
}
