/*
 * Builds the opening screen, with its title, steaming cups, drop-in buttons, blinking friends,
 * hopping stars and a folding settings panel, and answers touches on it. init creates the pieces
 * and starts their animations; later steps run through named timers that call back into the
 * members. The big buttons and the title are sprites tested by box in onTouchesBegan, while the
 * panel is a menu whose items share one callback, ActionOnSettingPanel, told apart by tag. Pop-ups
 * go on the overlay stack in the shared game state, which the back key closes from the top.
 * Sharing locks the panel and the touches for a fixed time and lets timers open them again.
 */
#include "hub/Main_screen.h"

#include "Routes.h"
#include "frame/GameState.h"
#include "frame/LabelCoins.h"
#include "frame/MiniGameCounter.h"
#include "frame/NumberedName.h"
#include "frame/SavedNotice.h"
#include "frame/ScreenCapture.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelMultiLanguage.h"
#include "popups/ZelRewards.h"
#include "frame/ZelToolkit.h"
#include "host/GoogleAnalytics.h"
#include "host/HostBridge.h"
#include "host/demoClass.h"
#include "frame/HubHelpers.h"
#include "hub/MainScreenTables.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/particles.h>
#include <engine/store.h>

#include <string>
#include <vector>

using namespace eng;
using namespace mainscreen;

namespace {
// What the host hears once the back key has taken a pop-up off this screen.
void overlayClosed() {
    // Asks again for the two host elements that init asked for when the screen opened.
    demoClass::ZelPromotion_ShowHomeScreenPopup(true);
    demoClass::ZelPromotion_ShowMoreButton();
}
}  // namespace

Node* Main_screen::lastPicker() { return gameState().overlays.newest(Overlay::Picker); }
Node* Main_screen::lastLanguagePopup() { return gameState().overlays.newest(Overlay::LanguagePopup); }

Scene* Main_screen::scene() { return sceneOf<Main_screen>(); }

Main_screen* Main_screen::create() { return createScreen<Main_screen>(); }

