#pragma once
// The coin counter that hub and activity screens show; it reloads the bank every frame.
#include <engine/label.h>
#include <engine/layer.h>

class LabelCoins : public eng::Layer {
public:
    static eng::Scene* scene();
    static LabelCoins* create();
    bool init() override;
    const char* className() const override { return "LabelCoins"; }

    // Reloads "TotalCoinsInGame" into totalGameCoin and shows it.
    void UpdateCoins(float dt);

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;

    // Screens move the background; the label rides on it.
    eng::Sprite* background() const { return background_; }
    eng::Label* label() const { return label_; }
    eng::Vec2 lastTouch() const { return lastTouch_; }

    static constexpr int kBackgroundZ = 100000;

private:
    eng::Vec2 lastTouch_;
    eng::Sprite* background_ = nullptr;
    eng::Label* label_ = nullptr;
};
