#include "support/arcade_players.h"

#include "minigames/AimingKit.h"
#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/ShootTheJelly_Playarea.h"

#include <engine/director.h>

#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <vector>

using eng::Vec2;

namespace mgtest {

void DirectorFinger::down(Vec2 p) {
    auto& d = eng::Director::get();
    d.touchesBegan({{0, d.designToWindow(p)}});
}

void DirectorFinger::move(Vec2 p) {
    auto& d = eng::Director::get();
    d.touchesMoved({{0, d.designToWindow(p)}});
}

void DirectorFinger::up(Vec2 p) {
    auto& d = eng::Director::get();
    d.touchesEnded({{0, d.designToWindow(p)}});
}

namespace {

constexpr float kRadian = float(M_PI) / 180;
// Above this a piece has been parked after a hit (or flown far out of play).
constexpr float kParkedAbove = 5000;

// Turns a point of a layer about the layer's pivot, as the layer's rotation does on the canvas.
Vec2 turned(Vec2 p, Vec2 pivot, float degrees) {
    const float r = degrees * kRadian, c = std::cos(r), s = std::sin(r);
    const Vec2 d = p - pivot;
    return pivot + Vec2{d.x * c + d.y * s, -d.x * s + d.y * c};
}

Vec2 along(Vec2 from, float degreesFromUp, float length) {
    const float r = degreesFromUp * kRadian;
    return from + Vec2{std::sin(r), std::cos(r)} * length;
}

// The finger's moves one frame apart, and whether play is on at all.
class QueuedPlayer : public RoundPlayer {
public:
    explicit QueuedPlayer(MiniGameFrame* g) : game_(g) {}
    void beforeFrame(Finger& f) final {
        ++frame_;
        if (!queue_.empty()) {
            auto [kind, p] = queue_.front();
            queue_.pop_front();
            if (kind == 'd') f.down(p);
            else if (kind == 'm') f.move(p);
            else f.up(p);
        } else if (game_->isTouchEnabled() && !game_->isGameOver() && !game_->pauseLayer()->isVisible()) {
            decide();
        }
        afterLook();
    }

protected:
    virtual void decide() = 0;
    virtual void afterLook() {}
    void push(char kind, Vec2 p) { queue_.emplace_back(kind, p); }
    void tap(Vec2 p) {
        push('d', p);
        push('u', p);
    }
    bool onPauseIcon(Vec2 p) const { return game_->pauseIcon()->boundingBox().contains(p); }
    long frame_ = 0;

private:
    MiniGameFrame* game_;
    std::deque<std::pair<char, Vec2>> queue_;
};

// Remembers where pieces were a frame ago, for their speed. Pieces are known by their tags, which the
// games never hand out twice: a piece that left the scene may free its address for a new one.
class Tracker {
public:
    std::optional<Vec2> velocity(const eng::Node* n) const {
        auto it = last_.find(n->tag());
        if (it == last_.end()) return std::nullopt;
        return n->position() - it->second;
    }
    void remember(const std::vector<eng::Sprite*>& nodes) {
        for (const eng::Sprite* n : nodes) last_[n->tag()] = n->position();
    }

private:
    std::map<int, Vec2> last_;
};

// --- the slide: the shortest run of swipes that passes over the star ---

class SlidePlayer : public QueuedPlayer {
public:
    SlidePlayer(Boo_Slide* g, int enough) : QueuedPlayer(g), g_(g), enough_(enough) {}

protected:
    void decide() override {
        if (g_->score() >= enough_ || g_->isSliding() || !g_->isStarTestOn() || !g_->star()->isVisible()) return;
        std::optional<slide::Dir> d = firstMove();
        if (!d) return;   // out of reach from here: the star moves on by itself
        static const Vec2 step[4] = {{0, 60}, {0, -60}, {-60, 0}, {60, 0}};
        const Vec2 from{512, 330};
        push('d', from);
        push('m', from + step[int(*d)]);
        push('u', from + step[int(*d)]);
    }

private:
    bool passesStar(Vec2 a, Vec2 b) const {
        const Vec2 s = g_->star()->position();
        auto between = [](float v, float p, float q) { return v >= std::min(p, q) - 1 && v <= std::max(p, q) + 1; };
        if (std::fabs(a.x - b.x) < 1) return std::fabs(s.x - a.x) < 20 && between(s.y, a.y, b.y);
        return std::fabs(s.y - a.y) < 20 && between(s.x, a.x, b.x);
    }

