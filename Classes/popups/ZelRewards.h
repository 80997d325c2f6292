#pragma once
// The daily care bonus popup; its gifts go into the coin bank (frame/GameState.h).
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/menu.h>
#include <engine/particles.h>

class ZelRewards : public eng::Layer {
public:
    // --- daily care bonus popup ---
    static eng::Scene* scene();
    static ZelRewards* create();
    bool init() override;
    // Spreads the blocker over the whole canvas once the pop-up shows over a (possibly shrunk) screen;
    // a closed popup is left out of sight.
    void onEnter() override;
    const char* className() const override { return "ZelRewards"; }

    // The main screen's daily check: when today's day of month has not opened the bonus yet and
    // "LastDate" >= today (or today is one of the five days from the first launch, for a window that
    // runs past the month's end), marks it used, counts it in "NoofDay", flushes, and adds a new popup to
    // `screen` at kZOrder. Returns that popup, or null when nothing is due.
    static ZelRewards* openIfDue(eng::Node* screen);

    static constexpr int kZOrder = 20000;
    static constexpr int kDays = 5;
    static constexpr int kGift[kDays] = {10, 25, 50, 100, 150};
    static constexpr int kCloseTag = 9999;

    void ActionOnDays(eng::MenuItem* item);   // today's box was opened
    void CloseAction(eng::MenuItem* item);    // the close button: no gift, the day stays used
    void ClosePopup(float dt);
    void HideMore(float dt);
    void DaysEffect();
    void StopDaysEffect();

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;

    // What the popup is made of (screens and tests look at it).
    eng::MenuItemImage* dayItem(int i) const { return (i >= 0 && i < kDays) ? days_[i] : nullptr; }
    eng::MenuItemImage* closeItem() const { return close_; }
    int todayIndex() const { return today_; }
    eng::Node* dayLabel(int i) const { return (i >= 0 && i < kDays) ? dayLabels_[i] : nullptr; }
    eng::BitmapLabel* amountLabel(int i) const { return (i >= 0 && i < kDays) ? amounts_[i] : nullptr; }
    eng::Node* title() const { return title_; }
    eng::Node* footer() const { return footer_; }
    eng::ParticleSystem* coinBurst() const { return burst_; }
    eng::Label* flyingAmount() const { return flying_; }
    eng::Vec2 lastTouch() const { return lastTouch_; }

private:
    void setLanguageTexts();

    eng::Vec2 lastTouch_;
    eng::MenuItemImage* background_ = nullptr;
    eng::Menu* backgroundMenu_ = nullptr;
    eng::Sprite* popup_ = nullptr;
    eng::MenuItemImage* close_ = nullptr;
    eng::Menu* menu_ = nullptr;
    eng::Node* title_ = nullptr;           // a Label (languages 0..9) or a BitmapLabel
    eng::MenuItemImage* days_[kDays] = {};
    eng::Node* dayLabels_[kDays] = {};     // Label or BitmapLabel, as the title
    eng::Sprite* coins_[kDays] = {};
    eng::BitmapLabel* amounts_[kDays] = {};
    eng::Node* footer_ = nullptr;
    eng::ParticleSystem* burst_ = nullptr;
    eng::Label* flying_ = nullptr;
    int today_ = 0;
    bool closed_ = false;                  // by the close button or after the gift: out of sight for good
};
