#pragma once
// Scripted players for the slide, the balloon shooter and shoot the jelly: each looks at the field once a
// frame, as a quick child would, and plays through a finger. Rounds through the desktop program and the
// benchmarks use them; their moves depend only on the game's state, so a round repeats exactly.
#include <engine/math.h>

#include <climits>
#include <memory>

class Boo_Slide;
class Bubblel_Shooter;
class ShootTheJelly_Playarea;

namespace mgtest {

// Where a player's touches go, in design units: the director, or a script being written as it plays.
class Finger {
public:
    virtual ~Finger() = default;
    virtual void down(eng::Vec2 p) = 0;
    virtual void move(eng::Vec2 p) = 0;
    virtual void up(eng::Vec2 p) = 0;
};

// Straight to the running scene, as the desktop program's script runner does it.
class DirectorFinger : public Finger {
public:
    void down(eng::Vec2 p) override;
    void move(eng::Vec2 p) override;
    void up(eng::Vec2 p) override;
};

class RoundPlayer {
public:
    virtual ~RoundPlayer() = default;
    // Called before every frame of the round; touches at most once a frame.
    virtual void beforeFrame(Finger& f) = 0;
};

// Each plays for points until its game's score reaches `enough`, then lets the round run out.
std::unique_ptr<RoundPlayer> slidePlayer(Boo_Slide* game, int enough = INT_MAX);
std::unique_ptr<RoundPlayer> balloonPlayer(Bubblel_Shooter* game, int enough = INT_MAX);
std::unique_ptr<RoundPlayer> jellyPlayer(ShootTheJelly_Playarea* game, int enough = INT_MAX);

}  // namespace mgtest
