#pragma once
// The desktop's "quit the game?" question, asked where a phone would leave the app: the back key on the
// first screens. It covers the running scene and takes every touch; "play on" is a big button, and
// quitting needs the quit button held for kHoldToQuitSeconds, which a child tapping about never does.
// The back key again (or a tap outside the panel) plays on.
#include <engine/layer.h>

#include <functional>
#include <string>

namespace host {

constexpr float kHoldToQuitSeconds = 1.5f;

// Design-unit centres of its two buttons, for scripts and tests: hold the quit button
// ("down 640 330", "wait 1.6", "up 640 330") to end the game.
constexpr float kQuitButtonX = 640, kQuitButtonY = 330;
constexpr float kPlayOnButtonX = 384, kPlayOnButtonY = 330;

class QuitConfirm : public eng::Layer {
public:
    // A question over the running scene; `quit` runs when the quit button has been held long enough.
    static QuitConfirm* create(std::function<void()> quit, const std::string& language);
    const char* className() const override { return "QuitConfirm"; }
    bool init() override;

    bool onTouchBegan(const eng::Touch& t) override;
    void onTouchMoved(const eng::Touch& t) override;
    void onTouchEnded(const eng::Touch& t) override;
    void update(float dt) override;
    float held() const { return held_; }   // seconds the quit button has been held so far

private:
    bool onQuitButton(eng::Vec2 p) const;
    bool onPlayOnButton(eng::Vec2 p) const;
    void showHold();
    std::function<void()> quit_;
    std::string language_;
    eng::Node* fill_ = nullptr;   // child: grows across the quit button while it is held
    bool holding_ = false, pressedPlayOn_ = false, done_ = false;
    float held_ = 0;
};

// The question's texts in the game's languages (English for any other): title, play on, hold to quit.
struct QuitTexts {
    const char* title;
    const char* playOn;
    const char* hold;
};
QuitTexts quitTexts(const std::string& language);

}  // namespace host
