#pragma once
// Table decoration: the host stands behind the party table and the child chooses its tablecloth, tea
// set, flower vases and balloons, six of each, from menus that slide down under the top bar. Every
// choice shows at once with a sparkle and is kept in the party globals for the screens after it.
#include "activities/ActivityFrame.h"
#include "activities/PartyTable.h"
#include "activities/TableDecorateTables.h"

#include <engine/object.h>
#include <engine/particles.h>

#include <array>

class TableDecorate_View : public ActivityFrame {
public:
    static eng::Scene* scene();
    static TableDecorate_View* create();

    void mainItemMethod(eng::MenuItem* item);   // a category, tags 501..504
    void tableMethod(eng::MenuItem* item);      // an item, tag 1..6
    void teaMethod(eng::MenuItem* item);
    void flowerMethod(eng::MenuItem* item);
    void bullonMethod(eng::MenuItem* item);

    // --- state and parts, for tests and the screens after it ---
    int categoryFlag() const { return categoryFlag_; }   // 1: the categories show, 0: an item menu does
    const PartyTable& table() const { return table_; }
    eng::Sprite* topBar() const { return topBar_; }
    eng::Sprite* backTab() const { return backTab_; }
    eng::Menu* categoryMenu() const { return categories_; }
    eng::MenuItemImage* categoryItem(int kind) const { return categoryItems_[size_t(kind - 1)]; }   // 1..4
    eng::Menu* itemMenu(int kind) const { return itemMenus_[size_t(kind - 1)]; }
    eng::MenuItemImage* item(int kind, int n) const { return items_[size_t(kind - 1)][size_t(n - 1)]; }   // n 1..6
    // The last sparkle of a kind while it still runs (flowers: of vase 1..4).
    eng::ParticleSystem* lastSparkle(int kind, int vase = 1) const;

protected:
    void buildContent() override;
    void touchBegan(eng::Vec2 p) override;

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    TableDecorate_View() : ActivityFrame(activity::kTable) {}

    void addMenus();
    // What every choice does first: the thumbnail wiggles, the choice's sound and maybe its cheer.
    void answer(int kind, eng::MenuItem* item);
    eng::ParticleSystem* sparkle(const char* file, eng::Vec2 at, float duration = -1);
    void closeItemMenus();

    PartyTable table_;
    int categoryFlag_ = 1;

    // All owned by the layer's tree.
    eng::Sprite* topBar_ = nullptr;
    eng::Sprite* backTab_ = nullptr;
    eng::Menu* categories_ = nullptr;
    std::array<eng::MenuItemImage*, tabledeco::kKinds> categoryItems_{};
    std::array<eng::Menu*, tabledeco::kKinds> itemMenus_{};
    std::array<std::array<eng::MenuItemImage*, tabledeco::kItems>, tabledeco::kKinds> items_{};
    // Sparkles free themselves once finished: the last of each kind is only remembered.
    eng::Weak<eng::ParticleSystem> clothSparkle_, teaSparkle_, balloonSparkle_;
    std::array<eng::Weak<eng::ParticleSystem>, 4> vaseSparkles_;
};