bool Main_screen::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Marbleglen_Main_screen");
    screenSize_ = Director::get().winSize();
    const Vec2 centre{screenSize_.width / 2, screenSize_.height / 2};

    // A party is always decorated from here onward.
    gameState().Which_Phase = 1;
    setBackKeyEnabled(true);
    // Fresh default choices replace those of the last party whenever this screen is built.
    gameState().party = PartyChoices{};
    gameState().var_which_level = 3;

    demoClass::ZelPromotion_ShowHomeScreenPopup(true);
    demoClass::ZelPromotion_ShowMoreButton();

    coins_ = LabelCoins::create();
    addChild(coins_, kCoinCounterZ);

    // Read from the store into the shared state before the badge is first filled further down.
    gameState().RemainingMinigameToPlay = keys::readInt(keys::RemainingMinigameToPlay);
    demoClass::ZelPromotion_ShowMoreButton();
    setTouchEnabled(true);

    ZelSound::playEffect(kTitleJingle);

    background_ = ZelImage::imageAdd(this, kBackground, centre.x, centre.y);

    ZelRewards::openIfDue(this);

    resolveLanguageID();
    // An id outside 0..11 becomes 10, the English title, which keeps the index inside the 12
    // pictures. Id 11 stays 11 for the picture but is passed to the host as 10.
    const int lang = (gameState().LanguageID >= 0 && gameState().LanguageID <= 11) ? gameState().LanguageID : 10;
    title_ = ZelImage::imageAdd(this, kTitlePictures[lang], kTitleStart.x, kTitleStart.y);
    // With the anchor at the bottom centre, positions name the title's lower edge, and the wobble
    // stretches it upwards from there instead of about its middle.
    title_->setAnchor(kTitleAnchor);
    demoClass::callMultiLang(lang == 11 ? 10 : lang);
    title_->runAction(act::moveTo(kTitleDrop, kTitleEnd));
    // Starts at 0.4 + 0.3 = 0.7 s, after the drop has ended, and its 22 steps of 0.06 s take about
    // 1.3 s. The tag lets a touch replace this wobble.
    title_->runAction(hub::scaleSteps(kTitleWobble, kTitleWobbleStep, kTitleDrop + kTitleWobbleDelay))
        ->setTag(kTitleWobbleTag);

    cup1_ = ZelImage::imageAdd(this, kCup1, kCupAt.x, kCupAt.y);
    auto* cupSteam = ParticleSystem::create(kCupSteam);
    cupSteam->setPosition(kCupSteamAt);
    addChild(cupSteam);
    cupSteam_ = cupSteam;
    // Stands at the same place as the first cup but at z-order 4, so both the cup steam and the
    // later tea steam (z-order 2) show between the two cup pictures.
    cup2_ = Sprite::create(kCup2);
    cup2_->setPosition(kCupAt);
    addChild(cup2_, kCup2Z);

    play_ = hub::addDropping(this, kPlayButton, kPlayDrop);
    scheduleOnce("teaParticale", [this](float dt) { teaParticale(dt); }, kTeaSteamAfter);

    miniGames_ = hub::addDropping(this, kMiniGamesButton, kMiniGamesDrop);
    language_ = hub::addDropping(this, kLanguageButton, kLanguageDrop);

    for (size_t i = 0; i < std::size(kEyes); ++i) {
        const Eyes& e = kEyes[i];
        std::vector<std::string> frames;
        // Frames 1, 2, 3, 4, 4, 3, 2, 1 run forwards and then back, so a blink ends on the picture
        // it began with.
        for (int f : kBlinkFrames) frames.push_back(numberedName(e.pattern, f));
        Sprite* s = ZelImage::imageAdd(this, frames.front(), e.start.x, e.start.y);
        // Copied out of the table so that the callback, which runs long after this loop, captures
        // plain values.
        const float pause = e.pause, frameTime = e.frameTime;
        s->runAction(act::sequence(
            {act::delay(e.delay), act::ease(act::moveTo(kEyesEnter, e.end), Ease::BackOut),
             act::callWithNode([frames, pause, frameTime](Node* n) {
                 // An endless action would never let a sequence finish, so the callback starts it
                 // as an action of its own once the slide is over. For the first friend a round is
                 // a 0.6 s pause and 8 frames of 0.1 s, 1.4 s in all.
                 n->runAction(act::repeatForever(act::sequence({act::delay(pause), act::animate(frames, frameTime)})));
             })}));
        eyes_[i] = s;
    }

    table_ = hub::addDropping(this, kTable, kTableRise);

    for (size_t i = 0; i < std::size(kStars); ++i) {
        const Star& st = kStars[i];
        // The pictures are numbered from 1 and the table from 0.
        Sprite* s = ZelImage::imageAdd(this, numberedName(kStarPattern, int(i) + 1), st.at.x, st.at.y);
        // Hidden and 5.5 times too large until its turn. The first star shows at 0.5 s, has shrunk
        // to full size by 0.6 s, then makes two hops of height 10 every 1.5 s.
        s->setVisible(false);
        s->setScale(kStarStartScale);
        const float cycle = st.cycle;
        s->runAction(act::sequence({act::delay(st.appear), act::show(), act::scaleTo(kStarShrink, 1),
                                    act::callWithNode([cycle](Node* n) {
                                        // The jump has no sideways or upward distance, so each
                                        // cycle ends where it began and the star keeps its place.
                                        n->runAction(act::repeatForever(
                                            act::jumpBy(cycle, {0, 0}, kStarHop, kStarHopsPerCycle)));
                                    })}));
        stars_[i] = s;
    }

    // One round is the pause plus five steps of 0.1 s: 5.5 s for the mini-games button and 4.5 s
    // for the language button, so the two mostly wiggle at different moments.
    hub::wiggleForever(miniGames_, kWiggle, kWiggleStep, kMiniGamesWigglePause);
    hub::wiggleForever(language_, kWiggle, kWiggleStep, kLanguageWigglePause);

    const hub::Badge b =
        hub::addMiniGameBadge(miniGames_, {kBadge, kBadgeAt, kBadgeZ, kBadgeFontSize, kBadgeColour, kBadgeLabelRise});
    badge_ = b.sprite;
    badgeLabel_ = b.label;
    // Fills the badge at once instead of waiting for the first scheduled call.
    MiniGameCounter(0);
    schedule("MiniGameCounter", [this](float dt) { MiniGameCounter(dt); });

    // The play button lands at 1 + 1 = 2 s. Starting the bob before that would set two moves
    // against each other on the same sprite.
    scheduleOnce("playEffect", [this](float dt) { playEffect(dt); }, kPlayBobAfter);

    hub::shrinkTowardsRight(this, background_, kLayerAnchor, kLayerShrinkX, kBackgroundWidenX);

    create_SettingPanel();
    return true;
}

