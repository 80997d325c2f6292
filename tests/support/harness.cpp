/*
 * Boots a headless engine for a test, drives it frame by frame with scripted touches, and answers
 * questions about the scene, the pictures and the sounds that result. Time moves only when a
 * method runs frames, so a bare down, move or up leaves the clock where it is, while tap, drag and
 * back also run the frames they need. Queries go to the engine's current director, store and
 * audio, and node pointers they return should not be kept across a reboot.
 */
#include "support/harness.h"

#include "support/references.h"

#include <engine/device.h>
#include <engine/layer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#ifndef MG_TEST_SHOT_DIR
// A relative fallback, so shots land under the working directory when the build names no folder.
#define MG_TEST_SHOT_DIR "shots"
#endif

namespace mgtest {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// mkdtemp writes the unique name over the X's in place, hence the writable string. Returns an
// empty string if the folder could not be made.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marbleglen-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// A failed boot is reported as a test failure and returns early, before the date, the random
// script and the audio are touched. Clearing the history last leaves out any sound logged during
// boot.
void bootWith(const BootOptions& o) {
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.windowWidth = o.windowWidth;
    cfg.windowHeight = o.windowHeight;
    cfg.packDir = MG_TEST_PACK_DIR;
    cfg.dataDir = o.dataDir;
    cfg.language = o.language;
    cfg.seed = o.seed;
    cfg.audio = true;
    cfg.drawFrames = false;   // steps only walk the scene; screenshots draw it for real
    if (!eng::engine::boot(cfg)) {
        ADD_FAILURE() << "the engine did not boot headless";
        return;
    }
    eng::device::setFixedDate(o.year, o.month, o.day);
    eng::random::script(o.randomScript);
    eng::Audio::get().clearHistory();
}

// Depth first, a parent before its children and siblings in their stored order. The "first"
// lookups below rely on this: they return the earliest match in that walk.
void collect(eng::Node* n, const std::function<bool(eng::Node*)>& pred, std::vector<eng::Node*>& out) {
    if (!n) return;
    if (pred(n)) out.push_back(n);
    for (eng::Node* c : n->children()) collect(c, pred, out);
}
}  // namespace

Harness::Harness(BootOptions o) : options_(std::move(o)) {
    // Only a folder made here is marked as owned and deleted at the end; one named by the caller
    // outlives the harness.
    if (options_.dataDir.empty()) {
        options_.dataDir = makeTempDir();
        ownsDataDir_ = true;
    }
    bootWith(options_);
}

Harness::~Harness() {
    eng::engine::shutdown();
    if (ownsDataDir_ && !options_.dataDir.empty()) {
        // With an error code, a folder that can't be removed doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(options_.dataDir, ec);
    }
}

void Harness::rebootEngine(const BootOptions& o) {
    // Copied before `options_` is overwritten, so a different folder in `o` is ignored and
    // ownership stays with the first one.
    std::string dir = options_.dataDir;
    eng::engine::shutdown();
    options_ = o;
    options_.dataDir = dir;   // a restart of the same installation
    bootWith(options_);
}

// Rounds to the nearest frame but runs at least one: 0.5 s gives 30 frames, and 0.001 s rounds to
// 0 and becomes 1.
void Harness::step(float seconds) { frames(std::max(1, int(std::lround(seconds * 60.0f)))); }

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) eng::engine::frame(kFrame);
}

// Callers give design units; the director takes window positions, so each touch is converted on
// the way in.
void Harness::down(float x, float y, int id) {
    auto& d = eng::Director::get();
    d.touchesBegan({{id, d.designToWindow({x, y})}});
}

void Harness::move(float x, float y, int id) {
    auto& d = eng::Director::get();
    d.touchesMoved({{id, d.designToWindow({x, y})}});
}

void Harness::up(float x, float y, int id) {
    auto& d = eng::Director::get();
    d.touchesEnded({{id, d.designToWindow({x, y})}});
}

// Takes two frames, one with the finger held and one after it lifts, so the scene gets a frame to
// react to each.
void Harness::tap(float x, float y) {
    down(x, y);
    frames(1);
    up(x, y);
    frames(1);
}

// Runs `steps` + 2 frames. From x 0 to 100 in 4 steps, the moves land on 25, 50, 75 and 100, so
// the finger is already at the end point when it lifts. Zero or negative steps still make one
// move.
void Harness::drag(float x0, float y0, float x1, float y1, int steps) {
    steps = std::max(1, steps);
    down(x0, y0);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        frames(1);
    }
    up(x1, y1);
    frames(1);
}