    std::optional<slide::Dir> firstMove() const {
        using slide::Dir;
        struct Node { Vec2 at; Dir first; };
        auto key = [](Vec2 p) { return std::make_pair(int(std::lround(p.x)), int(std::lround(p.y))); };
        std::map<std::pair<int, int>, bool> seen;
        std::vector<Node> level{{g_->character()->position(), Dir::Up}};
        seen[key(level[0].at)] = true;
        for (int depth = 0; depth < 8 && !level.empty(); ++depth) {
            std::vector<Node> next;
            for (const Node& n : level)
                for (Dir d : {Dir::Up, Dir::Down, Dir::Left, Dir::Right}) {
                    Vec2 to;
                    if (!g_->slideTarget(n.at, d, to)) continue;
                    const Dir first = depth == 0 ? d : n.first;
                    if (passesStar(n.at, to)) return first;
                    if (seen[key(to)]) continue;
                    seen[key(to)] = true;
                    next.push_back({to, first});
                }
            level = std::move(next);
        }
        return std::nullopt;
    }

    Boo_Slide* g_;
    int enough_;
};

// --- the aiming games: try every turn of the rig and keep the one whose shot meets the target ---

struct Aim {
    float degrees = 0;   // the rig's angle from straight up
    int frames = 0;      // until the shot meets the target
    float miss = 1e9f;   // how far apart they pass, in half hit boxes
};

// A shot leaves `from(deg)` for `to(deg)` over `flight` frames; the target moves on at `v` a frame.
template <class From, class To>
Aim bestAim(float lo, float hi, From from, To to, int flight, Vec2 target, Vec2 v, Vec2 halfBox,
            float lowestY, float highestY) {
    Aim best;
    auto tryTurn = [&](float deg) {
        const Vec2 a = from(deg), b = to(deg);
        for (int f = 1; f <= flight; ++f) {
            const Vec2 t = target + v * float(f);
            if (t.y < lowestY || t.y > highestY) continue;
            const Vec2 s = a + (b - a) * (float(f) / float(flight));
            const float miss = std::max(std::fabs(s.x - t.x) / halfBox.x, std::fabs(s.y - t.y) / halfBox.y);
            if (miss < best.miss) best = {deg, f, miss};
        }
    };
    for (float deg = lo; deg <= hi; deg += 1) tryTurn(deg);
    const float coarse = best.degrees;
    for (float deg = coarse - 1; deg <= coarse + 1; deg += 0.1f) tryTurn(deg);
    return best;
}

// Picks a target among pieces in play, shoots at it, and leaves it alone while that shot flies.
class AimingPlayer : public QueuedPlayer {
protected:
    AimingPlayer(MiniGameFrame* g, const std::vector<eng::Sprite*>& targets) : QueuedPlayer(g), targets_(targets) {}

