#pragma once
// What the two aiming games share, the balloon shooter and shoot the jelly: pieces placed on the portrait
// layout they were first drawn for, the angle a rig turns to face a touch, the endless squash of their
// targets, the burst of a hit, the far point where a hit piece is parked, and pieces leaving the scene
// once nothing can see or meet them again.
#include "frame/Canvas.h"

#include <engine/actions.h>
#include <engine/node.h>
#include <engine/sprite.h>

#include <initializer_list>
#include <vector>

namespace aiming {

// Their pieces stand at portrait points, stretched by width / 768 and height / 1024 onto the canvas.
inline constexpr float kPortraitSx = canvas::kSize.width / 768;
inline constexpr float kPortraitSy = canvas::kSize.height / 1024;
constexpr eng::Vec2 portraitAt(float x, float y) { return {x * kPortraitSx, y * kPortraitSy}; }

inline constexpr float kDegreesPerRadian = 57.29578f;
inline constexpr eng::Vec2 kParked{64564, 564564};
inline constexpr float kSquashTime = 0.15f, kSquashTo = 0.9f;
inline constexpr const char* kHitBurst = "Explosion.plist";
inline constexpr int kHitBurstZ = 4;

// The angle from straight up, clockwise positive, of `to` seen from `from`, in degrees.
float angleFromUp(eng::Vec2 from, eng::Vec2 to);
// Where a node's anchor stands in another node's space.
eng::Vec2 positionIn(const eng::Node* n, const eng::Node* space);
// Squashed to (sx, 0.9 sy) and back over 0.15 s each, forever.
eng::Action* squashForever();
// A shot: a new picture at `from` in `layer`, tagged `tag`, flying straight to `to` over `flight` seconds;
// it joins the layer's list of shots of its kind in play.
eng::Sprite* fire(eng::Node* layer, const char* picture, eng::Vec2 from, eng::Vec2 to, float flight, int tag,
                  std::vector<eng::Sprite*>& shots);
// Hidden, stopped and moved far away, where nothing meets it again.
void park(eng::Node* n);
// Put at that far point by park().
bool isParked(const eng::Node* n);
// A shot whose flight is over, far out where nothing meets it and no part of it shows.
bool hasLanded(const eng::Node* shot);

// Takes piece i out of the scene, and off each of the parallel lists (one index per piece), wherever
// `gone(i)` holds; the rest keep their order.
template <class Gone>
void leaveScene(std::initializer_list<std::vector<eng::Sprite*>*> lists, Gone gone) {
    const size_t n = (*lists.begin())->size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const bool leaves = gone(i);
        for (std::vector<eng::Sprite*>* l : lists) {
            if (leaves) (*l)[i]->removeFromParent(true);
            else (*l)[kept] = (*l)[i];
        }
        if (!leaves) ++kept;
    }
    for (std::vector<eng::Sprite*>* l : lists) l->resize(kept);
}
// A particle burst at a point of `layer` (by default the burst of a hit), removed once it has burnt out.
void burst(eng::Node* layer, eng::Vec2 at, const char* file = kHitBurst, int z = kHitBurstZ);

}  // namespace aiming
