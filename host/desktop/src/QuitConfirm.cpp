/*
 * Builds a modal question whose outcome is either its removal from the scene or a call to the quit
 * callback. The layout in init and the hit tests share the same centre and size constants, so the
 * drawn buttons and the touchable areas stay aligned. Touch handlers only record where a press
 * began and reset the hold time; update adds up that time each frame and fires the callback. Both
 * paths go through showHold, which keeps the bar in step with the time held.
 */
#include "host/QuitConfirm.h"

#include <engine/label.h>

#include <algorithm>
#include <array>
#include <string>

namespace host {

namespace {

constexpr float kButtonW = 240, kButtonH = 120;
// The panel spans x 192 to 832 and y 214 to 554, so its centre is (512, 384). Both buttons must
// stay within it, since a touch outside counts as playing on.
constexpr float kPanelX = 192, kPanelY = 214, kPanelW = 640, kPanelH = 340;
constexpr int kBeforeEverything = -100000;   // asks for each touch before every menu of the game

struct LanguageTexts {
    const char* code;
    QuitTexts texts;
};

// English must stay first, as it is the fallback. The array size must match the entries: a spare
// one would have a null code, which quitTexts cannot compare.
constexpr std::array<LanguageTexts, 11> kTexts{{
    {"en", {"Quit the game?", "Play on", "Hold to quit"}},
    {"fr", {"Quitter le jeu ?", "Continuer", "Maintenir pour quitter"}},
    {"de", {"Spiel beenden?", "Weiterspielen", "Gedrückt halten zum Beenden"}},
    {"es", {"¿Salir del juego?", "Seguir", "Mantén pulsado para salir"}},
    {"nl", {"Spel afsluiten?", "Verder spelen", "Ingedrukt houden om te stoppen"}},
    {"ru", {"Выйти из игры?", "Играть", "Удерживайте, чтобы выйти"}},
    {"ar", {"الخروج من اللعبة؟", "متابعة", "اضغط مطولاً للخروج"}},
    {"hi", {"खेल बंद करें?", "खेलते रहें", "बंद करने के लिए दबाए रखें"}},
    {"zh", {"退出游戏？", "继续玩", "按住退出"}},
    {"ja", {"ゲームをやめますか？", "つづける", "長押しで終了"}},
    {"ko", {"게임을 끝낼까요?", "계속하기", "길게 눌러 끝내기"}},
}};

bool inside(eng::Vec2 p, float cx, float cy, float w, float h) {
    return p.x >= cx - w / 2 && p.x <= cx + w / 2 && p.y >= cy - h / 2 && p.y <= cy + h / 2;
}

// Layers are placed by a corner, so the centre is shifted by half the size: (384, 330) becomes
// (264, 270).
eng::Node* button(eng::Node* parent, float cx, float cy, eng::Color4 colour) {
    auto* b = eng::ColorLayer::create(colour, kButtonW, kButtonH);
    b->setPosition(cx - kButtonW / 2, cy - kButtonH / 2);
    parent->addChild(b);
    return b;
}

// Text that fits `width`: wrapped at its spaces when it has some, a long single word made smaller.
void caption(eng::Node* parent, const char* text, float size, float cx, float cy, float width, eng::Color3 colour) {
    auto* l = eng::Label::create(text, "Arial Rounded MT Bold", size);
    if (l->contentSize().width > width && std::string(text).find(' ') != std::string::npos) l->setDimensions({width, 0});
    // Measured again after wrapping. A single word 275 wide in a width of 220 is scaled to 0.8.
    if (l->contentSize().width > width) l->setScale(width / l->contentSize().width);
    l->setPosition(cx, cy);
    l->setColor(colour);
    // Above the hold bar at order 1, which would otherwise cover the quit caption as it grows.
    parent->addChild(l, 2);
}

}  // namespace

QuitTexts quitTexts(const std::string& language) {
    for (const LanguageTexts& t : kTexts)
        if (language == t.code) return t.texts;
    return kTexts[0].texts;
}

QuitConfirm* QuitConfirm::create(std::function<void()> quit, const std::string& language) {
    auto* q = new QuitConfirm();
    q->quit_ = std::move(quit);
    // Must be set before init, which picks the captions by language.
    q->language_ = language;
    if (!q->init()) {
        delete q;
        return nullptr;
    }
    q->autorelease();
    return q;
}

bool QuitConfirm::init() {
    if (!Layer::init()) return false;
    const QuitTexts texts = quitTexts(language_);
    addChild(eng::ColorLayer::create({0, 0, 0, 160}));
    auto* panel = eng::ColorLayer::create({255, 246, 232, 255}, kPanelW, kPanelH);
    panel->setPosition(kPanelX, kPanelY);
    addChild(panel);
    caption(this, texts.title, 44, 512, 480, kPanelW - 40, {90, 40, 70});
    button(this, kPlayOnButtonX, kPlayOnButtonY, {80, 170, 90, 255});
    caption(this, texts.playOn, 34, kPlayOnButtonX, kPlayOnButtonY, kButtonW - 20, {255, 255, 255});
    button(this, kQuitButtonX, kQuitButtonY, {205, 120, 120, 255});
    fill_ = eng::ColorLayer::create({170, 50, 60, 255}, 0, kButtonH);
    fill_->setPosition(kQuitButtonX - kButtonW / 2, kQuitButtonY - kButtonH / 2);
    addChild(fill_, 1);
    caption(this, texts.hold, 24, kQuitButtonX, kQuitButtonY, kButtonW - 20, {255, 255, 255});
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kBeforeEverything);
    setSwallowTouches(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

bool QuitConfirm::onQuitButton(eng::Vec2 p) const { return inside(p, kQuitButtonX, kQuitButtonY, kButtonW, kButtonH); }

bool QuitConfirm::onPlayOnButton(eng::Vec2 p) const {
    return inside(p, kPlayOnButtonX, kPlayOnButtonY, kButtonW, kButtonH) ||
           !inside(p, kPanelX + kPanelW / 2, kPanelY + kPanelH / 2, kPanelW, kPanelH);
}

// Every touch is taken, so nothing under the question moves while it shows.
bool QuitConfirm::onTouchBegan(const eng::Touch& t) {
    // The two flags are never both true, because the quit button lies inside the panel and apart
    // from the other button.
    holding_ = onQuitButton(t.location);
    pressedPlayOn_ = onPlayOnButton(t.location);
    held_ = 0;
    showHold();
    return true;
}

void QuitConfirm::onTouchMoved(const eng::Touch& t) {
    // Sliding back on does not resume the hold; a new touch is needed.
    if (holding_ && !onQuitButton(t.location)) {
        holding_ = false;   // the finger slid off: start over
        held_ = 0;
        showHold();
    }
}

void QuitConfirm::onTouchEnded(const eng::Touch& t) {
    holding_ = false;
    held_ = 0;
    showHold();
    // The press must both begin and end in a play-on area. Removal comes last, as it may release
    // this layer.
    if (pressedPlayOn_ && onPlayOnButton(t.location)) removeFromParent();
}

void QuitConfirm::update(float dt) {
    // Once done_ is set, a finger still down cannot run the callback again.
    if (!holding_ || done_) return;
    held_ += dt;
    showHold();
    if (held_ >= kHoldToQuitSeconds) {
        done_ = true;
        if (quit_) quit_();
    }
}

void QuitConfirm::showHold() {
    // Capped at the button's width: 0.75 of 1.5 seconds gives 120 of 240 units.
    fill_->setContentSize({kButtonW * std::min(1.0f, held_ / kHoldToQuitSeconds), kButtonH});
}

}  // namespace host
