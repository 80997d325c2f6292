/*
 * Builds the table decorating screen and swaps two levels of menus over it. A tap on a category
 * lifts the category row out of view and brings down that kind's six items; a tap on the back tab
 * reverses this, with categoryFlag_ telling which level is showing. Each item handler reads the
 * choice from the item's tag, stores it in the shared party state, answers with sound and a
 * wiggle, then updates the table and adds a sparkle.
 */
#include "activities/TableDecorate_View.h"

#include "frame/ByNumber.h"
#include "frame/GameState.h"
#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>

#include <vector>

using namespace eng;
using namespace tabledeco;

namespace {
const KindLook& look(int kind) { return byNumber(kKindLooks, kind); }

TimedAction* eased(TimedAction* a) { return act::ease(a, Ease::BackInOut); }
}  // namespace

Scene* TableDecorate_View::scene() { return sceneOf<TableDecorate_View>(); }

TableDecorate_View* TableDecorate_View::create() { return createScreen<TableDecorate_View>(); }

void TableDecorate_View::buildContent() {
    // The table calls back at each slot while it builds itself, so these parts are added in among
    // the table's own and take their place in the drawing order.
    table_.build(this, party::kDecoratingTable, [this](PartyTable::Slot s) {
        switch (s) {
            case PartyTable::Slot::BackWall:
                backTab_ = ZelImage::imageAdd(this, kBackTab, kBackTabStart.x, kBackTabStart.y);
                backTab_->setScale(0);
                break;
            case PartyTable::Slot::Chairs:
                // The host stands behind the table; the top bar is drawn over her.
                addFaceRig();
                topBar_ = ZelImage::imageAdd(this, kTopBar, kTopBarAt.x, kTopBarAt.y);
                break;
            case PartyTable::Slot::Cloth: addMenus(); break;
            case PartyTable::Slot::Dishes: break;
        }
    });
}

void TableDecorate_View::addMenus() {
    using Handler = void (TableDecorate_View::*)(MenuItem*);
    // Must stay in the order of Kind, because kind k takes entry k - 1: Flowers is 3 and gets
    // flowerMethod from index 2.
    constexpr std::array<Handler, kKinds> handlers{&TableDecorate_View::tableMethod, &TableDecorate_View::teaMethod,
                                                   &TableDecorate_View::flowerMethod,
                                                   &TableDecorate_View::bullonMethod};
    categories_ = Menu::create();
    for (int k = 1; k <= kKinds; ++k) {
        const std::string thumb = numberedName(look(k).thumbs, 1);
        auto* c = MenuItemImage::create(thumb, thumb, [this](MenuItem* i) { mainItemMethod(i); });
        c->setTag(kCategoryTagBase + k);
        categories_->addItem(c);
        categoryItems_[size_t(k - 1)] = c;
    }
    categories_->alignItemsHorizontally(kCategoryGap);
    categories_->setPosition(kCategoriesAt);
    addChild(categories_);

    for (int k = 1; k <= kKinds; ++k) {
        Menu* m = Menu::create();
        // Copied into each item's callback by value, since the callbacks run long after this loop
        // has ended.
        const Handler handler = handlers[size_t(k - 1)];
        for (int n = 1; n <= kItems; ++n) {
            const std::string thumb = numberedName(look(k).thumbs, n);
            auto* it = MenuItemImage::create(thumb, thumb, [this, handler](MenuItem* i) { (this->*handler)(i); });
            it->setTag(n);
            m->addItem(it);
            items_[size_t(k - 1)][size_t(n - 1)] = it;
        }
        m->alignItemsHorizontally(0);
        m->setPosition(kItemsParked);
        addChild(m);
        itemMenus_[size_t(k - 1)] = m;
    }
}

// --- the menus ---

void TableDecorate_View::mainItemMethod(MenuItem* item) {
    ZelSound::playEffect(activity::kClick);
    // A null item gives kind 0 and is turned away below, as is a tag outside 501..504; tag 503
    // gives kind 3.
    const int kind = item ? item->tag() - kCategoryTagBase : 0;
    if (kind < 1 || kind > kKinds) return;
    categoryFlag_ = 0;
    backTab_->setPosition(kBackTabAt);
    // Growth starts at 1.2 s and ends at 1.3 s, just as the item menu lands (0.5 s wait plus 0.8 s
    // slide).
    backTab_->runAction(act::sequence({act::delay(kBackTabAfter), act::scaleTo(kBackTabGrow, 1.0f)}));

    // Disabled before the slide starts: the move is relative, so a second tap during the wait
    // would lift the row by 400 instead of 200 and open another menu.
    categories_->setEnabled(false);
    categories_->runAction(act::sequence({act::delay(kCategoryAfter), eased(act::moveBy(kCategorySlide, kCategoryRise))}));
    Menu* items = itemMenu(kind);
    // Jumps from the parking place to straight above the target, so that the slide is purely
    // vertical.
    items->setPosition(kItemsAbove);
    items->runAction(act::sequence({act::delay(kItemsAfter), eased(act::moveTo(kItemsSlide, kItemsShown))}));
    ZelSound::playEffect(look(kind).voice);
}

