/*
 * Builds the table scene from the party globals and keeps pointers to its sprites, so that the
 * show methods can later swap pictures in place. Those methods only redraw; recording the choice
 * in the globals is left to the caller. The cap and bubble functions are static and hold no state,
 * working on whichever rig or sprite they are handed. build has to come first, as until then the
 * stored pointers are null.
 */
#include "activities/PartyTable.h"

#include "frame/GameState.h"
#include "frame/NumberedName.h"
#include "frame/ZelMultiLanguage.h"
#include "frame/ZelToolkit.h"
#include "rig/Characters.h"

#include <engine/actions.h>
#include <engine/label.h>

using namespace eng;
using namespace party;

namespace {
bool isFriend(int n) { return n >= 1 && n <= 3; }
}  // namespace

Sprite* PartyTable::add(const char* picture, Vec2 at, int z) {
    Sprite* s = ZelImage::imageAdd(screen_, picture, at.x, at.y);
    s->setZOrder(z);
    return s;
}

void PartyTable::build(Node* screen, const TableLook& look, const Insert& insert) {
    // A second call does nothing, even with another look, so the parts are not added twice.
    if (screen_ || !screen) return;
    screen_ = screen;
    auto slot = [&insert](Slot s) {
        // Calling an empty std::function throws, and the hat screen passes no insert at all.
        if (insert) insert(s);
    };

    add(kBackground, kBackgroundAt);
    add(kBackWall, kBackWallAt);
    slot(Slot::BackWall);

    for (size_t i = 0; i < balloons_.size(); ++i) {
        const Balloon& b = kBalloonRows[i];
        Sprite* s = add(numberedName(kBalloons, gameState().party.var_bullon).c_str(), b.at);
        s->setAnchor(kBalloonAnchor);
        // The first swing starts upright, so the first bunch covers 10 degrees in its first 2.5 s;
        // after that it goes 20 degrees each way, 3.5 s to -10 and 2.5 s back to +10.
        s->runAction(act::repeatForever(act::sequence({act::rotateTo(b.there, b.turn), act::rotateTo(b.back, -b.turn)})));
        balloons_[i] = s;
    }

    for (size_t i = 0; i < kChairsAt.size(); ++i) chairs_[i] = add(kChair, kChairsAt[i]);
    chairs_[2] = add(kChair, {kThirdChairX, look.thirdChairY});
    chairs_[2]->setFlipX(true);
    // Seated before the cloth is added, so the table is drawn over the friends. With Guests::Host
    // the guests_ entries stay null, and code looping over guests() will meet those nulls.
    if (look.guests != Guests::Host) seatGuests(look.guests);
    slot(Slot::Chairs);

    cloth_ = add(numberedName(kCloth, gameState().party.var_tablecloth).c_str(), kClothAt);
    slot(Slot::Cloth);

    // Tableware not yet placed is still built, only hidden. The show methods can then reveal it
    // without disturbing the drawing order.
    const bool teaSet = look.everyItem || gameState().party.var_chk_kettle;
    const bool flowers = look.everyItem || gameState().party.var_chk_flower;
    const std::string dish = numberedName(kDishes, gameState().party.var_kettle);
    for (size_t i = 0; i < dishes_.size(); ++i) dishes_[i] = add(dish.c_str(), kDishesAt[i]);
    slot(Slot::Dishes);
    for (size_t i = 0; i < spoons_.size(); ++i) {
        spoons_[i] = add(kSpoon, kSpoons[i].at);
        spoons_[i]->setRotation(kSpoons[i].turn);
    }
    const std::string vase = numberedName(kVases, gameState().party.var_flower);
    for (size_t i = 0; i < vases_.size(); ++i) vases_[i] = add(vase.c_str(), kVasesAt[i]);
    teaSet_ = add(numberedName(kTeaSet, gameState().party.var_kettle).c_str(), kTeaSetAt, look.teaSetZ);

    for (Sprite* s : dishes_) s->setVisible(teaSet);
    for (Sprite* s : spoons_) s->setVisible(teaSet);
    teaSet_->setVisible(teaSet);
    for (Sprite* s : vases_) s->setVisible(flowers);
}

