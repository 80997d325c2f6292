#pragma once
// Small generated pictures and pixel helpers for the platform tests.
#include <engine/director.h>
#include <engine/image.h>
#include <engine/layer.h>
#include <engine/math.h>

#include <cstdlib>

namespace pt {

inline eng::Image solid(int w, int h, eng::Color4 c) {
    eng::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

// Left half one colour, right half another (or top and bottom when `vertical`).
inline eng::Image halves(int w, int h, eng::Color4 a, eng::Color4 b, bool vertical = false) {
    eng::Image img = solid(w, h, a);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (vertical ? y >= h / 2 : x >= w / 2) {
                uint8_t* p = img.at(x, y);
                p[0] = b.r, p[1] = b.g, p[2] = b.b, p[3] = b.a;
            }
    return img;
}

struct RGB {
    int r, g, b;
    bool near(RGB o, int tol = 6) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
    }
};

inline std::ostream& operator<<(std::ostream& os, RGB c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The colour of the screenshot at a design point, mapped with exact fit by hand.
inline RGB at(const eng::Image& shot, eng::Vec2 design) {
    int x = int(design.x * float(shot.width) / 1024.0f);
    int y = int((768.0f - design.y) * float(shot.height) / 768.0f);
    uint32_t p = shot.pixel(x, y);
    return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

constexpr RGB kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kGreen{0, 255, 0};

// Runs a new scene holding one empty layer (the screen) and returns the layer.
inline eng::Layer* runEmptyScreen() {
    auto* scene = eng::Scene::create();
    auto* layer = eng::Layer::create();
    scene->addChild(layer);
    eng::Director::get().runScene(scene);
    return layer;
}

}  // namespace pt
