#pragma once
// The first screen: the splash picture and a play button that starts the music and opens the main screen.
#include <engine/layer.h>
#include <engine/sprite.h>

class SplashActivity : public eng::Layer {
public:
    static eng::Scene* scene();
    static SplashActivity* create();
    bool init() override;
    const char* className() const override { return "SplashActivity"; }

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;
    void onBackKey() override;

    eng::Sprite* splashSprite() const { return splash_; }
    eng::Sprite* playSprite() const { return play_; }

private:
    void keepTouch(const std::vector<eng::Touch>& touches);
    eng::Vec2 touchPoint_;
    eng::Sprite* splash_ = nullptr;   // children of the layer
    eng::Sprite* play_ = nullptr;
};