// --- scheduled operations ---

void Main_screen::teaParticale(float) {
    auto* steam = ParticleSystem::create(kTeaSteam);
    steam->setPosition(kTeaSteamAt);
    addChild(steam, kTeaSteamZ);
    teaSteam_ = steam;
}

void Main_screen::playEffect(float) {
    // No sound here: this is the play button's bob, 2 s up to y = 300 and 2 s down to 258, for as
    // long as the screen lives.
    play_->runAction(act::repeatForever(
        act::sequence({act::moveTo(kPlayBobHalf, kPlayBobHigh), act::moveTo(kPlayBobHalf, kPlayBobLow)})));
}

void Main_screen::gotoLevel(float) {
    // Runs 1 s after the play button is touched, which leaves time for its press animation and
    // burst to be seen.
    Director::get().replaceScene(routes::story(), Transition::progressInOut(kStoryTransition));
}

// Ends the 2 s in which further touches on the title are ignored.
void Main_screen::titleSound(float) { titleBusy_ = false; }

void Main_screen::MiniGameCounter(float) { ::MiniGameCounter(badge_, badgeLabel_); }

void Main_screen::More_delay(float) { demoClass::ZelPromotion_ShowMoreButton(); }

void Main_screen::TouchEnable(float) { setTouchEnabled(true); }

void Main_screen::EnabledPanel(float) {
    // Undoes both locks: the whole menu shut by DisabledPanel, and the two items shut by
    // ShowSettingPanel while they slide out.
    panelMenu_->setEnabled(true);
    sound_->setEnabled(true);
    share_->setEnabled(true);
}

void Main_screen::DisabledPanel(float) {
    // The whole menu, gear included: nothing on the panel can be pressed until EnabledPanel.
    panelMenu_->setEnabled(false);
    sound_->setEnabled(false);
    share_->setEnabled(false);
}

void Main_screen::runTitleWobble(float step) {
    // The running wobble goes first, since two of them would fight over the same scale. Stopping
    // by tag leaves the title's drop alone.
    title_->stopActionByTag(kTitleWobbleTag);
    title_->runAction(hub::scaleSteps(kTitleWobble, step))->setTag(kTitleWobbleTag);
}

// --- settings panel ---

void Main_screen::create_SettingPanel() {
    // One callback serves the whole panel, and the tag set on each item decides what a press does.
    auto onPress = [this](MenuItem* item) { ActionOnSettingPanel(item); };
    auto makeItem = [&](const char* picture, int tag) {
        MenuItemImage* item = MenuItemImage::create(picture, picture, onPress);
        item->setTag(tag);
        item->setPosition(kPanelItemAt);
        item->setScale(kPanelItemScale.x, kPanelItemScale.y);
        return item;
    };
    gear_ = makeItem(kGearPicture, kGearTag);
    // The picture follows the setting already in the game state, so a rebuilt screen shows sound
    // off if it was turned off before.
    sound_ = makeItem(gameState().music == 0 ? kSoundOffPicture : kSoundOnPicture, kSoundTag);
    share_ = makeItem(kSharePicture, kShareTag);
    // These two have no picture and differ in their tags: kEmptyTag does nothing in
    // ActionOnSettingPanel, kEmptyClickTag plays a click.
    empty1_ = MenuItemImage::create();
    empty1_->setCallback(onPress);
    empty1_->setTag(kEmptyTag);
    empty2_ = MenuItemImage::create();
    empty2_->setCallback(onPress);
    empty2_->setTag(kEmptyClickTag);
    // The folded items lie at the gear's own place, so they start disabled and leave presses there
    // to the gear.
    for (MenuItem* it : {static_cast<MenuItem*>(sound_), static_cast<MenuItem*>(share_), static_cast<MenuItem*>(empty1_),
                         static_cast<MenuItem*>(empty2_)})
        it->setEnabled(false);
    // The gear goes in last so it covers the items folded under it.
    panelMenu_ = Menu::createWithArray({sound_, share_, empty1_, empty2_, gear_});
    panelMenu_->setPosition(kPanelMenuAt);
    addChild(panelMenu_, kPanelMenuZ);
    panelOpen_ = false;
}

