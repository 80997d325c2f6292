#pragma once
// Dress-up: friend 1 stands on the left and the child picks one of nine dresses from the panel on the
// right; the choice stays in var_selected_dress for the screens that draw her later.
#include "activities/ActivityFrame.h"
#include "activities/DressupTables.h"

#include <array>

class Dressup_View : public ActivityFrame {
public:
    static eng::Scene* scene();
    static Dressup_View* create();

    void createThumb();                     // the dress panel
    void HappyExpression(Characters& rig);  // one of friend 1's random faces here

    // --- state and parts, for tests ---
    int changeCount() const { return changes_; }
    eng::Node* panel() const { return panel_; }
    eng::Sprite* thumb(int k) const { return thumbs_[size_t(k - 1)]; }   // 1..9

protected:
    void buildContent() override;
    void buildStages() override;
    void touchBegan(eng::Vec2 p) override;
    void customExpression(Characters& rig) override { HappyExpression(rig); }

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    Dressup_View() : ActivityFrame(activity::kDressup) {}

    void choose(int k);

    int changes_ = 0;   // dress changes on this visit

    // All owned by the layer's tree.
    eng::Layer* panel_ = nullptr;
    std::array<eng::Sprite*, dressup::kDresses> thumbs_{};
};
