/*
 * Lets the player make one cap per friend, in rounds. A touch on the speech bubble starts a round:
 * friend_ goes up and the panel slides in. Tabs set mode_, which decides whether a thumbnail pick
 * lands in colour_ or ribbon_, and the preview shows the result. The done button copies both
 * choices to the friend's rig and the party globals, slides the panel out and brings the bubble
 * back over the next friend, or ends with the celebration after the third. touchBegan uses panel_,
 * so buildStages has to run before touches arrive.
 */
#include "activities/HatDecoration_View.h"

#include "frame/GameState.h"
#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"
#include "rig/Characters.h"

#include <engine/actions.h>
#include <engine/particles.h>

#include <vector>

using namespace eng;
using namespace hat;

namespace {
// Turns to absolute angles one after another, each taking step seconds, so the last angle is where
// the node stays. The cap wobble therefore ends its list with 0.
TimedAction* turns(std::initializer_list<float> angles, float step, bool eased) {
    std::vector<TimedAction*> steps;
    for (float a : angles) {
        TimedAction* t = act::rotateTo(step, a);
        steps.push_back(eased ? act::ease(t, Ease::BackInOut) : t);
    }
    return act::sequence(steps);
}

// Ends at scale 1 whatever the starting scale, so it can also bring up a node that was shrunk to
// nothing. It lasts two steps.
TimedAction* press(float scale, float step) {
    return act::sequence({act::scaleTo(step, scale), act::scaleTo(step, 1.0f)});
}
}  // namespace

Scene* HatDecoration_View::scene() { return sceneOf<HatDecoration_View>(); }

HatDecoration_View* HatDecoration_View::create() { return createScreen<HatDecoration_View>(); }

void HatDecoration_View::buildContent() {
    table_.build(this, party::kHatTable);
    for (Characters* c : table_.guests()) followFinger(c);

    const float size = gameState().LanguageID == kFullSizeLanguage ? kBubbleTextSize : kBubbleTextSizeTranslated;
    bubble_ = PartyTable::addBubble(this, kBubbleText, size);
    addHintHand(party::kHandAt, 0);
    popUpHand(party::kHandAt, party::kHandGrowAfter);
}

// After the lock: the hat panel, out of view to the left.
void HatDecoration_View::buildStages() { buildPanel(); }

void HatDecoration_View::buildPanel() {
    panel_ = Layer::create();
    panel_->setPosition(kPanelParkedLeft);
    addChild(panel_);
    ZelImage::imageAdd(panel_, kPanelBackground, kPanelBackgroundAt.x, kPanelBackgroundAt.y);
    ZelImage::imageAdd(panel_, kSidePanel, kSidePanelAt.x, kSidePanelAt.y);

    previewCap_ = ZelImage::imageAdd(panel_, kTintedCap, kPreviewAt.x, kPreviewAt.y);
    previewRibbonCap_ = ZelImage::imageAdd(panel_, kRibbonCap, kPreviewAt.x, kPreviewAt.y);
    for (Sprite* s : {previewCap_, previewRibbonCap_}) s->setAnchor(kCapAnchor);
    // The ribbon is a child of its cap and turns with it in the wobble. Its place is in the cap's
    // own coordinates: on a cap 170 wide and 160 high it would sit at (170 / 1.7, 160 / 1.6) =
    // (100, 100).
    const Size cap = previewRibbonCap_->contentSize();
    previewRibbon_ = ZelImage::imageAdd(previewRibbonCap_, numberedName(kRibbons, 1), cap.width / kRibbonAcross,
                                        cap.height / kRibbonUp);
    previewRibbon_->setAnchor(kCapAnchor);
    previewRibbon_->setVisible(false);

    const std::array<std::pair<int, const char*>, 2> tabs{{{kColourTab, kColourThumbs}, {kRibbonTab, kRibbonThumbs}}};
    tabMenu_ = Menu::create();
    for (size_t t = 0; t < tabs.size(); ++t) {
        const std::string picture = numberedName(tabs[t].second, 1);
        tabs_[t] = MenuItemImage::create(picture, picture, [this](MenuItem* i) { mainItemMethod(i); });
        // The tag is what mainItemMethod reads to tell the two tabs apart.
        tabs_[t]->setTag(tabs[t].first);
        tabMenu_->addItem(tabs_[t]);
    }
    tabMenu_->alignItemsVertically(kTabGap);
    tabMenu_->setPosition(kTabsParked);
    panel_->addChild(tabMenu_);

    for (int i = 1; i <= kChoices; ++i)
        thumbs_[size_t(i - 1)] = ZelImage::imageAdd(panel_, numberedName(kColourThumbs, i), kThumbsParked.x, kThumbsParked.y);

    done_ = ZelImage::imageAdd(panel_, kDone, kDoneAt.x, kDoneAt.y);
    // Stays at nothing until a colour is picked, since only that branch of pick scales it up; a
    // ribbon alone does not bring it out.
    done_->setScale(0);
    done_->setZOrder(kDoneZ);

    for (Node* n : tabs_) n->runAction(wiggle(kWiggleAfter, kWiggleStep));
    for (Node* n : thumbs_) n->runAction(wiggle(kWiggleAfter, kWiggleStep));
}

// Half a second of waiting and half a second of sliding put the panel in place 1 s after the call.
// When done sends it away, it is gone before the bubble starts to open at 1.8 s.
void HatDecoration_View::slidePanel(Vec2 to) {
    panel_->runAction(act::sequence({act::delay(kPanelAfter), act::ease(act::moveTo(kPanelSlide, to), Ease::BackInOut)}));
}

