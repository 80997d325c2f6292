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

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;
    MenuItem();                        // anchor (0.5, 0.5)
    const char* className() const override { return "MenuItem"; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void activate();           // runs the call-back (if enabled)
    // True when p (world space) lies inside the item's content rectangle.
    bool hit(Vec2 worldPoint) const;

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item showing a normal picture, and the selected picture while pressed. An item created without
// pictures is an empty, invisible item of zero size.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selectedPic, Callback cb = {});
    static MenuItemImage* create();
    const char* className() const override { return "MenuItemImage"; }
    void setNormalImage(const std::string& picture);
    void setSelectedImage(const std::string& picture);
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selectedSprite_; }
    void selected() override;
    void unselected() override;

private:
    void showState();
    Sprite* normal_ = nullptr;          // children
    Sprite* selectedSprite_ = nullptr;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;               // single-touch, menu priority, swallowing; position (0, 0)
    const char* className() const override { return "Menu"; }
    void addItem(MenuItem* item) { addChild(item); }
    // Lines the items up in drawing order (the order they were added), centred on the menu's origin,
    // `padding` units apart (each item counted at its scaled size): left to right in a row, top to
    // bottom in a column.
    void alignItemsHorizontally(float padding = 0);
    void alignItemsVertically(float padding = 0);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // The enabled, visible item under a world point, topmost first; null when none.
    MenuItem* itemAt(Vec2 worldPoint) const;
    MenuItem* selectedItem() const { return selectedItem_; }
    bool isTracking() const { return tracking_; }

    bool onTouchBegan(const Touch& t) override;
    void onTouchMoved(const Touch& t) override;
    void onTouchEnded(const Touch& t) override;
    void onTouchCancelled(const Touch& t) override;
    void onExit() override;             // a touch in progress is dropped and its item unselected

protected:
    // The selected item if it is still one of the menu's children (it may have been removed).
    MenuItem* liveSelection() const;
    void select(MenuItem* item);
    // Ends the touch in progress: the selected item (if still there) is unselected and, when
    // `activate`, fired; menu and item stay alive through its call-back.
    void endTouch(bool activate);
    // True when the menu and every ancestor are visible.
    bool visibleInTree() const;
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace eng
