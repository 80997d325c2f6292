/*
 * Builds a pop-up whose items all share one call-back, which tells them apart by tag. Closing it
 * only parks the layer far off the canvas, still attached to its opener; picking a language saves
 * the id and replaces the whole scene with the main screen. Both ways take the pop-up off the
 * overlays list and set closed_, which stops onEnter from spreading the blocker again.
 */
#include "popups/LanguageSelection.h"

#include "frame/Canvas.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include "frame/GameState.h"
#include "frame/ZelMultiLanguage.h"
#include "Routes.h"
#include "host/demoClass.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/sprite.h>
#include <engine/store.h>

#include <string>

namespace {
constexpr eng::Vec2 kClosePosition{815, 715};
// Three columns, four rows, filled row by row with ids 0..10.
constexpr float kColumnX[3] = {310, 510, 710};
constexpr float kRowY[4] = {640, 490, 320, 170};
constexpr float kPopupScale = 0.9f;
constexpr eng::Vec2 kOutOfView{45454256, 4545454};
}  // namespace

eng::Scene* LanguageSelection::scene() { return sceneOf<LanguageSelection>(); }

LanguageSelection* LanguageSelection::create() { return createScreen<LanguageSelection>(); }

bool LanguageSelection::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    screenSize_ = eng::Director::get().winSize();
    auto onPress = [this](eng::MenuItem* item) { Button_TouchMethod(item); };

    background_ = eng::MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png", onPress);
    background_->setScale(canvas::kSx, canvas::kSy);
    background_->setTag(kBackgroundTag);
    backgroundMenu_ = eng::Menu::create({background_});
    backgroundMenu_->setPosition(screenSize_.width / 2, screenSize_.height / 2);
    addChild(backgroundMenu_);

    eng::Sprite* box = eng::Sprite::create("PopUp_Box.png");
    const eng::Size bg = background_->contentSize();
    // The box is a child of the background item, so its place is in that picture's own size and it
    // scales with it.
    box->setPosition(bg.width / 2, bg.height / 2);
    background_->addChild(box);

    close_ = eng::MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", onPress);
    close_->setScale(canvas::kBaseScale);
    close_->setTag(kCloseTag);
    closeMenu_ = eng::Menu::create({close_});
    closeMenu_->setPosition(canvas::at(kClosePosition));
    addChild(closeMenu_);

    for (int id = 0; id < kLanguages; ++id) {
        const std::string picture = "Language_" + std::to_string(id) + ".png";
        auto* item = eng::MenuItemImage::create(picture, picture, onPress);
        item->setScale(canvas::kBaseScale / 2);
        item->setTag(id);
        auto* menu = eng::Menu::create({item});
        // Id 7 gives column 1 and row 2, at 510, 320; id 10 takes the middle of the last row and
        // leaves its third cell empty.
        menu->setPosition(canvas::at(kColumnX[id % 3], kRowY[id / 3]));
        addChild(menu);
        languages_[size_t(id)] = item;
        languageMenus_[size_t(id)] = menu;
    }

    // Shrink the whole pop-up about its centre so the screen below shows around it.
    setIgnoreAnchorForPosition(false);
    // With the anchor in the middle, the position places the pop-up's centre and the scaling
    // leaves that point still.
    setAnchor({0.5f, 0.5f});
    setPosition(screenSize_.width / 2, screenSize_.height / 2);
    setScale(kPopupScale);
    return true;
}

// Nothing sets closed_ back to false, so a closed pop-up cannot be shown again and its opener
// needs a new one.
void LanguageSelection::moveOutOfView() {
    closed_ = true;
    setPosition(kOutOfView);
}

void LanguageSelection::Button_TouchMethod(eng::MenuItem* item) {
    if (!item) return;
    const int tag = item->tag();
    if (tag == kBackgroundTag) return;   // it only keeps touches from the screen below
    if (tag == kCloseTag) {
        eng::Audio::get().playEffect("Other button.mp3");
        demoClass::ZelPromotion_ShowMoreButton();
        demoClass::ZelPromotion_ShowHomeScreenPopup(gameState().Which_Phase == 1);
        moveOutOfView();   // stays attached to its opener and goes with it
        gameState().overlays.remove(this);
        return;
    }
    // What is left must be a language id, 0 to 10; tags 1000 and 1001 have returned above.
    if (tag < 0 || tag >= kLanguages) return;
    eng::Audio::get().playEffect("Other button.mp3");
    // The id is set and stored before routes::mainScreen() runs, so that what the new screen reads
    // is already the new language.
    setLanguageID(tag);
    gameState().overlays.remove(this);
    eng::Store& store = eng::Store::get();
    store.setBool(keys::IsLocalAppLanguage, true);
    store.flush();
    store.setInt(keys::MyMultiLanguageID, tag);
    store.flush();
    moveOutOfView();
    demoClass::callMultiLang(tag);
    eng::Director::get().replaceScene(routes::mainScreen());
}

void LanguageSelection::onEnter() {
    eng::Layer::onEnter();
    // A closed pop-up stays attached, out of view: spread again when its screen comes back (after a
    // mini-game), its blocker would land back over that screen.
    if (!closed_) ZelImage::coverCanvas(background_);
}
