/*
 * Leads the child through two phases that share one item panel: decorating a card, then filling
 * and decorating a gift bag. A chosen category decides what the item buttons place, and the phase
 * decides whether it goes on the card or the bag. The done button sends the card and brings in a
 * message; tapping that switches to the gift phase, where the done button finishes the bag and
 * starts the celebration. Which categories are open is not stored separately but read from the
 * opacity of their thumbnails.
 */
#include "activities/Card_View.h"

#include "frame/ByNumber.h"
#include "frame/GameState.h"
#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelMultiLanguage.h"
#include "frame/ZelToolkit.h"
#include "frame/HubHelpers.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/label.h>
#include <engine/particles.h>

using namespace eng;
using namespace card;

namespace {
constexpr int kDoneMoveTag = 7;   // the done button's comings and goings, apart from its pulse

const CategoryLook& look(int c) { return byNumber(kLooks, c); }

void stopEffects() { Audio::get().stopAllEffects(); }

void bounce(Node* n) {
    n->runAction(act::sequence({act::scaleTo(kBounceStep, kBounceScale), act::scaleTo(kBounceStep, 1.0f)}));
}

// The delay stays outside the easing, so the easing shapes only the movement itself.
TimedAction* easedMove(float time, Vec2 to, float after = 0) {
    TimedAction* move = act::ease(act::moveTo(time, to), Ease::BackInOut);
    return after > 0 ? act::sequence({act::delay(after), move}) : move;
}

Sprite* hidden(Node* parent, const char* picture, Vec2 at, int z = 0) {
    Sprite* s = ZelImage::imageAdd(parent, picture, at.x, at.y);
    s->setZOrder(z);
    s->setVisible(false);
    return s;
}

// Marks the word label on a sticker so that the next call can find and remove it instead of
// stacking words.
constexpr int kWordTag = 4242;

// Sticker n (1..16) of the word stickers: its blank picture with the word written over it in the
// child's language, in the sticker's own colour and font, fitted inside its pale middle.
void showLettering(Sprite* sticker, const char* pattern, int n) {
    sticker->setTexture(numberedName(pattern, n));
    sticker->removeChildByTag(kWordTag);
    // Numbers from 1 become indexes from 0, and adding 16 before the remainder keeps n = 0 from
    // going negative. Sticker 11 gives index 10, "Friends", and style 10 % 8 = 2, the same style
    // as sticker 3.
    const int i = (n - 1 + kLetterings) % kLetterings;
    const LetteringStyle& style = kLetteringStyles[size_t(i % int(kLetteringStyles.size()))];
    const Size s = sticker->contentSize();
    bool latin = false;
    for (int id : kLatinLanguages) latin = latin || id == gameState().LanguageID;
    Label* word = Label::create("", latin ? style.font : kLetteringPlainFont, s.height * kLetteringSizeOfHeight);
    word->setColor(style.colour);
    word->setOutline(kLetteringRimWidth, kLetteringRim);
    // The size is read after the new picture is set. A sticker of 200 by 100, for example, leaves
    // a box of 156 by 68 and a first font size of 50.
    const Rect box{kLetteringInset.x, kLetteringInset.y, s.width - 2 * kLetteringInset.x, s.height - 2 * kLetteringInset.y};
    ZelText::fit(word, ZelMultiLanguageString(kLetteringWords[size_t(i)]), s.height * kLetteringSizeOfHeight, box);
    sticker->addChild(word, 1, kWordTag);
}

// A panel button with its thumbnail centred on it (the thumbnail turns and grows with the button).
Sprite* addButton(Node* panel, Vec2 at, const char* thumbPicture, Sprite*& thumb) {
    Sprite* b = ZelImage::imageAdd(panel, kButton, at.x, at.y);
    const Size s = b->contentSize();
    thumb = ZelImage::imageAdd(b, thumbPicture, s.width / 2, s.height / 2);
    return b;
}
}  // namespace

Scene* Card_View::scene() { return sceneOf<Card_View>(); }

Card_View* Card_View::create() { return createScreen<Card_View>(); }