void Harness::back() {
    eng::Director::get().backKey();
    frames(1);
}

eng::Scene* Harness::scene() const { return eng::Director::get().runningScene(); }

// The screen is taken to be the scene's first child; null with no running scene or an empty one.
eng::Node* Harness::screen() const {
    eng::Scene* s = scene();
    return (s && !s->children().empty()) ? s->children().front() : nullptr;
}

std::string Harness::screenName() const {
    eng::Node* n = screen();
    return n ? n->className() : "";
}

// A null root searches the whole running scene; the root itself can match.
std::vector<eng::Node*> Harness::findAll(const std::function<bool(eng::Node*)>& pred, eng::Node* root) const {
    std::vector<eng::Node*> out;
    collect(root ? root : scene(), pred, out);
    return out;
}

eng::Node* Harness::findByTag(int tag, eng::Node* root) const {
    auto all = findAll([tag](eng::Node* n) { return n->tag() == tag; }, root);
    return all.empty() ? nullptr : all.front();
}

std::vector<eng::Sprite*> Harness::findByPicture(const std::string& picture, eng::Node* root) const {
    std::vector<eng::Sprite*> out;
    // The predicate lets through sprites alone, which is what makes the static_cast below valid.
    for (eng::Node* n : findAll([&](eng::Node* n) {
             auto* s = dynamic_cast<eng::Sprite*>(n);
             return s && s->pictureName() == picture;
         }, root))
        out.push_back(static_cast<eng::Sprite*>(n));
    return out;
}

eng::Sprite* Harness::firstByPicture(const std::string& picture, eng::Node* root) const {
    auto all = findByPicture(picture, root);
    return all.empty() ? nullptr : all.front();
}

bool Harness::isOnScreen(const eng::Node* n) const {
    if (!n) return false;
    // A hidden ancestor hides the node, so the whole chain up to the root must be visible.
    for (const eng::Node* p = n; p; p = p->parent())
        if (!p->isVisible()) return false;
    const eng::Size canvas = eng::Director::get().winSize();
    const eng::Size s = n->contentSize();
    // A node without area has no rectangle to overlap the canvas, so its anchor point decides,
    // with the canvas edges counted as inside.
    if (s.width <= 0 || s.height <= 0) {
        eng::Vec2 p = worldPosition(n);
        return p.x >= 0 && p.y >= 0 && p.x <= canvas.width && p.y <= canvas.height;
    }
    eng::Rect r = n->nodeToWorld().applyRect({0, 0, s.width, s.height});
    // Strict overlap: a picture that only touches the canvas edge shows nothing.
    return r.maxX() > 0 && r.minX() < canvas.width && r.maxY() > 0 && r.minY() < canvas.height;
}

eng::Vec2 Harness::worldPosition(const eng::Node* n) const {
    return n ? n->toWorldSpace(n->anchorInPoints()) : eng::Vec2{};
}

eng::Image Harness::screenshot() { return eng::engine::screenshot(); }

std::string Harness::saveShot(const std::string& name) { return savePicture(screenshot(), name); }

std::string Harness::savePicture(const eng::Image& picture, const std::string& name) {
    // The environment variable wins over the built-in folder; set but empty counts as unset.
    const char* env = std::getenv("MG_SHOT_DIR");
    std::filesystem::path dir = (env && *env) ? env : MG_TEST_SHOT_DIR;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = (dir / name).string();
    // The failure doesn't stop the test, and the comparison with the reference still runs.
    if (!picture.savePNG(path, false)) ADD_FAILURE() << "could not save " << path;
    checkReference(picture, name, path);
    return path;
}

eng::Store& Harness::store() const { return eng::Store::get(); }

const std::vector<eng::AudioEvent>& Harness::sounds() const { return eng::Audio::get().history(); }

// In the order played, with repeats kept, since the history was last cleared.
std::vector<std::string> Harness::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& e : sounds())
        if (e.kind == eng::AudioEvent::Kind::PlayEffect) out.push_back(e.file);
    return out;
}

bool Harness::effectPlayed(const std::string& file) const {
    for (const auto& f : effectsPlayed())
        if (f == file) return true;
    return false;
}

void Harness::clearSounds() { eng::Audio::get().clearHistory(); }

}  // namespace mgtest
