#pragma once
// Shared set-up for the media tests: a booted engine, a scratch resource folder searched before the
// pack, a running scene to put nodes in, and helpers that render a node alone into a picture.
#include "support/harness.h"

#include <engine/director.h>
#include <engine/files.h>
#include <engine/image.h>
#include <engine/layer.h>
#include <engine/log.h>
#include <engine/render_target.h>
#include <engine/texture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace mediatest {

namespace fs = std::filesystem;

// The harness with the engine restart (a new renderer) within reach of the tests.
class MediaHarness : public mgtest::Harness {
public:
    void reboot() { rebootEngine(options_); }
};

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::clearLog();
        h = std::make_unique<MediaHarness>();
        char tmpl[] = "/tmp/mg-media-XXXXXX";
        dir = mkdtemp(tmpl);
        eng::Files::get().addOverrideDir(dir.string());
        runNewScene();
    }
    // A fresh, empty running scene (after a restart, the resource folder is searched again too).
    void runNewScene() {
        auto& files = eng::Files::get();
        files.clearOverrideDirs();
        files.addOverrideDir(dir.string());
        scene = eng::Scene::create();
        auto& d = eng::Director::get();
        if (d.runningScene()) d.replaceScene(scene);
        else d.runScene(scene);
        h->frames(1);
    }
    void TearDown() override {
        h.reset();
        eng::Files::get().clearOverrideDirs();
        fs::remove_all(dir);
    }

    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    int logMentions(const std::string& word) const {
        const auto& lines = eng::logLines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(word) != std::string::npos; }));
    }

    // Draws `n` alone, centred in a transparent picture 4 units larger than its content.
    eng::Image renderAlone(eng::Node* n) {
        eng::Size s = n->contentSize();
        int w = std::max(1, int(std::ceil(s.width)) + 4), hh = std::max(1, int(std::ceil(s.height)) + 4);
        eng::Strong<eng::RenderTarget> rt(eng::RenderTarget::create(w, hh));
        rt->clear({0, 0, 0, 0});
        eng::Vec2 anchor = n->anchorInPoints();
        rt->renderAt(n, {2 + anchor.x, 2 + anchor.y});
        return rt->readImage();
    }

    std::unique_ptr<MediaHarness> h;
    fs::path dir;
    eng::Scene* scene = nullptr;
};

inline uint8_t alphaAt(const eng::Image& img, int x, int y) { return uint8_t(img.pixel(x, y) & 0xFF); }

// The first and last column (or row) that holds any pixel with alpha above `threshold`; -1, -1 for none.
inline std::pair<int, int> inkSpan(const eng::Image& img, bool rows, int threshold) {
    int lo = -1, hi = -1;
    const int outer = rows ? img.height : img.width, inner = rows ? img.width : img.height;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j)
            if (alphaAt(img, rows ? j : i, rows ? i : j) > threshold) {
                if (lo < 0) lo = i;
                hi = i;
                break;
            }
    return {lo, hi};
}
inline std::pair<int, int> inkColumns(const eng::Image& img, int threshold = 40) { return inkSpan(img, false, threshold); }
inline std::pair<int, int> inkRows(const eng::Image& img, int threshold = 40) { return inkSpan(img, true, threshold); }

inline int inkPixels(const eng::Image& img, int threshold = 40) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += alphaAt(img, x, y) > threshold;
    return n;
}

// A solid picture in the texture cache under `key`.
inline eng::Texture* solidPicture(const std::string& key, int w, int h, eng::Color4 c) {
    eng::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        img.rgba[size_t(i) * 4 + 0] = c.r;
        img.rgba[size_t(i) * 4 + 1] = c.g;
        img.rgba[size_t(i) * 4 + 2] = c.b;
        img.rgba[size_t(i) * 4 + 3] = c.a;
    }
    return eng::TextureCache::get().add(key, img);
}

}  // namespace mediatest
