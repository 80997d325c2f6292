#pragma once
// The title screen: the party starts here (play), and the mini-games, languages and settings open from it.
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/menu.h>
#include <engine/sprite.h>

#include <array>

class LabelCoins;

class Main_screen : public eng::Layer {
public:
    static eng::Scene* scene();
    static Main_screen* create();
    bool init() override;
    const char* className() const override { return "Main_screen"; }

    // Scheduled and call-back operations.
    void teaParticale(float dt);     // the steam over the teapot spout
    void playEffect(float dt);       // the play button starts bobbing
    void gotoLevel(float dt);        // on to the story
    void titleSound(float dt);       // the title listens to touches again
    void MiniGameCounter(float dt);
    void More_delay(float dt);       // the promotion button comes back after a share
    void TouchEnable(float dt);
    void EnabledPanel(float dt);     // sound and share can be pressed
    void DisabledPanel(float dt);
    void ShowSettingPanel();
    void HideSettingPanel();
    void create_SettingPanel();
    void ActionOnSettingPanel(eng::MenuItem* item);

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;
    void onBackKey() override;

    // What the screen is made of (tests and the desktop report look at it).
    eng::Sprite* background() const { return background_; }
    eng::Sprite* title() const { return title_; }
    eng::Sprite* playButton() const { return play_; }
    eng::Sprite* miniGamesButton() const { return miniGames_; }
    eng::Sprite* languageButton() const { return language_; }
    eng::Sprite* table() const { return table_; }
    eng::Sprite* badge() const { return badge_; }
    eng::Label* badgeLabel() const { return badgeLabel_; }
    eng::Sprite* eyes(int i) const { return eyes_[size_t(i)]; }
    eng::Sprite* star(int i) const { return stars_[size_t(i)]; }
    LabelCoins* coins() const { return coins_; }
    eng::Menu* settingsMenu() const { return panelMenu_; }
    eng::MenuItemImage* gearItem() const { return gear_; }
    eng::MenuItemImage* soundItem() const { return sound_; }
    eng::MenuItemImage* shareItem() const { return share_; }
    bool isPanelOpen() const { return panelOpen_; }
    bool isTitleBusy() const { return titleBusy_; }
    eng::Vec2 lastTouch() const { return lastTouch_; }
    // The newest open pop-ups of each kind (the overlay stack's), or null.
    static eng::Node* lastPicker();
    static eng::Node* lastLanguagePopup();

private:
    void keepTouch(const std::vector<eng::Touch>& touches);
    void runTitleWobble(float step);
    void stopClick();
    void playClick();
    void shareScreen();
    eng::Size screenSize_;
    eng::Vec2 lastTouch_;
    // All owned by the layer's tree.
    LabelCoins* coins_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* play_ = nullptr;
    eng::Sprite* cup1_ = nullptr;
    eng::Sprite* cup2_ = nullptr;
    eng::Node* cupSteam_ = nullptr;
    eng::Node* teaSteam_ = nullptr;
    eng::Sprite* miniGames_ = nullptr;
    eng::Sprite* language_ = nullptr;
    std::array<eng::Sprite*, 3> eyes_{};
    eng::Sprite* table_ = nullptr;
    std::array<eng::Sprite*, 8> stars_{};
    eng::Sprite* badge_ = nullptr;
    eng::Label* badgeLabel_ = nullptr;
    eng::Menu* panelMenu_ = nullptr;
    eng::MenuItemImage* gear_ = nullptr;
    eng::MenuItemImage* sound_ = nullptr;
    eng::MenuItemImage* share_ = nullptr;
    eng::MenuItemImage* empty1_ = nullptr;
    eng::MenuItemImage* empty2_ = nullptr;
    bool panelOpen_ = false;
    int clickId_ = 0;
    bool titleBusy_ = false;
};
