/*
 * Turns touches into item activations and swaps an item's picture while it is pressed. A menu
 * claims a touch only when it begins on a visible, enabled item; the selection then follows the
 * finger, and the release activates the item under it. tracking_ marks a touch in progress, and
 * selectedItem_ is checked against the child list before use because items can leave the menu in
 * the middle of a touch.
 */
#include <engine/menu.h>

#include <algorithm>
#include <cmath>

namespace eng {

// --- items ---

MenuItem::MenuItem() { setAnchor({0.5f, 0.5f}); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove this item or replace the scene; keep both alive until it returns.
    Strong<MenuItem> keep(this);
    // Runs a copy, so a call-back that replaces callback_ does not destroy the function it is
    // running in.
    Callback cb = callback_;
    cb(this);
}

bool MenuItem::hit(Vec2 worldPoint) const {
    // An item shrunk to nothing (rows that grow in from scale 0) covers no point; without this the
    // singular transform would read the world point as if it were already in the item's space.
    const Affine w = nodeToWorld();
    if (!w.invertible()) return false;
    const Size s = contentSize();
    // The point is taken into the item's own space, so a rotated item is tested by its true
    // outline and not by an upright box around it.
    return Rect(0, 0, s.width, s.height).contains(w.inverse().apply(worldPoint));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selectedPic, Callback cb) {
    auto* item = new MenuItemImage();
    item->setNormalImage(normal);
    if (!selectedPic.empty()) item->setSelectedImage(selectedPic);
    item->setCallback(std::move(cb));
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    item->autorelease();
    return item;
}

namespace {
// Anchored and placed at the lower left corner, so the picture starts where the rectangle tested
// by hit() starts.
Sprite* pictureChild(Node* parent, const std::string& picture) {
    Sprite* s = Sprite::create(picture);
    s->setAnchor({0, 0});
    s->setPosition(0, 0);
    parent->addChild(s);
    return s;
}
}  // namespace

void MenuItemImage::setNormalImage(const std::string& picture) {
    if (normal_)
        normal_->setTexture(picture);
    else
        normal_ = pictureChild(this, picture);
    // The normal picture alone sets the item's size, and with it the touch area and the room it
    // gets in a menu; a selected picture of another size changes neither.
    setContentSize(normal_->contentSize());
    showState();
}

void MenuItemImage::setSelectedImage(const std::string& picture) {
    if (selectedSprite_)
        selectedSprite_->setTexture(picture);
    else
        selectedSprite_ = pictureChild(this, picture);
    // Brings the new sprite in line with the current press state, so the two pictures do not show
    // together.
    showState();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showState();
}

void MenuItemImage::showState() {
    // Without a selected picture the normal one stays up while pressed.
    const bool pressed = selected_ && selectedSprite_;
    if (normal_) normal_->setVisible(!pressed);
    if (selectedSprite_) selectedSprite_->setVisible(pressed);
}

// --- menu ---

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (!m->init()) {
        // The menu is not in the autorelease pool yet, so it is deleted directly.
        delete m;
        return nullptr;
    }
    for (MenuItem* it : items)
        if (it) m->addItem(it);
    m->autorelease();
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuTouchPriority);
    setSwallowTouches(true);
    setTouchEnabled(true);
    setPosition(0, 0);
    return true;
}

namespace {
// Children that are not menu items are left out: they are not moved and take up no room in the row
// or column.
std::vector<MenuItem*> itemsInOrder(const std::vector<Node*>& children) {
    std::vector<MenuItem*> items;
    for (Node* n : children)
        if (auto* item = dynamic_cast<MenuItem*>(n)) items.push_back(item);
    return items;
}
}  // namespace

// Centres the row on x = 0. Starting at -padding cancels the one gap too many: two items 100 wide
// with padding 10 give 210, so x starts at -105 and items anchored in the middle land at -55 and
// 55.
void Menu::alignItemsHorizontally(float padding) {
    const auto items = itemsInOrder(children());
    float width = items.empty() ? 0 : -padding;
    for (MenuItem* it : items) width += it->contentSize().width * std::abs(it->scaleX()) + padding;
    float x = -width / 2;
    for (MenuItem* it : items) {
        const float w = it->contentSize().width * std::abs(it->scaleX());
        it->setPosition(x + w * it->anchor().x, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVertically(float padding) {
    const auto items = itemsInOrder(children());
    float height = items.empty() ? 0 : -padding;
    for (MenuItem* it : items) height += it->contentSize().height * std::abs(it->scaleY()) + padding;
    float y = height / 2;
    for (MenuItem* it : items) {
        const float h = it->contentSize().height * std::abs(it->scaleY());
        // y is the item's top edge, so the part of the height above the anchor is taken off. Two
        // items 40 high with padding 10 start at y = 45 and, anchored in the middle, land at 25
        // and -25.
        it->setPosition(0, y - h * (1 - it->anchor().y));
        y -= h + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // The walk below goes from the last drawn child to the first, so the list must be in draw
    // order for the topmost item to win. A hidden or disabled item is passed over and does not
    // shield one beneath it.
    const_cast<Menu*>(this)->sortChildren();
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hit(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::visibleInTree() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

// An item removed during the touch is no longer among the children, so null is returned and its
// pointer is not followed.
MenuItem* Menu::liveSelection() const {
    if (!selectedItem_) return nullptr;
    const auto& kids = children();
    return std::find(kids.begin(), kids.end(), static_cast<Node*>(selectedItem_)) != kids.end() ? selectedItem_
                                                                                               : nullptr;
}

void Menu::select(MenuItem* item) {
    MenuItem* prev = liveSelection();
    // Moves within the same item stop here, so selected() and unselected() run only on a change.
    if (prev == item) return;
    if (prev) prev->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

bool Menu::onTouchBegan(const Touch& t) {
    // While one touch is tracked a second finger is refused, so it cannot move the selection.
    if (tracking_ || !enabled_ || !visibleInTree()) return false;
    MenuItem* item = itemAt(t.location);
    if (!item) return false;
    selectedItem_ = nullptr;
    select(item);
    tracking_ = true;
    return true;
}

void Menu::onTouchMoved(const Touch& t) {
    if (!tracking_) return;
    select(itemAt(t.location));
}

void Menu::onTouchEnded(const Touch& t) {
    if (!tracking_) return;
    // The finger's last point decides: a release outside every item activates nothing.
    select(itemAt(t.location));
    endTouch(true);
}

void Menu::endTouch(bool activate) {
    tracking_ = false;
    MenuItem* item = liveSelection();
    // The touch state is cleared before any item code runs, so a call-back that reaches this menu
    // again finds no touch in progress.
    selectedItem_ = nullptr;
    if (!item) return;
    Strong<Menu> keepMenu(this);
    Strong<MenuItem> keepItem(item);
    item->unselected();
    if (activate) item->activate();
}

void Menu::onTouchCancelled(const Touch& t) {
    if (MenuItem* item = liveSelection()) item->unselected();
    selectedItem_ = nullptr;
    tracking_ = false;
}

void Menu::onExit() {
    // A menu that leaves the scene in the middle of a touch drops its highlight and tracking, or
    // it would refuse every touch after coming back.
    onTouchCancelled(Touch{});
    Layer::onExit();
}

}  // namespace eng
