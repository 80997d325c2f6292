#pragma once
// Hat decoration: the three friends arrive at the decorated table and the child makes a party cap for
// each in turn, a colour and a ribbon out of eight, on a hat panel that slides over the table. Each cap
// is put on its friend and kept in the cap globals, which the screens after it show again.
#include "activities/ActivityFrame.h"
#include "activities/HatTables.h"
#include "activities/PartyTable.h"

#include <engine/label.h>

#include <array>

class HatDecoration_View : public ActivityFrame {
public:
    static eng::Scene* scene();
    static HatDecoration_View* create();

    void mainItemMethod(eng::MenuItem* item);   // the tabs, 701 colours and 702 ribbons
    void particaleMethod();                     // the closing celebration

    // --- state and parts, for tests ---
    int mode() const { return mode_; }
    int colour() const { return colour_; }       // 0: none yet, else 1..8
    int ribbon() const { return ribbon_; }
    int friendNumber() const { return friend_; }   // 0 before the first, then 1..3
    const PartyTable& table() const { return table_; }
    eng::Sprite* bubble() const { return bubble_; }
    eng::Layer* hatPanel() const { return panel_; }
    eng::Sprite* previewCap() const { return previewCap_; }          // the tinted one
    eng::Sprite* previewRibbonCap() const { return previewRibbonCap_; }
    eng::Sprite* previewRibbon() const { return previewRibbon_; }
    eng::MenuItemImage* tab(int mode) const { return tabs_[size_t(mode - 1)]; }   // Colours or Ribbons
    eng::Sprite* thumbnail(int i) const { return thumbs_[size_t(i - 1)]; }      // 1..8
    eng::Sprite* doneButton() const { return done_; }

protected:
    void buildContent() override;
    void buildStages() override;
    void touchBegan(eng::Vec2 p) override;

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    HatDecoration_View() : ActivityFrame(activity::kHat) {}

    void buildPanel();
    void openPanel();
    void pick(int i);
    void done();
    void slidePanel(eng::Vec2 to);

    PartyTable table_;
    int mode_ = hat::NoMode;
    int colour_ = 0;
    int ribbon_ = 0;
    int friend_ = 0;

    // All owned by the layer's tree.
    eng::Sprite* bubble_ = nullptr;
    eng::Layer* panel_ = nullptr;
    eng::Sprite* previewCap_ = nullptr;
    eng::Sprite* previewRibbonCap_ = nullptr;
    eng::Sprite* previewRibbon_ = nullptr;
    eng::Menu* tabMenu_ = nullptr;
    std::array<eng::MenuItemImage*, 2> tabs_{};
    std::array<eng::Sprite*, hat::kChoices> thumbs_{};
    eng::Sprite* done_ = nullptr;
};
