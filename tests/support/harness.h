#pragma once
// Boots the engine headless with every outside influence injected, and plays like a child: tap, drag,
// wait, back key; then lets a test look at the screen, the store and the sounds.
#include <engine/audio.h>
#include <engine/director.h>
#include <engine/engine.h>
#include <engine/image.h>
#include <engine/sprite.h>
#include <engine/store.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mgtest {

struct BootOptions {
    std::string dataDir;                 // "" = a fresh temporary folder, removed afterwards
    std::string language = "en";         // the device language
    int year = 2026, month = 4, day = 30; // the local date (month 1..12)
    uint64_t seed = 1;
    std::vector<uint32_t> randomScript;  // drawn before the seeded generator
    int windowWidth = 1024, windowHeight = 768;
};

class Harness {
public:
    explicit Harness(BootOptions o = {});
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- time: whole frames of 1/60 s ---
    void step(float seconds);            // rounds to the nearest whole number of frames (at least 1)
    void frames(int n = 1);

    // --- input, in design units (origin bottom left) ---
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    void tap(float x, float y);          // down, a frame, up, a frame
    void drag(float x0, float y0, float x1, float y1, int steps = 8);   // down, moves, up
    void back();                          // the back key, then a frame

    // --- looking ---
    eng::Scene* scene() const;
    eng::Node* screen() const;           // the running scene's first child (the screen layer)
    std::string screenName() const;      // its class name
    template <class T> T* screenAs() const { return dynamic_cast<T*>(screen()); }
    eng::Node* findByTag(int tag, eng::Node* root = nullptr) const;
    std::vector<eng::Sprite*> findByPicture(const std::string& picture, eng::Node* root = nullptr) const;
    eng::Sprite* firstByPicture(const std::string& picture, eng::Node* root = nullptr) const;
    std::vector<eng::Node*> findAll(const std::function<bool(eng::Node*)>& pred, eng::Node* root = nullptr) const;
    // Visible along its whole parent chain and overlapping the canvas.
    bool isOnScreen(const eng::Node* n) const;
    eng::Vec2 worldPosition(const eng::Node* n) const;   // the node's anchor point in world space

    // --- output ---
    eng::Image screenshot();             // draws the current frame and reads it back
    // Saves into $MG_SHOT_DIR (default: <build>/shots) and compares it with its reference picture
    // (support/references.h); returns the full path.
    std::string saveShot(const std::string& name);
    // The same for a picture the game made (a saved photo, a page of shots).
    std::string savePicture(const eng::Image& picture, const std::string& name);

    // --- services ---
    eng::Store& store() const;
    const std::vector<eng::AudioEvent>& sounds() const;
    std::vector<std::string> effectsPlayed() const;   // file names of PlayEffect events, in order
    bool effectPlayed(const std::string& file) const;
    void clearSounds();
    const std::string& dataDir() const { return options_.dataDir; }
    const BootOptions& options() const { return options_; }

protected:
    // Shuts the engine down and boots it again on the same data folder (a process restart).
    void rebootEngine(const BootOptions& o);
    BootOptions options_;
    bool ownsDataDir_ = false;
};

}  // namespace mgtest
