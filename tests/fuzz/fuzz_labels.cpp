// Any bytes as translated text through both kinds of label, in the pack's fonts: a TrueType label
// (shaped, wrapped in a box or not, with a rim or not) and a bitmap-font label (wrapped or not), both
// drawn in a frame. Never a crash, a leak or a texture past the picture limits. The first byte picks
// the fonts, the box and the size; the rest is the text. The pack comes from MARBLEGLEN_PACK_DIR.
#include <engine/director.h>
#include <engine/engine.h>
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/log.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
const char* const kFonts[] = {"Arial", "Arial Rounded MT Bold", "Verdana", "Babycakes", "Cars", "Cookies",
                              "Brady Bunch Remastered", "Carter One"};
const char* const kBitmapFonts[] = {"font.fnt", "font2.fnt", "font3.fnt", "MyFont.fnt"};

eng::Layer* layer = nullptr;
}  // namespace

// The engine lives to the process's end: each input's leaks are checked (by libFuzzer), not what the
// engine holds at exit.
extern "C" const char* __lsan_default_options() { return "leak_check_at_exit=0"; }

// The engine boots once, before the fuzzing: what it keeps for its life is not a leak of any input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    layer = [] {
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.audio = false;
        cfg.preload = false;
        cfg.drawFrames = true;
        cfg.windowWidth = 256;   // the canvas drawn small: the labels' own work is what is fuzzed
        cfg.windowHeight = 192;
        const char* pack = std::getenv("MARBLEGLEN_PACK_DIR");
        cfg.packDir = pack ? pack : "build-test/pack";
        eng::setLogQuiet(true);
        if (!eng::engine::boot(cfg)) std::abort();
        auto* scene = eng::Scene::create();
        auto* l = eng::Layer::create();
        scene->addChild(l);
        eng::Director::get().runScene(scene);
        return l;
    }();
    // Every font opened once first, with text of every script it falls back for: what the fonts keep
    // open for the engine's life is not a leak of an input.
    for (const char* font : kFonts) layer->addChild(eng::Label::create("Aa \xd9\x85\xd8\xb1 \xe0\xa4\xa8 \xe7\x8e\xa9", font, 30));
    for (const char* font : kBitmapFonts) layer->addChild(eng::BitmapLabel::create("Aa 0123", font));
    eng::engine::frame(1.0f / 60.0f);
    layer->removeAllChildren();
    eng::engine::frame(1.0f / 60.0f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    const uint8_t pick = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const float box = (pick & 0x40) ? 300.0f : 0.0f;
    auto* ttf = eng::Label::create(text, kFonts[pick % 8], float(12 + (pick >> 3) % 8 * 9), {box, 0},
                                   eng::TextAlign(pick % 3));
    if (pick & 0x80) ttf->setOutline(2);
    auto* bitmap = eng::BitmapLabel::create(text, kBitmapFonts[(pick >> 3) % 4], box, eng::TextAlign((pick >> 1) % 3));
    ttf->setPosition(512, 400);
    bitmap->setPosition(512, 200);
    layer->addChild(ttf);
    layer->addChild(bitmap);
    eng::engine::frame(1.0f / 60.0f);
    if (ttf->contentSize().width > 16384 || ttf->contentSize().height > 16384) std::abort();
    layer->removeAllChildren();
    eng::engine::frame(1.0f / 60.0f);
    return 0;
}