void PartyTable::seatGuests(Guests how) {
    for (int n = 1; n <= 3; ++n) {
        const Guest& g = kGuests[size_t(n - 1)];
        Characters* rig = Characters::create();
        rig->Character_Create(n);
        rig->Character_Position();
        rig->Character_Breathing();
        rig->setRotation(g.turn);
        rig->setPosition(how == Guests::Arriving ? g.from : g.at);
        screen_->addChild(rig);
        // Friend 1 starts on her own seat and gets no move; friend 2 slides from x -1000 to 0 and
        // friend 3 from 1500 to -10.
        if (how == Guests::Arriving && g.from != g.at) rig->runAction(act::moveTo(kArrival, g.at));
        rig->scheduleRandomExpression(g.expressionEvery);
        showMadeCap(*rig);
        guests_[size_t(n - 1)] = rig;
    }
}

// --- the choices ---

void PartyTable::showCloth(int n) {
    if (cloth_) cloth_->setTexture(numberedName(kCloth, n));
}

void PartyTable::showTeaSet(int n) {
    // build sets the spoons and dishes along with the tea set, so this one check covers them too.
    if (!teaSet_) return;
    teaSet_->setTexture(numberedName(kTeaSet, n));
    teaSet_->setVisible(true);
    for (Sprite* s : spoons_) s->setVisible(true);
    const std::string dish = numberedName(kDishes, n);
    for (Sprite* s : dishes_) {
        s->setTexture(dish);
        s->setVisible(true);
    }
}

void PartyTable::showFlowers(int n) {
    const std::string vase = numberedName(kVases, n);
    for (Sprite* s : vases_) {
        if (!s) continue;
        s->setTexture(vase);
        s->setVisible(true);
    }
}

void PartyTable::showBalloons(int n) {
    const std::string bunch = numberedName(kBalloons, n);
    for (Sprite* s : balloons_)
        if (s) s->setTexture(bunch);
}

// --- caps ---

void PartyTable::showMadeCap(Characters& rig) {
    const int n = rig.friendNumber();
    // The range check comes before n is used as an index into the globals.
    if (!isFriend(n) || !rig.tintedCap()) return;
    // One channel at 255 is enough to count as untinted: (36, 44, 185) shows the caps, (255, 44,
    // 185) does not. The ribbon below is judged by its own number alone. Nothing is hidden here,
    // so parts that fail keep the visibility they had.
    const bool tinted = gameState().party.R[n] != kUntinted && gameState().party.G[n] != kUntinted && gameState().party.B[n] != kUntinted;
    if (gameState().party.var_cap_color[n] > 0 && tinted) {
        rig.tintedCap()->setVisible(true);
        rig.ribbonCap()->setVisible(true);
    }
    if (gameState().party.var_cap_flower[n] > 0) rig.ribbon()->setVisible(true);
}

void PartyTable::putOnCap(Characters& rig, Color3 colour) {
    if (!rig.tintedCap()) return;
    rig.tintedCap()->setColor(colour);
    rig.tintedCap()->setVisible(true);
    rig.ribbonCap()->setVisible(true);
}

void PartyTable::putOnRibbon(Characters& rig, int ribbon) {
    // Ribbon 0 means none chosen and leaves the rig as it was.
    if (!rig.ribbon() || ribbon < 1) return;
    rig.ribbon()->setTexture(numberedName("hat_ribbion_%d.png", ribbon));
    rig.ribbon()->setVisible(true);
}

// --- the speech bubble ---

Sprite* PartyTable::addBubble(Node* screen, const char* textKey, float fontSize) {
    Sprite* bubble = ZelImage::imageAdd(screen, kBubble, kBubbleAt.x, kBubbleAt.y);
    // With the anchor in the lower left corner, the bubble grows out of that corner and its
    // position is the corner itself. party::handFor counts on this: a bubble at (630, 559) puts
    // the hand at (780, 525).
    bubble->setAnchor({0, 0});
    Label* text = Label::create("", kBubbleFont, fontSize);
    text->setColor(kBubbleText);
    ZelText::fit(text, ZelMultiLanguageString(textKey), fontSize, ZelText::bubbleTextArea(bubble));
    bubble->addChild(text);
    openBubbleLater(bubble, kBubbleAt);
    return bubble;
}

void PartyTable::openBubbleLater(Sprite* bubble, Vec2 at) {
    // An opening still under way would go on scaling the bubble after it is shut, so it is stopped
    // first. The new one is complete after 1.8 + 0.2 = 2 s, the same delay as kHandGrowAfter.
    bubble->stopAllActions();
    bubble->setScale(0);
    bubble->setPosition(at);
    bubble->runAction(act::sequence(
        {act::delay(kBubbleOpenAfter), act::ease(act::scaleTo(kBubbleOpen, 1.0f), Ease::BackInOut)}));
}
