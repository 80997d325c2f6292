#include "minigames/MiniGame_LevelScreen.h"

#include "frame/Canvas.h"
#include "frame/GameState.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"
#include "host/ZoVavovizuvora.h"
#include "host/demoClass.h"
#include "minigames/MiniGameTable.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/store.h>

using namespace eng;
using canvas::kBaseScale;
using canvas::kCentre;
using canvas::kSx;
using canvas::kSy;
using minigame::kPickerScale;

namespace {
// Far outside the canvas: the closed picker vanishes at once, and removes itself next frame.
constexpr Vec2 kGoneFor{569646, 569646};

MenuItemImage* addItem(Node* parent, const std::string& picture, Vec2 pos, float scaleX, float scaleY,
                       MenuItem::Callback cb) {
    auto* item = MenuItemImage::create(picture, picture, std::move(cb));
    item->setScale(scaleX, scaleY);
    item->setPosition(pos);
    auto* menu = eng::Menu::create({item});
    parent->addChild(menu);
    return item;
}
}  // namespace

Scene* MiniGame_LevelScreen::scene() { return sceneOf<MiniGame_LevelScreen>(); }

MiniGame_LevelScreen* MiniGame_LevelScreen::create(MiniGameEntry entry) { return createScreen<MiniGame_LevelScreen>(entry); }

bool MiniGame_LevelScreen::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);

    demoClass::ZelPromotion_HideMoreButton();
    if (gameState().var_which_level != 2) ZoVavovizuvora::ShowFullAds();

    auto handler = [this](MenuItem* item) { Menu(item); };
    // Untagged: swallows every touch meant for the host screen below, and does nothing. It is grown by
    // the picker's own shrink so that it still reaches the canvas edges, where the host has buttons.
    blocker_ = addItem(this, "Complete_PopupBg.png", kCentre, kSx / kPickerScale, kSy / kPickerScale, handler);
    addItem(this, "MiniGameLevel_minigame_levelscreen.png", kCentre, kSx, kSy, handler);
    for (const auto& e : minigame::kPickerEntries) {
        const bool isClose = e.tag == minigame::kPickerCloseTag;
        auto* item = addItem(this, e.picture, canvas::at(e.pos), isClose ? kBaseScale : kSx,
                             isClose ? kBaseScale : kSy, handler);
        item->setTag(e.tag);
    }

    // A fresh picker shows every game's hint again and starts number sums from nothing.
    Store& store = Store::get();
    for (const minigame::GameRules* g : minigame::kGames) store.setBool(g->helpKey, true);
    store.setInt(keys::MyScoreSumOn, 0);
    store.setBool(keys::isRestartSum, false);
    store.flush();

    // Scaled about the canvas centre, so the panel sits inset over the host screen.
    setIgnoreAnchorForPosition(false);
    setAnchor({0.5f, 0.5f});
    setPosition(kCentre);
    setScale(kPickerScale);
    return true;
}

void MiniGame_LevelScreen::onEnter() {
    Layer::onEnter();
    // The hub screens shrink themselves too: spread the blocker over the whole canvas as it shows.
    ZelImage::coverCanvas(blocker_);
}

void MiniGame_LevelScreen::Menu(MenuItem* item) {
    if (!item) return;
    int tag = item->tag();
    if (tag == minigame::kPickerCloseTag) {
        close();
        return;
    }
    if (const minigame::GameRules* g = gameOf(tag)) openGame(*g);
}

const minigame::GameRules* MiniGame_LevelScreen::gameOf(int tag) {
    for (const auto& e : minigame::kPickerEntries)
        if (e.tag == tag) return e.game;
    return nullptr;
}

void MiniGame_LevelScreen::openGame(const minigame::GameRules& game) {
    Store& store = Store::get();
    std::string marker = numberedKey(keys::RemainingMiniGameToPlay_N, game.marker);
    if (store.getInt(marker) == 0) store.setInt(marker, 1);
    demoClass::ZelPromotion_HideMoreButton();
    ZelSound::playEffect("Other button.mp3");
    // A game not built yet has no scene: its entry stops at the click.
    if (game.scene) Director::get().pushScene(game.scene(entry_));
}

void MiniGame_LevelScreen::close() {
    gameState().overlays.remove(this);
    demoClass::ZelPromotion_ShowMoreButton();
    demoClass::ZelPromotion_ShowHomeScreenPopup(gameState().Which_Phase == 1);
    setPosition(kGoneFor);
    runAction(act::removeSelf());
}