void Main_screen::stopClick() {
    // An id of 0 means there is no click to stop. Cutting the last one keeps quick presses from
    // piling up sounds.
    if (clickId_) Audio::get().stopEffect(clickId_);
}

// The id is kept so that stopClick can find this very sound.
void Main_screen::playClick() { clickId_ = ZelSound::playEffect(kClick); }

void Main_screen::ShowSettingPanel() {
    stopClick();
    playClick();
    panelOpen_ = true;
    // Out of use while they slide; EnabledPanel runs after 1 s, which is also how long the slide
    // takes.
    sound_->setEnabled(false);
    share_->setEnabled(false);
    // Drops a pending timer of the same name so that the full second counts from this press.
    unschedule("EnabledPanel");
    scheduleOnce("EnabledPanel", [this](float dt) { EnabledPanel(dt); }, kPanelEnableAfter);
    const Vec2 g = gear_->position();
    int slot = 1;
    for (MenuItemImage* item : {sound_, share_}) {
        // A fold that is still running would pull against the new slide.
        item->stopAllActions();
        item->setScale(kPanelItemScale.x, kPanelItemScale.y);
        // The box includes the scale, so the scale is reset first. A picture 100 wide measures 80
        // here, and with the gap of 15 the sound item goes to x = 80 + 95 = 175 and the share item
        // to 80 + 190 = 270.
        const float w = item->boundingBox().size.width;
        item->runAction(act::ease(act::moveTo(kPanelMove, {g.x + (w + kPanelGap) * float(slot), g.y}), Ease::BackOut));
        ++slot;
    }
    gear_->setScale(kPanelItemScale.x, kPanelItemScale.y);
}

void Main_screen::HideSettingPanel() {
    // Without this, a panel closed within a second of opening would have its folded items enabled
    // under the gear.
    unschedule("EnabledPanel");
    stopClick();
    playClick();
    panelOpen_ = false;
    for (MenuItemImage* item : {sound_, share_}) {
        item->stopAllActions();
        item->setScale(kPanelItemScale.x, kPanelItemScale.y);
        item->setEnabled(false);
        // Back to the gear's place, wherever the items have got to, so closing halfway through the
        // opening slide works too.
        item->runAction(act::moveTo(kPanelMove, kPanelItemAt));
    }
}

void Main_screen::ActionOnSettingPanel(MenuItem* item) {
    if (!item) return;
    switch (item->tag()) {
        case kGearTag:
            // panelOpen_ changes at the start of a slide, not at its end, so a second press on the
            // gear turns the panel round midway.
            if (panelOpen_) HideSettingPanel(); else ShowSettingPanel();
            return;
        case kSoundTag: {
            stopClick();
            playClick();
            Audio& audio = Audio::get();
            const char* picture;
            // The flag and both volumes change together, and create_SettingPanel reads the flag
            // when the screen is next built.
            if (gameState().music == 1) {
                gameState().music = 0;
                audio.setMusicVolume(0.0f);
                audio.setEffectsVolume(0.0f);
                picture = kSoundOffPicture;
            } else {
                gameState().music = 1;
                audio.setMusicVolume(kSoundOnVolume);
                audio.setEffectsVolume(kSoundOnVolume);
                picture = kSoundOnPicture;
            }
            // Both states get the new picture; otherwise a press would flash the old one.
            sound_->setNormalImage(picture);
            sound_->setSelectedImage(picture);
            return;
        }
        case kShareTag:
            shareScreen();
            return;
        case kEmptyClickTag:
            stopClick();
            playClick();
            return;
        default:
            return;
    }
}

