#pragma once
// The slide: a sliding puzzle on a board of 5 rows by 8 columns. A swipe slides the character to the
// board's edge or to a stop; corner stops take it in from two sides and let it out the same two. Sliding
// over the star scores a point and brings a new star elsewhere.
#include "minigames/Boo_SlideTables.h"
#include "minigames/MiniGameFrame.h"

#include <engine/label.h>

#include <array>
#include <vector>

class Boo_Slide : public MiniGameFrame {
public:
    static eng::Scene* scene(MiniGameEntry entry = MiniGameEntry::Hub);
    static Boo_Slide* create(MiniGameEntry entry = MiniGameEntry::Hub);
    explicit Boo_Slide(MiniGameEntry entry = MiniGameEntry::Hub);
    void buildPlay() override;

    // --- the board's lookups ---
    static eng::Vec2 gridPoint(slide::Cell c);
    int Get_Row_No(float y) const;   // the first row within reach of y, else row 0
    int Get_Col_No(float x) const;   // the first column within reach of x, else column 0
    static std::array<int, slide::kStopsPerLayout> Get_Stop_Type(int layout);   // layout 1..3
    int Generate_Int_Value(int a, int b);   // a + random % (b - a + 1)

    // Where a swipe from a resting point leads: false when it makes no slide (the board's edge, or a
    // corner that may not be left that way). Reads the stops on the board.
    bool slideTarget(eng::Vec2 from, slide::Dir d, eng::Vec2& target) const;
    // The direction of a swipe from its start to its current point; false when it is no slide.
    static bool swipeDirection(eng::Vec2 delta, slide::Dir& d);

    // --- play ---
    void startGame();
    void Generate_Star();
    void Schedule_Star();
    void Reset_Intersect();
    void Reset_Boo_Postion();
    void update(float dt) override;
    void touchesBegan(const std::vector<eng::Touch>& touches) override;
    void touchesMoved(const std::vector<eng::Touch>& touches) override;
    void touchesEnded(const std::vector<eng::Touch>& touches) override;

    // --- state, for tests and players ---
    struct PlacedStop {
        eng::Sprite* sprite;
        slide::Cell at;
        int type;
    };
    int layout() const { return layout_; }
    const std::vector<PlacedStop>& stops() const { return stops_; }
    eng::Sprite* character() const { return character_; }
    eng::Sprite* star() const { return star_; }
    eng::Vec2 restingPoint() const { return resting_; }
    bool isSliding() const;
    bool isSwipeArmed() const { return armed_; }
    bool isStarTestOn() const { return starTestOn_; }
    int starAge() const { return starAge_; }

protected:
    void startOperation() override { startGame(); }

private:
    void slide(slide::Dir d);
    void showPlusOne();

    int layout_ = 1;
    std::vector<PlacedStop> stops_;
    eng::Sprite* character_ = nullptr;
    eng::Sprite* star_ = nullptr;
    eng::Label* plusOne_ = nullptr;
    eng::Vec2 resting_;
    eng::Vec2 touchStart_, touchNow_;
    bool armed_ = false;
    bool starTestOn_ = true;
    int starAge_ = 0;
};