void Card_View::buildContent() {
    background_ = ZelImage::imageAdd(this, kBackground, 512, 384);
    addFaceRig();
    ZelImage::imageAdd(this, kDesk, kDeskAt.x, kDeskAt.y);
    buildPanel();
    buildCard();

    done_ = ZelImage::imageAdd(this, kDone, kDoneWaiting.x, kDoneWaiting.y);
    done_->setZOrder(kDoneZ);
    // This pulse never ends and only scales, so moves of the button must not stop all its actions.
    done_->runAction(act::repeatForever(
        act::sequence({act::scaleTo(kDonePulseStep, kDonePulseLow), act::scaleTo(kDonePulseStep, kDonePulseHigh)})));

    // The tap area is the only way into the gift phase, and it waits off the screen until the card
    // has been sent.
    tapArea_ = MenuItemImage::create(kTapArea, kTapArea, [this](MenuItem*) { makeGift(); });
    tapArea_->setPosition(kTapAreaWaiting);
    Menu* tapMenu = Menu::create({tapArea_});
    tapMenu->setPosition(activity::kCentre);
    addChild(tapMenu, kGiftZ);
    message_ = ZelImage::imageAdd(this, kGiftMessage, kMessageWaiting.x, kMessageWaiting.y);
    message_->setZOrder(kGiftZ);

    buildGift();
}

void Card_View::buildPanel() {
    panel_ = addSidePanel(kPanel, kPanelAt, kPanelStart, kPanelDelay, kPanelSlide);
    for (int c = 1; c <= kCategories; ++c) {
        categoryButtons_[size_t(c - 1)] =
            addButton(panel_, {kCategoryX, look(c).buttonY}, look(c).categoryThumb, categoryThumbs_[size_t(c - 1)]);
        // Opacity doubles as the lock: only stickers start open, and placing one on the card opens
        // the rest.
        categoryThumbs_[size_t(c - 1)]->setOpacity(c == Stickers ? kAvailable : kUnavailable);
    }
    for (int k = 1; k <= kItems; ++k)
        itemButtons_[size_t(k - 1)] = addButton(panel_, kItemAt[size_t(k - 1)],
                                                numberedName(look(Stickers).itemThumbs, k).c_str(),
                                                itemThumbs_[size_t(k - 1)]);
    for (Sprite* b : categoryButtons_) b->runAction(wiggle(kWiggleDelay, kWiggleStep));
    for (Sprite* b : itemButtons_) b->runAction(wiggle(kWiggleDelay, kWiggleStep));
}

void Card_View::buildCard() {
    cardLayer_ = Layer::create();
    addChild(cardLayer_);
    // Back first and front last, with the decorations between them, lets the two halves close
    // around the decorations. Sharing one layer lets everything leave in a single move.
    cardBack_ = ZelImage::imageAdd(cardLayer_, kCardBack, kCardHidden.x, kCardHidden.y);
    blankCard_ = ZelImage::imageAdd(cardLayer_, kBlankCard, kBlankCardAt.x, kBlankCardAt.y);
    sticker_ = hidden(cardLayer_, "stickers_01.png", kStickerAt);
    ribbon_ = hidden(cardLayer_, "ribbon_01.png", kRibbonAt);
    ribbon_->setRotation(kRibbonTurn);
    toy_ = hidden(cardLayer_, "toy_01.png", kToyAt);
    lettering_ = hidden(cardLayer_, "Aa_01.png", kLetteringAt);
    // The word is written while still hidden, because placing the first sticker makes this
    // lettering visible without choosing one.
    showLettering(lettering_, look(Letterings).onCard, 1);
    cardFront_ = ZelImage::imageAdd(cardLayer_, kCardFront, kCardHidden.x, kCardHidden.y);
}

void Card_View::buildGift() {
    giftLayer_ = Layer::create();
    giftLayer_->setPosition(kGiftHidden);
    addChild(giftLayer_);
    // The middle chocolate at depth 0 sits behind its neighbours at 2, and all three lie behind
    // the bag at 5.
    for (int i = 0; i < kChocolates; ++i)
        chocolateSprites_[size_t(i)] = hidden(giftLayer_, kFirstChocolate, kChocolateAt[size_t(i)].at,
                                              kChocolateAt[size_t(i)].z);
    bagSticker_ = hidden(giftLayer_, "small_stickers_01.png", kBagStickerAt, kBagZ);
    bagLettering_ = hidden(giftLayer_, "Aa_10.png", kBagLetteringAt, kBagZ);
    showLettering(bagLettering_, look(Letterings).onBag, 10);
    bag_ = ZelImage::imageAdd(giftLayer_, kBagOpen, kBagAt.x, kBagAt.y);
    bag_->setZOrder(kBagZ);
    bagRibbon_ = hidden(giftLayer_, "ribbon_01.png", kBagRibbonAt, kBagZ);
}