// --- touches ---

void HatDecoration_View::touchBegan(Vec2 p) {
    // The touch that opens the panel is not also a pick on the panel still sliding in under it.
    if (hits(bubble_, p)) {
        openPanel();
        return;
    }
    // Parked to the right, the panel and all on it are out of reach.
    if (panel_->toWorldSpace(p).x > kWindowWidth) return;
    for (int i = 1; i <= kChoices; ++i)
        if (hits(thumbnail(i), p)) pick(i);
    if (hits(done_, p)) done();
}

void HatDecoration_View::openPanel() {
    ZelSound::playEffect(activity::kClick);
    tabMenu_->setPosition(kTabsAt);
    for (int i = 1; i <= kChoices; ++i) thumbnail(i)->setPosition(kThumbsAt[size_t(i - 1)]);
    bubble_->stopAllActions();
    // Far off the canvas the bubble cannot be touched again, so one round raises friend_ only
    // once. After the third friend it is not brought back, and friend_ stays at 3.
    bubble_->setPosition(kAway);
    parkHand(kAway);
    ++friend_;
    slidePanel(kPanelIn);
}

void HatDecoration_View::mainItemMethod(MenuItem* item) {
    ZelSound::playEffect(activity::kClick);
    if (!item) return;
    item->runAction(press(kPressScale, kPressStep));
    mode_ = item->tag() == kColourTab ? Colours : Ribbons;
    const char* pictures = mode_ == Colours ? kColourThumbs : kRibbonThumbs;
    // The same eight sprites serve both tabs and only change pictures, so thumbnail i stands for
    // colour i or ribbon i depending on mode_. Choices already made are kept when the tab changes.
    for (int i = 1; i <= kChoices; ++i) {
        thumbnail(i)->runAction(wiggle(0, kWiggleStep));
        thumbnail(i)->setTexture(numberedName(pictures, i));
    }
}

void HatDecoration_View::pick(int i) {
    // Until a tab is tapped mode_ is NoMode, which counts as colours here, in step with the colour
    // pictures buildPanel gives the thumbnails.
    const ModeLook& look = mode_ == Ribbons ? kRibbonPick : kColourPick;
    if (oneIn(look.cheerOneIn)) ZelSound::playEffect(look.cheer);
    if (mode_ == Ribbons) {
        ZelSound::playEffect(look.sound);
        ribbon_ = i;
        previewRibbon_->setTexture(numberedName(kRibbons, i));
        previewRibbon_->setVisible(true);
    } else {
        thumbnail(i)->runAction(press(kPressScale, kPressStep));
        ZelSound::playEffect(look.sound);
        previewCap_->setColor(kColours[size_t(i - 1)]);
        colour_ = i;
        // Each pick starts the pulse afresh; the bounce, run after it, shows over it while it lasts.
        done_->stopAllActions();
        done_->runAction(act::repeatForever(act::sequence(
            {act::scaleTo(kDonePulseStep, kDonePulseLow), act::scaleTo(kDonePulseStep, kDonePulseHigh)})));
        done_->runAction(press(kDoneBounce, kDoneBounceStep));
    }
    auto* sparkle = ParticleSystem::create(look.sparkle);
    // The same point serves both parents because the open panel lies at (0, 0). A sparkle on the
    // panel travels with it when it slides away; one on the screen stays put.
    sparkle->setPosition(kSparkleAt);
    (look.sparkleOnPanel ? static_cast<Node*>(panel_) : this)->addChild(sparkle, kSparkleZ);
    for (Sprite* cap : {previewCap_, previewRibbonCap_}) {
        cap->runAction(turns({kWobble[0], kWobble[1], kWobble[2], kWobble[3], kWobble[4]}, kWobbleStep, false));
    }
}

void HatDecoration_View::done() {
    ZelSound::playEffect(activity::kClick);
    const int n = friend_;
    Characters* rig = table_.guest(n);
    // There is no rig for friend 0, the value before the bubble was first touched.
    if (!rig) return;
    if (colour_ >= 1) PartyTable::putOnCap(*rig, kColours[size_t(colour_ - 1)]);
    if (ribbon_ >= 1) PartyTable::putOnRibbon(*rig, ribbon_);
    // Read back from the rig, not from kColours, so that with no colour chosen the globals still
    // hold what the rig wears. No entry of kColours has a channel at 255, so a chosen colour
    // passes the tinted test in PartyTable::showMadeCap.
    const Color3 worn = rig->tintedCap()->color();
    gameState().party.var_cap_color[n] = colour_;
    gameState().party.var_cap_flower[n] = ribbon_;
    gameState().party.R[n] = worn.r;
    gameState().party.G[n] = worn.g;
    gameState().party.B[n] = worn.b;

    if (n < kFriends) {
        // Entry n - 1 describes the friend after n. After friend 2, entry 1 puts the mirrored
        // bubble at (669, 555) and the hand at (669 + 216 - 150, 555 - 34) = (735, 521).
        const NextFriend& next = kNextFriends[size_t(n - 1)];
        PartyTable::openBubbleLater(bubble_, next.bubble);
        bubble_->setFlipX(next.mirrored);
        popUpHand(next.hand, party::kHandGrowAfter);
    } else {
        scheduleOnce("particaleMethod", [this](float) { particaleMethod(); }, kCelebrateAfter);
    }
    slidePanel(kPanelParkedRight);
}

void HatDecoration_View::particaleMethod() { celebrate(kCelebration); }
