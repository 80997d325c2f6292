#pragma once
// The language pop-up that the main screen and level selection add over themselves: eleven language
// buttons, a close button, and a full-screen background item that keeps touches from the screen below.
#include <engine/layer.h>
#include <engine/menu.h>

#include <array>

class LanguageSelection : public eng::Layer {
public:
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;
    static constexpr int kLanguages = 11;   // tags 0..10 are the language ids

    static eng::Scene* scene();
    static LanguageSelection* create();
    bool init() override;
    // Spreads the blocker over the whole canvas once the pop-up shows over a (possibly shrunk) screen;
    // a closed pop-up is left out of view.
    void onEnter() override;
    const char* className() const override { return "LanguageSelection"; }

    // The one call-back of every item; dispatches on the item's tag.
    void Button_TouchMethod(eng::MenuItem* item);

    eng::MenuItemImage* languageItem(int id) const { return languages_[size_t(id)]; }
    eng::MenuItemImage* closeItem() const { return close_; }
    eng::MenuItemImage* backgroundItem() const { return background_; }

private:
    void moveOutOfView();
    eng::Size screenSize_;
    bool closed_ = false;   // moved out of view for good
    // All owned by the layer's tree.
    eng::MenuItemImage* background_ = nullptr;
    eng::Menu* backgroundMenu_ = nullptr;
    eng::MenuItemImage* close_ = nullptr;
    eng::Menu* closeMenu_ = nullptr;
    std::array<eng::MenuItemImage*, kLanguages> languages_{};
    std::array<eng::Menu*, kLanguages> languageMenus_{};
};
