#pragma once
// Menus of image items. A menu claims a touch that begins on an enabled, visible item, tracks the item
// under the finger while it moves, and activates the item when the touch ends inside it.
#include <engine/layer.h>
#include <engine/sprite.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

// A button of a menu: its content rectangle takes the touch, its call-back runs when it is activated.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;   // receives the item that was activated
    MenuItem();                        // anchor (0.5, 0.5)
    const char* className() const override { return "MenuItem"; }   // "MenuItem"
    void setCallback(Callback cb) { callback_ = std::move(cb); }   // what activate runs
    void setEnabled(bool e) { enabled_ = e; }                      // a disabled item ignores touches
    bool isEnabled() const { return enabled_; }                    // enabled unless set otherwise
    bool isSelected() const { return selected_; }                  // pressed right now
    virtual void selected() { selected_ = true; }                  // a finger is down on it
    virtual void unselected() { selected_ = false; }               // the finger left or lifted
    virtual void activate();           // runs the call-back (if enabled)
    // True when p (world space) lies inside the item's content rectangle.
    bool hit(Vec2 worldPoint) const;

protected:
    Callback callback_;                // see setCallback
    bool enabled_ = true;              // see setEnabled
    bool selected_ = false;            // see isSelected
};

// An item showing a normal picture, and the selected picture while pressed. An item created without
// pictures is an empty, invisible item of zero size.
class MenuItemImage : public MenuItem {
public:
    // An item of the normal picture's size; "" for selectedPic keeps the normal picture while pressed.
    static MenuItemImage* create(const std::string& normal, const std::string& selectedPic, Callback cb = {});
    static MenuItemImage* create();                      // no pictures yet (see the class comment)
    const char* className() const override { return "MenuItemImage"; }   // "MenuItemImage"
    void setNormalImage(const std::string& picture);     // the item takes this picture's size
    void setSelectedImage(const std::string& picture);   // shown instead while pressed
    Sprite* normalImage() const { return normal_; }      // the child sprite showing it; null when none
    Sprite* selectedImage() const { return selectedSprite_; }   // null when none
    void selected() override;                            // shows the selected picture
    void unselected() override;                          // shows the normal picture again

private:
    void showState();
    Sprite* normal_ = nullptr;          // children
    Sprite* selectedSprite_ = nullptr;
};

// A layer of items. Items are its children, placed in the menu's space (the menu sits at (0, 0)).
class Menu : public Layer {
public:
    static Menu* create();                                         // an empty menu
    static Menu* create(std::initializer_list<MenuItem*> items);   // holding these items
    static Menu* createWithArray(const std::vector<MenuItem*>& items);   // the same from a list
    bool init() override;               // single-touch, menu priority, swallowing; position (0, 0)
    const char* className() const override { return "Menu"; }   // "Menu"
    void addItem(MenuItem* item) { addChild(item); }            // one more item
    // Lines the items up in drawing order (the order they were added), centred on the menu's origin,
    // `padding` units apart (each item counted at its scaled size): left to right in a row, top to
    // bottom in a column.
    void alignItemsHorizontally(float padding = 0);   // in a row, left to right
    void alignItemsVertically(float padding = 0);     // in a column, top to bottom
    void setEnabled(bool e) { enabled_ = e; }                   // a disabled menu claims no touch
    bool isEnabled() const { return enabled_; }                 // enabled unless set otherwise
    // The enabled, visible item under a world point, topmost first; null when none.
    MenuItem* itemAt(Vec2 worldPoint) const;
    MenuItem* selectedItem() const { return selectedItem_; }    // the item pressed now; may be stale, see liveSelection
    bool isTracking() const { return tracking_; }               // a touch it claimed is in progress

    bool onTouchBegan(const Touch& t) override;       // claims a touch that begins on an item
    void onTouchMoved(const Touch& t) override;       // the item under the finger is the selected one
    void onTouchEnded(const Touch& t) override;       // activates the item the touch ends on
    void onTouchCancelled(const Touch& t) override;   // unselects without activating
    void onExit() override;             // a touch in progress is dropped and its item unselected

protected:
    // The selected item if it is still one of the menu's children (it may have been removed).
    MenuItem* liveSelection() const;
    void select(MenuItem* item);            // makes item the selected one (null: none), unselecting the last
    // Ends the touch in progress: the selected item (if still there) is unselected and, when
    // `activate`, fired; menu and item stay alive through its call-back.
    void endTouch(bool activate);
    // True when the menu and every ancestor are visible.
    bool visibleInTree() const;
    MenuItem* selectedItem_ = nullptr;      // see selectedItem
    bool tracking_ = false;                 // see isTracking
    bool enabled_ = true;                   // see setEnabled
};

}  // namespace eng
