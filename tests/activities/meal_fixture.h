#pragma once
// Eating and the photo booth opened from level selection as a child opens them, with the moves a child
// makes on them: the start bubble, a piece dragged to a mouth, the camera button. Eating's requests come
// every 240 frames from the tap that starts the meal; the fixture counts the frames it plays so that a
// test can script the draws of the next request just before it comes.
#include "party_fixture.h"

#include "activities/Camera_View.h"
#include "activities/Eating_View.h"

#include <engine/device.h>
#include <engine/files.h>

#include <filesystem>

namespace mgtest {

class MealTest : public PartyTest {
protected:
    static constexpr int kRequestFrames = 240;   // 4.0 s

    // Pictures 7 and 8, their locks paid unless told.
    Eating_View* openEating(bool unlocked = true, const std::function<void()>& atLevels = {}) {
        eating_ = opened<Eating_View>(7, "isPurchase6", unlocked, atLevels);
        return eating_;
    }
    Camera_View* openCamera(bool unlocked = true, const std::function<void()>& atLevels = {}) {
        return opened<Camera_View>(8, "isPurchase7", unlocked, atLevels);
    }

    // --- time and the finger, counted ---
    void play(int n) {
        h().frames(n);
        clock_ += n;
    }
    void playFor(float seconds) { play(std::max(1, int(std::lround(seconds * 60.0f)))); }
    void press(eng::Vec2 p) {
        h().down(p.x, p.y);
        play(1);
    }
    void slide(eng::Vec2 p) {
        h().move(p.x, p.y);
        play(1);
    }
    void release(eng::Vec2 p) {
        h().up(p.x, p.y);
        play(1);
    }
    void touch(eng::Vec2 p) {
        press(p);
        release(p);
    }

    // --- eating ---
    // The start bubble has opened (2.1 s after the entry); its tap starts the meal with the first
    // request drawn from `draws` (friend, food, voice; see request()).
    void startMeal(std::vector<uint32_t> draws) {
        h().step(2.1f);
        eng::random::script(std::move(draws));
        const eng::Vec2 p = centreOf(eating_->startBubble());
        h().down(p.x, p.y);
        startedAt_ = clock_;
        play(1);
        release(p);
    }
    // Draws for one request: friend n asks for food f (numbers 1..), with her voice line or without.
    static std::vector<uint32_t> request(int n, int f, bool voice = false) {
        return {uint32_t(n - 1), uint32_t(f - 1), voice ? 0u : 1u};
    }
    // Plays up to the frame before the next request, scripts its draws, and plays that frame.
    void nextRequest(std::vector<uint32_t> draws) {
        const int into = (clock_ - startedAt_) % kRequestFrames;
        play(kRequestFrames - into - 1);
        eng::random::script(std::move(draws));
        play(1);
    }
    // The first piece of food f that is still on the table.
    const Eating_View::Piece* pieceOf(eating::Food f) const {
        for (const auto& p : eating_->pieces())
            if (p.food == f && !p.eaten) return &p;
        return nullptr;
    }
    // The finger takes the piece from its home and brings it to `to`, in small steps; lifted unless told.
    void carry(const Eating_View::Piece* piece, eng::Vec2 to, bool lift = true, int steps = 8) {
        ASSERT_NE(piece, nullptr);
        const eng::Vec2 from = eating_->toWorldSpace(piece->home);
        press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            slide(from + (to - from) * t);
        }
        if (lift) release(to);
    }
    // Friend n's mouth, where the food goes.
    static eng::Vec2 mouth(int n) { return eating::kMouths[size_t(n - 1)]; }

    // --- the photo booth ---
    std::filesystem::path savedPicture() { return std::filesystem::path(h().dataDir()) / "Image_Save.png"; }

    Eating_View* eating_ = nullptr;
    int clock_ = 0;       // frames played through the helpers above
    int startedAt_ = 0;   // the frame the meal started in
};

}  // namespace mgtest
