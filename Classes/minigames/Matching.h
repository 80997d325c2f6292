#pragma once
// Matching: a heap of 66 coloured pieces lies in a physics world. A tap finds the piece's group, the
// pieces of its colour joined to it left, right, up and down; a group of 3 or more scores its size and
// its pieces are thrown back over the heap in new colours, so the heap never empties.
#include "minigames/MatchingTables.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/PhysicsWorld.h"

#include <array>
#include <memory>
#include <vector>

class Matching : public MiniGameFrame {
public:
    static constexpr int kRows = matching::kRows, kColumns = matching::kColumns;
    // A piece by its row and column in the table (not its place in the heap); i < 0 is none.
    struct Cell {
        int i = -1, j = -1;
        bool none() const { return i < 0; }
        bool operator==(const Cell&) const = default;
    };

    static eng::Scene* scene(MiniGameEntry entry = MiniGameEntry::Hub);
    static Matching* create(MiniGameEntry entry = MiniGameEntry::Hub);
    explicit Matching(MiniGameEntry entry = MiniGameEntry::Hub);
    void buildPlay() override;

    void Init_Box_Gap();
    void Set_Color(eng::Sprite* piece);
    Cell Get_Left(int i, int j) const { return neighbour(i, j, Left); }
    Cell Get_Right(int i, int j) const { return neighbour(i, j, Right); }
    Cell Get_Up(int i, int j) const { return neighbour(i, j, Up); }
    Cell Get_Down(int i, int j) const { return neighbour(i, j, Down); }
    void check_left(int i, int j) { check(i, j, Left); }
    void check_right(int i, int j) { check(i, j, Right); }
    void check_up(int i, int j) { check(i, j, Up); }
    void check_down(int i, int j) { check(i, j, Down); }
    bool Check_For_Duplicate_Control_Point(int i, int j) const;
    void startGame();
    void update(float dt) override;
    void touchesBegan(const std::vector<eng::Touch>& touches) override;
    void touchesEnded(const std::vector<eng::Touch>& touches) override;

    // The group a tap on (i, j) finds: a fresh search, right, left, up, down, then the piece itself.
    const std::vector<Cell>& findGroup(int i, int j);

    // --- state, for tests and benchmarks ---
    eng::Sprite* piece(int i, int j) const { return sprites_[size_t(i)][size_t(j)]; }
    b2Body* body(int i, int j) const { return bodies_[size_t(i)][size_t(j)]; }
    float horizontalGap() const { return hGap_; }
    float verticalGap() const { return vGap_; }
    const std::vector<Cell>& group() const { return group_; }
    physics::PhysicsWorld& physics() { return *physics_; }

protected:
    void startOperation() override { startGame(); }

private:
    enum Direction { Left, Right, Up, Down, kDirections };
    Cell neighbour(int i, int j, Direction d) const;
    void check(int i, int j, Direction d);
    void resetSearch();
    void tapAt(eng::Vec2 p);
    void scoreGroup(eng::Vec2 p, eng::Color3 colour);

    std::unique_ptr<physics::PhysicsWorld> physics_;
    std::array<std::array<b2Body*, kColumns>, kRows> bodies_{};
    std::array<std::array<eng::Sprite*, kColumns>, kRows> sprites_{};
    float hGap_ = 0, vGap_ = 0;
    std::vector<Cell> group_;
    using Visited = std::array<std::array<bool, kColumns>, kRows>;
    std::array<Visited, kDirections> visited_{};
};
