#pragma once
// One party friend drawn from separate part pictures and kept alive: breathing, blinking, short random
// expressions, eyes that follow the finger and a small head parallax while the finger moves.
#include "frame/ScreenFactory.h"
#include "rig/CharactersData.h"

#include <engine/layer.h>
#include <engine/sprite.h>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Characters;

// What RandomExpression may pick.
enum class Expression {
    RightEye,   // RightEyeExpression
    LeftEye,    // LeftEyeExpression
    Smile,      // the lips swap to frame 15, nothing else moves
    Blinking,   // BlinkingEyeExpression
    Sad,        // SadExpression
    Custom,     // CharacterOptions::customExpression (a screen's own face)
};

// How a screen's own variant of a friend differs from the plain rig. The defaults are the plain rig.
struct CharacterOptions {
    float eyeFollowFactor = rig::kDefaultEyeFollow;
    std::string bodyPicture;             // empty: "char%d_body.png"
    std::string dressPicture;            // empty: "dress_0%d.png" with var_selected_dress
    bool caps = true;                    // the hidden caps and ribbon that hat decoration fills in
    float expressionIntervalAfterTouch = 0;   // 0: 7 + (random mod 3) seconds after every touch end
    std::vector<Expression> expressions{Expression::RightEye, Expression::LeftEye, Expression::Smile,
                                        Expression::Blinking, Expression::Sad};   // random mod size picks
    std::function<void(Characters&)> customExpression;
    int leftGlanceEyebrow = 5;           // eyebrow image in LeftEyeExpression
    int rightGlanceEyebrow = 6;          // eyebrow image in RightEyeExpression
    std::optional<rig::CharacterLayout> layout;   // empty: the friend's own table
};

class Characters : public eng::Layer {
public:
    enum class Part {
        Body, Dress, BackHair, EarL, EarR, Face, Lips, WhiteL, WhiteR, EyeballL, EyeballR,
        EyelidL, EyelidR, Nose, EyebrowL, EyebrowR, Hair, TintedCap, RibbonCap, Ribbon, Count
    };
    static constexpr int kPartCount = int(Part::Count);

    static Characters* create();
    static Characters* create(CharacterOptions options);
    bool init() override;
    const char* className() const override { return "Characters"; }

    // --- building, in this order ---
    void Character_Create(int friendNumber);
    void Character_Position();
    void Character_Breathing();

    // --- expressions ---
    void RandomExpression();
    void NormalExpression();
    void LeftEyeExpression();
    void RightEyeExpression();
    void BlinkingEyeExpression();
    void SadExpression();
    // Repeats RandomExpression every `interval` seconds (the screen's timer; a touch end replaces it).
    void scheduleRandomExpression(float interval);

    // --- the finger: p in the screen layer's coordinates ---
    void fun_eyeRotateStart(eng::Vec2 p);
    void fun_eyeRotateStop();
    void fun_faceRotateStart(eng::Vec2 p);
    void fun_faceRotateStop();

    // Moves the whole rig by `offset` and scales it about rig::kRigPivot.
    void placeAt(eng::Vec2 offset, float scale);

    // --- parts, for screens that dress, move or show them ---
    int friendNumber() const { return friend_; }
    const CharacterOptions& options() const { return options_; }
    float eyeFollowFactor() const { return options_.eyeFollowFactor; }
    eng::Sprite* part(Part p) const { return parts_[size_t(p)]; }
    eng::Vec2 restPosition(Part p) const { return rest_[size_t(p)]; }
    void setRestPosition(Part p, eng::Vec2 at) { rest_[size_t(p)] = at; }
    // Moves a part and its rest position together (a screen's own layout tweak).
    void movePart(Part p, eng::Vec2 delta);
    eng::Sprite* body() const { return part(Part::Body); }
    eng::Sprite* dress() const { return part(Part::Dress); }
    eng::Sprite* lips() const { return part(Part::Lips); }
    eng::Sprite* face() const { return part(Part::Face); }
    eng::Sprite* tintedCap() const { return part(Part::TintedCap); }   // null without caps
    eng::Sprite* ribbonCap() const { return part(Part::RibbonCap); }
    eng::Sprite* ribbon() const { return part(Part::Ribbon); }
    eng::Node* bodyLayer() const { return bodyLayer_; }
    eng::Node* headLayer() const { return headLayer_; }
    eng::Node* featuresLayer() const { return featuresLayer_; }
    // A sub-layer's rest position as its node position (the pivot is the window's bottom centre).
    eng::Vec2 layerRest(const eng::Node* layer) const;
    // The picture "char<n>_<what>" for this friend, e.g. framePicture("lips_%d.png", 15).
    std::string framePicture(const char* pattern, int frame) const;

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    explicit Characters(CharacterOptions options) : options_(std::move(options)) {}
    eng::Sprite* addPart(Part p, eng::Node* layer, const std::string& picture);
    void startIdleBlink();
    void showFrame(Part p, const char* pattern, int frame);
    void glance(bool right);
    void stopSubLayers();
    // Building blocks the expressions share, each for both sides of the face.
    eng::Sprite* stopped(Part p);                        // the part, its actions stopped
    void resetWhites(eng::Vec2 offset);                  // back to full size, placed at rest + offset
    void playEyelids(std::span<const int> frames, float frameTime);   // from rest, once
    void resetMouth(int lipsFrame);                      // unflipped, full size, at rest
    void resetEyeballs(eng::Vec2 offset);                // full size, placed at rest + offset
    void showEyebrows(int frame);

    CharacterOptions options_;
    int friend_ = 0;
    eng::Node* bodyLayer_ = nullptr;       // children of the rig
    eng::Node* headLayer_ = nullptr;
    eng::Node* featuresLayer_ = nullptr;
    std::array<eng::Vec2, 3> layerRest_{};
    std::array<eng::Sprite*, kPartCount> parts_{};   // children of the sub-layers
    std::array<eng::Vec2, kPartCount> rest_{};
};