    struct Pick {
        const eng::Sprite* target = nullptr;
        Aim aim;
    };
    // Of the targets that `aimFor` can reach closer than `closeEnough`, the one `before` puts first.
    template <class AimFor, class Before>
    Pick choose(AimFor aimFor, float closeEnough, Before before) {
        Pick pick;
        for (const eng::Sprite* t : targets_) {
            if (t->y() > kParkedAbove || claimedUntil_[t->tag()] > frame_) continue;
            const auto v = tracker_.velocity(t);
            if (!v) continue;
            const Aim a = aimFor(t, *v);
            if (a.miss > closeEnough) continue;
            if (!pick.target || before(t, pick.target)) pick = {t, a};
        }
        return pick;
    }
    // Taps the first of the touch points that is on the canvas and off the pause icon.
    void shoot(const Pick& p, const std::vector<Vec2>& touches, int slack) {
        for (Vec2 t : touches) {
            if (t.x < 5 || t.x > 1019 || t.y < 5 || t.y > 763 || onPauseIcon(t)) continue;
            tap(t);
            claimedUntil_[p.target->tag()] = frame_ + p.aim.frames + slack;
            return;
        }
    }
    void afterLook() override { tracker_.remember(targets_); }

private:
    const std::vector<eng::Sprite*>& targets_;
    Tracker tracker_;
    std::map<int, long> claimedUntil_;   // by tag
};

class BalloonPlayer : public AimingPlayer {
public:
    BalloonPlayer(Bubblel_Shooter* g, int enough) : AimingPlayer(g, g->hitMarkers()), g_(g), enough_(enough) {}

protected:
    void decide() override {
        if (g_->score() >= enough_ || !g_->isReady()) return;
        const eng::Layer* rig = g_->bowLayer();
        const Vec2 pivot = rig->anchorInPoints();
        const Vec2 launch = aiming::positionIn(g_->launchPoint(), rig), aim = aiming::positionIn(g_->aimPoint(), rig);
        constexpr float kFacing = 65;
        auto from = [&](float deg) { return turned(launch, pivot, deg - kFacing); };
        auto to = [&](float deg) { return turned(aim, pivot, deg - kFacing); };
        const Pick p = choose(
            [&](const eng::Sprite* m, Vec2 v) {
                return m->y() > 730 ? Aim{} : bestAim(5, 160, from, to, 120, m->position(), v, {48, 44}, -200, 740);
            },
            0.25f,
            // The highest first: it is the nearest to getting away.
            [](const eng::Sprite* a, const eng::Sprite* b) { return a->y() > b->y(); });
        if (!p.target) return;
        std::vector<Vec2> touches;
        for (float length = 300; length >= 60; length -= 20) touches.push_back(along(g_->bow()->position(), p.aim.degrees, length));
        shoot(p, touches, 10);
    }

private:
    Bubblel_Shooter* g_;
    int enough_;
};

class JellyPlayer : public AimingPlayer {
public:
    JellyPlayer(ShootTheJelly_Playarea* g, int enough) : AimingPlayer(g, g->jellies()), g_(g), enough_(enough) {}

protected:
    void decide() override {
        if (g_->score() >= enough_) return;
        if (!g_->balls().empty() && g_->balls().back()->y() < 450) return;   // the gun would refuse
        const eng::Layer* rig = g_->characterLayer();
        const Vec2 pivot = rig->anchorInPoints();
        const Vec2 muzzle = aiming::positionIn(g_->muzzle(), rig), aim = aiming::positionIn(g_->aimPoint(), rig);
        auto from = [&](float deg) { return turned(muzzle, pivot, deg); };
        auto to = [&](float deg) { return turned(aim, pivot, deg); };
        const Pick p = choose(
            [&](const eng::Sprite* j, Vec2 v) { return bestAim(-70, 70, from, to, 120, j->position(), v, {58, 50}, 280, 660); },
            0.3f,
            // The lowest first: it is the nearest to landing.
            [](const eng::Sprite* a, const eng::Sprite* b) { return a->y() < b->y(); });
        if (!p.target) return;
        // Touched above the line below which the game ignores touches, along the aim from the head.
        const Vec2 hair = g_->part(jelly::kHair)->position();
        const float c = std::cos(p.aim.degrees * kRadian);
        shoot(p, {along(hair, p.aim.degrees, (420 - hair.y) / c), along(hair, p.aim.degrees, (340 - hair.y) / c)}, 5);
    }

private:
    ShootTheJelly_Playarea* g_;
    int enough_;
};

}  // namespace

std::unique_ptr<RoundPlayer> slidePlayer(Boo_Slide* g, int enough) { return std::make_unique<SlidePlayer>(g, enough); }

std::unique_ptr<RoundPlayer> balloonPlayer(Bubblel_Shooter* g, int enough) {
    return std::make_unique<BalloonPlayer>(g, enough);
}

std::unique_ptr<RoundPlayer> jellyPlayer(ShootTheJelly_Playarea* g, int enough) {
    return std::make_unique<JellyPlayer>(g, enough);
}

}  // namespace mgtest