void Main_screen::shareScreen() {
    demoClass::ZelPromotion_HideMoreButton();
    // Called directly; the time argument is ignored. Its counterpart EnabledPanel follows by timer
    // after 2 s, whether or not the capture has reported back by then.
    DisabledPanel(0);
    scheduleOnce("EnabledPanel", [this](float dt) { EnabledPanel(dt); }, kShareLock);
    scheduleOnce("More_delay", [this](float dt) { More_delay(dt); }, kShareMoreAfter);
    // Touches are locked for the same 2 s as the panel, so no pop-up or scene change can be
    // started from this layer meanwhile.
    setTouchEnabled(false);
    scheduleOnce("TouchEnable", [this](float dt) { TouchEnable(dt); }, kShareLock);
    playClick();

    // The picture shows the party, not the controls.
    // The host shares the file once it is whole, and the child (and the parent, where) sees it kept.
    captureScene(this, {play_, miniGames_, language_, gear_, sound_, share_}, kShareFile,
                 [](bool saved, const std::string& why) {
                     // On failure the reason is reported and the callback ends, so the host is not
                     // asked to share a picture that was not written.
                     if (!saved) {
                         Files::reportProgressNotSaved(why);
                         return;
                     }
                     demoClass::Open_Share_Sheet();
                     notice::pictureSaved(host::picturesPlace());
                 });
}

// --- touches and back key ---

void Main_screen::keepTouch(const std::vector<Touch>& touches) {
    // Only the first finger counts. Its screen point is converted to the space of the shrunk
    // layer, the same space as the sprites' boxes; an empty list leaves the last point as it was.
    if (!touches.empty()) lastTouch_ = toNodeSpace(touches.front().location);
}

void Main_screen::onTouchesBegan(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    keepTouch(touches);
    const Vec2 p = lastTouch_;

    // The box moves with the bobbing button, so the test matches where it stands now. Play comes
    // before the title, so a touch inside both counts as play.
    if (play_->boundingBox().contains(p)) {
        ZelSound::playEffect(kPlaySound);
        // Only the scale is animated, 0.1 s up to 1.5 and 0.1 s back to 1, so the bob carries on
        // beside it.
        play_->runAction(act::sequence({act::scaleTo(kPlayPressStep, kPlayPressScale), act::scaleTo(kPlayPressStep, 1)}));
        auto* burst = ParticleSystem::create(kPlayBurst);
        burst->setPosition(play_->position());
        addChild(burst, kPlayBurstZ);
        scheduleOnce("gotoLevel", [this](float dt) { gotoLevel(dt); }, kGotoStoryAfter);
    } else if (title_->boundingBox().contains(p) && !titleBusy_) {
        // Blocks a new start for 2 s, well past the 22 x 0.04 = 0.88 s wobble; titleSound clears
        // it.
        titleBusy_ = true;
        runTitleWobble(kTitleTouchWobbleStep);
        ZelSound::playEffect(kTitleJingle);
        scheduleOnce("titleSound", [this](float dt) { titleSound(dt); }, kTitleBusyFor);
    }

    if (language_->boundingBox().contains(p)) {
        ZelSound::playEffect(kClick);
        Layer* popup = routes::languagePopup();
        // The z-order of 200000000 puts this pop-up above both the picker and the coin counter.
        addChild(popup, kLanguagePopupZ);
        hub::pushOverlay(this, popup, Overlay::LanguagePopup, overlayClosed);
        demoClass::ZelPromotion_HideMoreButton();
    }

    if (miniGames_->boundingBox().contains(p)) {
        ZelSound::playEffect(kClick);
        // The picker centres itself over the screen; it needs no further placing.
        Layer* picker = routes::miniGamePicker(MiniGameEntry::Hub);
        addChild(picker, kPickerZ);
        // Registered once it is in the tree, so that the back key can take it off and then run
        // overlayClosed.
        hub::pushOverlay(this, picker, Overlay::Picker, overlayClosed);
    }
}

void Main_screen::onTouchesMoved(const std::vector<Touch>& touches) { keepTouch(touches); }

void Main_screen::onTouchesEnded(const std::vector<Touch>& touches) { keepTouch(touches); }

void Main_screen::onBackKey() {
    // One press closes the newest pop-up; the host class is called only when none was open.
    if (!gameState().overlays.closeTop()) demoClass::getInstance();
}

