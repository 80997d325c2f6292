#pragma once
// The hub between the story and the party activities: a sideways strip of the eight activity pictures,
// a back button to the main screen, the language pop-up and the mini-game picker with its badge.
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/menu.h>
#include <engine/sprite.h>

#include <vector>

class LabelCoins;
class PagedScrollLayer;
namespace locks {
struct Lock;
}

class LevelSelection : public eng::Layer {
public:
    static eng::Scene* scene();
    static LevelSelection* create();
    bool init() override;
    const char* className() const override { return "LevelSelection"; }

    void Level_Method(eng::MenuItem* item);   // an activity picture was tapped
    void gotoNextLevel(float dt);             // opens the chosen activity, or gives the screen back
    void keypad_delay(float dt);              // the back key works from now on
    void MiniGameCounter(float dt);

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;
    void onBackKey() override;

    // What the screen is made of (tests and the desktop report look at it).
    eng::Sprite* background() const { return background_; }
    eng::Sprite* backButton() const { return back_; }
    eng::Sprite* languageButton() const { return language_; }
    eng::Sprite* miniGamesButton() const { return miniGames_; }
    eng::Sprite* badge() const { return badge_; }
    eng::Label* badgeLabel() const { return badgeLabel_; }
    PagedScrollLayer* strip() const { return strip_; }
    const std::vector<eng::MenuItem*>& items() const { return items_; }
    // The padlock and price on activity k's picture (1..8) while it is locked; null once it is open.
    eng::Sprite* lockBadge(int k) const { return (k >= 1 && k <= int(lockBadges_.size())) ? lockBadges_[size_t(k - 1)] : nullptr; }
    LabelCoins* coins() const { return coins_; }
    int chosenActivity() const { return chosen_; }
    eng::Vec2 lastTouch() const { return lastTouch_; }
    // The newest open pop-ups of each kind (the overlay stack's), or null.
    static eng::Node* lastPicker();
    static eng::Node* lastLanguagePopup();

private:
    void keepTouch(const std::vector<eng::Touch>& touches);
    void answerAgain();
    eng::Sprite* addLockBadge(eng::MenuItem* item, const locks::Lock& lock);
    eng::Size screenSize_;
    eng::Vec2 lastTouch_;
    // All owned by the layer's tree.
    LabelCoins* coins_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* back_ = nullptr;
    eng::Sprite* language_ = nullptr;
    eng::Sprite* miniGames_ = nullptr;
    std::vector<eng::MenuItem*> items_;
    std::vector<eng::Sprite*> lockBadges_;
    PagedScrollLayer* strip_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    eng::Label* badgeLabel_ = nullptr;
    int chosen_ = 0;
    bool backKeyReady_ = false;   // keypad_delay has run
};