void Card_View::finishBuild() {
    hub::shrinkTowardsRight(this, background_, kLayerAnchor, kLayerShrinkX, kBackgroundWidenX);
}

// --- touches ---

bool Card_View::hits(const Sprite* button, Vec2 p) const {
    // The second test silences the buttons while the panel is off to the side: with the panel at
    // 650, only touches up to x = 374 pass, left of the item centres at 605 and 770.
    return button->boundingBox().contains(p) && p.x + panel_->x() <= 1024;
}

bool Card_View::thumbsAvailable(std::initializer_list<int> categories) const {
    // Needs exactly 255 on the thumbnail; the opacity of the button beneath it plays no part. An
    // empty list counts as available.
    for (int c : categories)
        if (categoryThumb(c)->opacity() != kAvailable) return false;
    return true;
}

void Card_View::touchBegan(Vec2 p) {
    for (int c = 1; c <= kCategories; ++c)
        if (hits(categoryButton(c), p)) {
            // A category button uses up the touch, while a placed item lets it go on to the
            // decorations and the done button.
            chooseCategory(c);
            return;
        }
    for (int k = 1; k <= kItems; ++k)
        if (hits(itemButton(k), p)) {
            // False means the bag has just closed and the done button has jumped into place, so
            // this touch must not go on to press it.
            if (!placeItem(k)) return;
            break;
        }
    // The decorations answer wherever they stand, shown or not.
    if (toy_->boundingBox().contains(p))
        toyDrag_ = true;
    else if (ribbon_->boundingBox().contains(p))
        ribbonDrag_ = true;
    // Tested separately from the decorations, so a touch on both starts a drag and presses the
    // button.
    if (done_->boundingBox().contains(p)) pressDone();
}

void Card_View::chooseCategory(int c) {
    // Stickers skip the check; a locked category ignores the touch without sound or bounce.
    if (c != Stickers && !thumbsAvailable({c})) return;
    stopEffects();
    ZelSound::playEffect(activity::kClick);
    category_ = c;
    bounce(categoryButton(c));
    // Only toys have separate gift thumbnails: item 5 shows "Toy_thumb_5.png" for the card and
    // "chocolat_05.png" for the bag. The other categories have null there and keep their usual
    // pattern.
    const char* pattern = (phase_ == 1 && look(c).giftThumbs) ? look(c).giftThumbs : look(c).itemThumbs;
    for (int k = 1; k <= kItems; ++k) {
        itemButton(k)->runAction(wiggle(0, kWiggleStep));
        itemThumb(k)->setTexture(numberedName(pattern, k));
    }
}

// Returns false only when a toy press finds the bag full. A locked category places nothing but
// still returns true, skipping the sparkle.
bool Card_View::placeItem(int k) {
    bounce(itemButton(k));
    const bool card = phase_ == 0;
    const CategoryLook& l = look(category_);
    auto show = [&](Sprite* s, const char* pattern, int n) {
        s->setVisible(true);
        s->setTexture(numberedName(pattern, n));
    };
    if (category_ == Stickers) {
        if (card) {
            for (int c : {Ribbons, Toys, Letterings}) categoryThumb(c)->setOpacity(kAvailable);
            moveDone(kDoneShown, 0);
            stopEffects();
            ZelSound::playEffect(l.sound);
            lettering_->setVisible(true);
            show(sticker_, l.onCard, k);
        } else {
            ZelSound::playEffect(l.giftSound);
            show(bagSticker_, l.onBag, k);
        }
    } else if (thumbsAvailable({Stickers, Ribbons, Toys})) {
        // The first three presses fill the slots and the fourth closes the bag. This check also
        // keeps the slot index below within 0 to 2.
        if (category_ == Toys && !card && chocolates_ >= kChocolates) {
            closeBag();
            return false;
        }
        stopEffects();
        ZelSound::playEffect(card ? l.sound : l.giftSound);
        switch (category_) {
            case Ribbons: show(card ? ribbon_ : bagRibbon_, card ? l.onCard : l.onBag, k); break;
            case Toys:
                // The count is used as the index before it grows, so the first chocolate goes to
                // slot 0.
                if (card) show(toy_, l.onCard, k);
                else show(chocolateSprites_[size_t(chocolates_++)], l.onBag, k);
                break;
            case Letterings:
                if (card) {
                    showLettering(lettering_, l.onCard, k);
                } else {
                    bagLettering_->setVisible(true);
                    // Bag letterings are numbered from 9: item 3 becomes 11, picture "Aa_11.png".
                    showLettering(bagLettering_, l.onBag, k + l.bagNumberFrom);
                }
                break;
            default: break;
        }
    } else {
        return true;
    }
    auto* sparkle = ParticleSystem::create(kSparkle);
    sparkle->setPosition(kSparkleAt);
    addChild(sparkle, kSparkleZ);
    return true;
}

