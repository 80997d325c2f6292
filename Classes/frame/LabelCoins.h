#pragma once
// The coin counter that hub and activity screens show; the bank tells it of every change.
#include <engine/label.h>
#include <engine/layer.h>

class LabelCoins : public eng::Layer {
public:
    static eng::Scene* scene();
    static LabelCoins* create();
    bool init() override;
    const char* className() const override { return "LabelCoins"; }

    ~LabelCoins() override;
    // Shows the bank's balance.
    void showCoins(int balance);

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
    int listening_ = 0;   // the bank's id for this counter
};