void TableDecorate_View::touchBegan(Vec2 p) {
    if (!hits(backTab_, p)) return;
    ZelSound::playEffect(activity::kClick);
    backTab_->setScale(0);
    categories_->setEnabled(true);
    // With the categories already down, another relative move would push them 200 below their
    // place, from 701 to 501.
    if (categoryFlag_ != 0) return;
    categoryFlag_ = 1;
    backTab_->runAction(act::sequence({act::moveBy(kBackTabPressTime, kBackTabPress), act::moveTo(kBackTabPressTime, kBackTabAt)}));
    categories_->runAction(act::sequence({act::delay(kCategoryAfter), eased(act::moveBy(kCategorySlide, -kCategoryRise))}));
    closeItemMenus();
}

void TableDecorate_View::closeItemMenus() {
    // Every menu is sent up, but each keeps its own x: the open one rises at 512, while those
    // never opened stay off screen at 5112.
    for (Menu* m : itemMenus_) m->runAction(eased(act::moveTo(kItemsSlide, {m->x(), kItemsAbove.y})));
}

// --- the choices ---

void TableDecorate_View::answer(int kind, MenuItem* item) {
    item->runAction(wiggle(0, kWiggleStep, false));
    const KindLook& l = look(kind);
    // Drawn once, so a choice cheers either before or after its sound and not both.
    const bool cheer = oneIn(l.cheerOneIn);
    if (cheer && l.cheerFirst) ZelSound::playEffect(l.cheer);
    ZelSound::playEffect(l.sound);
    if (cheer && !l.cheerFirst) ZelSound::playEffect(l.cheer);
}

ParticleSystem* TableDecorate_View::sparkle(const char* file, Vec2 at, float duration) {
    auto* ps = ParticleSystem::create(file);
    // Only a negative duration keeps the file's own; 0 is set like any other value.
    if (duration >= 0) ps->setDuration(duration);
    ps->setPosition(at);
    addChild(ps, kSparkleZ);
    return ps;
}

void TableDecorate_View::tableMethod(MenuItem* item) {
    const int n = item->tag();
    gameState().party.var_tablecloth = n;
    answer(Cloth, item);
    table_.showCloth(n);
    clothSparkle_ = sparkle(look(Cloth).sparkle, look(Cloth).sparkleAt);
}

void TableDecorate_View::teaMethod(MenuItem* item) {
    const int n = item->tag();
    gameState().party.var_kettle = n;
    // The kettle number starts at 1, so it alone can't tell a choice of item 1 from no choice;
    // this flag can.
    gameState().party.var_chk_kettle = true;
    answer(TeaSet, item);
    table_.showTeaSet(n);
    teaSparkle_ = sparkle(look(TeaSet).sparkle, look(TeaSet).sparkleAt);
}

void TableDecorate_View::flowerMethod(MenuItem* item) {
    const int n = item->tag();
    gameState().party.var_flower = n;
    gameState().party.var_chk_flower = true;
    answer(Flowers, item);
    table_.showFlowers(n);
    // Each vase draws its own cheer, so one choice may play it several times or not at all. The
    // table must have at least as many vases as there are slots here.
    for (size_t v = 0; v < vaseSparkles_.size(); ++v) {
        if (oneIn(kVaseCheerOneIn)) ZelSound::playEffect(kVaseCheer);
        vaseSparkles_[v] = sparkle(look(Flowers).sparkle, table_.vases()[v]->position());
    }
}

void TableDecorate_View::bullonMethod(MenuItem* item) {
    const int n = item->tag();
    gameState().party.var_bullon = n;
    answer(Balloons, item);
    table_.showBalloons(n);
    const KindLook& l = look(Balloons);
    balloonSparkle_ = sparkle(l.sparkle, l.sparkleAt, l.sparkleDuration);
}

// Null for an unknown kind, a vase outside 1..4, or a sparkle that is already gone.
ParticleSystem* TableDecorate_View::lastSparkle(int kind, int vase) const {
    switch (kind) {
        case Cloth: return clothSparkle_.get();
        case TeaSet: return teaSparkle_.get();
        case Flowers: return vase >= 1 && vase <= 4 ? vaseSparkles_[size_t(vase - 1)].get() : nullptr;
        case Balloons: return balloonSparkle_.get();
        default: return nullptr;
    }
}