void Card_View::closeBag() {
    // Raising the count from 3 to 4 makes the voice play once, while later toy presses still come
    // here because the caller tests for 3 or more.
    if (chocolates_ == kChocolates) {
        chocolates_ = kChocolates + 1;
        ZelSound::playEffect(kBagClosedVoice);
    }
    moveDone(kDoneShown, 0);
    bag_->setTexture(kBagClosed);
    for (int c : {Stickers, Ribbons, Letterings}) categoryButton(c)->setOpacity(kAvailable);
}

void Card_View::moveDone(Vec2 to, float time) {
    // A slide still under way would pull the button away from its new place, so it is stopped by
    // tag, which leaves the pulse running. A time of zero or less means a jump.
    done_->stopActionByTag(kDoneMoveTag);
    if (time <= 0) {
        done_->setPosition(to);
        return;
    }
    done_->runAction(easedMove(time, to))->setTag(kDoneMoveTag);
}

void Card_View::pressDone() {
    stopEffects();
    ZelSound::playEffect(activity::kClick);
    if (phase_ == 0)
        sendCard();
    else
        finishBag();
}

void Card_View::sendCard() {
    moveDone(kDoneGone, kDoneLeave);
    ZelSound::playEffect(kCardSent);
    // The halves close in 0.5 s, the card layer leaves between 0.8 and 1.0 s, and the tap area and
    // message come in from 1.0 to 1.5 s. The phase stays 0 until the tap area is pressed.
    for (Sprite* s : {cardBack_, cardFront_}) s->runAction(act::moveTo(kCardClose, kCardClosed));
    cardLayer_->runAction(act::sequence({act::delay(kCardLeaveAfter), act::moveTo(kCardLeave, kCardGone)}));
    tapArea_->runAction(easedMove(kGiftShow, kTapAreaShown, kGiftShowAfter));
    message_->runAction(easedMove(kGiftShow, kMessageShown, kGiftShowAfter));
}

void Card_View::finishBag() {
    ZelSound::playEffect(kBagDone);
    // Bag and panel leave between 0.5 and 1.0 s, so the celebration at 1.0 s starts on a cleared
    // scene.
    giftLayer_->runAction(easedMove(kBagLeave, kGiftGone, kBagLeaveAfter));
    panel_->runAction(easedMove(kBagLeave, kPanelGone, kBagLeaveAfter));
    scheduleOnce("particaleMethod", [this](float) { particaleMethod(); }, kCelebrateAfter);
    moveDone(kDoneGone, kDoneLeave);
}

void Card_View::makeGift() {
    // Dimmed, yet still open: availability is read from the thumbnails.
    for (int c : {Stickers, Ribbons, Letterings}) categoryButton(c)->setOpacity(kDimmed);
    stopEffects();
    ZelSound::playEffect(kGiftStarts);
    // Phase and category change together, so the next item press places a chocolate even if no
    // category is touched. The item thumbnails are set to match below.
    category_ = Toys;
    phase_ = 1;
    tapArea_->runAction(easedMove(kGiftHide, kTapAreaGone));
    message_->runAction(easedMove(kGiftHide, kMessageGone));
    giftLayer_->runAction(easedMove(kGiftIn, kGiftShown, kGiftInAfter));
    categoryThumb(Toys)->setTexture(kFirstChocolate);
    for (int k = 1; k <= kItems; ++k) itemThumb(k)->setTexture(numberedName(look(Toys).giftThumbs, k));
    // Jumping cancels any slide left from sending the card; the button then waits off the screen
    // until the bag closes.
    moveDone(kDoneWaiting, 0);
}

void Card_View::particaleMethod() { celebrate(); }

void Card_View::touchMoved(Vec2 p) {
    // The toy wins over the ribbon, and a touch that began on neither moves nothing. No grab
    // offset is kept, so the picture's position goes straight to the finger.
    Sprite* dragged = toyDrag_ ? toy_ : ribbonDrag_ ? ribbon_ : nullptr;
    if (!dragged) return;
    dragged->setPosition(p);
    showButtons(false);
}

// Both flags are cleared whichever was set, so the next touch starts without a drag.
void Card_View::touchEnded(Vec2) { toyDrag_ = ribbonDrag_ = false; }
