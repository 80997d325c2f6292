#pragma once
// The pop-ups open over the running screen, newest on top. Opening one pushes it; the screen's back key
// closes the top one, or, with none open, runs the screen's own back rule. Entries are weak: a pop-up
// freed with its screen, or taken out of its parent, counts as closed.
#include <engine/layer.h>
#include <engine/node.h>
#include <engine/object.h>

#include <functional>
#include <vector>

// What kind of pop-up an entry is, for the few rules that look past the top.
enum class Overlay { LanguagePopup, Picker, CoinPopup };

class OverlayStack {
public:
    // Puts an open pop-up on top; `closeOnBack` takes it down when the back key comes for it.
    void push(eng::Node* overlay, Overlay kind, std::function<void()> closeOnBack);
    // The back key: closes the top pop-up and returns true, or returns false when none is open.
    bool closeTop();
    // A pop-up that closed itself (its own close button) leaves the stack; unknown ones are ignored.
    void remove(const eng::Node* overlay);
    // Whether a pop-up of that kind is still open anywhere on the stack.
    bool isOpen(Overlay kind);
    // The open pop-up on top, or null.
    eng::Node* top();
    // The newest open pop-up of that kind, or null.
    eng::Node* newest(Overlay kind);
    // How many are open.
    size_t size();
    // A new screen starts with none open.
    void clear() { entries_.clear(); }

private:
    struct Entry {
        eng::Weak<eng::Node> node;
        Overlay kind;
        std::function<void()> close;
    };
    void dropClosed();
    std::vector<Entry> entries_;
};
