#pragma once
// The invitation: three friends in a room, three spoken lines in a speech bubble, then on to the levels.
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/sprite.h>

#include <array>

class Characters;
class LabelCoins;

class Story_View : public eng::Layer {
public:
    static eng::Scene* scene();
    static Story_View* create();
    bool init() override;
    const char* className() const override { return "Story_View"; }

    // The three timed speeches.
    void lipAnimation1(float dt);
    void lipAnimation2(float dt);
    void lipAnimation3(float dt);

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;
    void onBackKey() override;

    // What the screen is made of.
    Characters* friendRig(int n) const { return rigs_[size_t(n - 1)]; }   // n = 1..3
    eng::Sprite* bubble() const { return bubble_; }
    eng::Label* bubbleText() const { return bubbleText_; }
    eng::Sprite* nextButton() const { return next_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* foreground() const { return foreground_; }
    LabelCoins* coins() const { return coins_; }
    eng::Vec2 lastTouch() const { return lastTouch_; }

private:
    void build();
    void say(const char* key);
    void speak(int friendNumber, int cycles);
    void keepTouch(const std::vector<eng::Touch>& touches);

    eng::Vec2 lastTouch_;
    LabelCoins* coins_ = nullptr;          // children of the layer
    eng::Sprite* background_ = nullptr;
    eng::Sprite* foreground_ = nullptr;
    std::array<Characters*, 3> rigs_{};
    eng::Sprite* bubble_ = nullptr;
    eng::Label* bubbleText_ = nullptr;     // child of the bubble
    eng::Sprite* next_ = nullptr;
};
