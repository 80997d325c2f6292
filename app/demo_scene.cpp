/*
 * Paints its own pictures in memory, puts them in the texture cache and builds one screen of
 * endlessly looping actions and a button from them. The painting has to come first, because the
 * sprites and the button ask for their pictures by the cached names. Host events are handed over
 * once the scene has been given to the director. Button presses and host events each keep a
 * running count in the store.
 */
#include "demo_scene.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <engine/image.h>
#include <engine/layer.h>
#include <engine/log.h>
#include <engine/menu.h>
#include <engine/sprite.h>
#include <engine/store.h>
#include <engine/texture.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using eng::Color3;
using eng::Color4;
using eng::Image;

// A picture painted by a function of the pixel; coverage in 0..1 becomes alpha.
Image paint(int w, int h, const std::function<Color4(float x, float y)>& fn) {
    Image img;
    img.width = w;
    img.height = h;
    // Four bytes a pixel; the cast comes first so that the product is worked out in size_t, not
    // int.
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps shapes symmetric: in a 96 wide picture, columns 0
            // and 95 sample 0.5 and 95.5, both 47.5 from the middle.
            Color4 c = fn(x + 0.5f, y + 0.5f);
            uint8_t* p = img.at(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

// The half added here centres a one-pixel soft edge on the outline: distance 0 gives alpha 127,
// half a pixel inside gives 255, half a pixel outside gives 0.
uint8_t cover(float distanceInside) { return uint8_t(std::clamp(distanceInside + 0.5f, 0.0f, 1.0f) * 255); }

// Signed distance inside a rounded rectangle of w x h with corner radius r.
float roundedInside(float x, float y, float w, float h, float r) {
    // Folds the four quadrants into one and measures from the centre of the corner circle; both
    // values are positive only in the corner zone. For an 80 x 80 square with r 12, the point (80,
    // 40) gives qx 12 and qy -28, so the result is 0, on the edge. The corner (80, 80) gives 12 -
    // 16.97, about -5, and is clear.
    float qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
    return r - outside;
}

void makePictures() {
    auto& tc = eng::TextureCache::get();
    tc.add("demo_disc", paint(96, 96, [](float x, float y) {
        // Radius 46 in a half-width of 48 leaves room for the soft edge, so the picture's border
        // does not cut it off.
        return Color4{255, 255, 255, cover(46 - std::hypot(x - 48, y - 48))};
    }));
    tc.add("demo_square", paint(80, 80, [](float x, float y) {
        float in = roundedInside(x, y, 80, 80, 12);
        uint8_t shade = in < 8 ? 200 : 255;   // a rim so the turn shows
        return Color4{shade, shade, shade, cover(in)};
    }));
    tc.add("demo_card", paint(160, 220, [](float x, float y) {
        float in = roundedInside(x, y, 160, 220, 16);
        return y < 110 ? Color4{240, 120, 160, cover(in)} : Color4{255, 245, 210, cover(in)};
    }));
    for (int pressed = 0; pressed < 2; ++pressed)
        tc.add(pressed ? "demo_button_pressed" : "demo_button", paint(240, 90, [pressed](float x, float y) {
            float in = roundedInside(x, y, 240, 90, 30);
            uint8_t k = pressed ? 170 : 255;
            return in < 6 ? Color4{uint8_t(k * 0.7), uint8_t(k * 0.35), 30, cover(in)}
                          : Color4{k, uint8_t(k * 0.6), 40, cover(in)};
        }));
}

constexpr Color3 kPalette[] = {{230, 80, 90}, {250, 170, 60}, {120, 200, 110}, {80, 160, 230}, {170, 110, 220}};

class DemoScreen : public eng::Layer {
public:
    static DemoScreen* create() {
        auto* s = new DemoScreen();
        // On failure the object is not yet autoreleased, so deleting it here cannot lead to a
        // second release later.
        if (!s->init()) {
            delete s;
            return nullptr;
        }
        s->autorelease();
        return s;
    }
    const char* className() const override { return "DemoScreen"; }

    bool init() override {
        if (!Layer::init()) return false;
        addChild(eng::ColorLayer::create({250, 236, 220, 255}), -2);
        table_ = eng::ColorLayer::create({180, 220, 250, 255}, 1024, 250);
        addChild(table_, -1);

        for (int i = 0; i < 5; ++i) {   // breathing discs
            auto* d = eng::Sprite::create("demo_disc");
            d->setPosition(192 + i * 160.0f, 600);
            d->setColor(kPalette[i]);
            // The delay is part of the repeated sequence, so it counts in every round: disc 0
            // takes 1.2 s a round and disc 4 takes 1.6 s, and the wave keeps shifting.
            d->runAction(eng::act::repeatForever(eng::act::sequence({
                eng::act::delay(0.1f * i),
                eng::act::ease(eng::act::scaleTo(0.6f, 1.25f), eng::Ease::SineInOut),
                eng::act::ease(eng::act::scaleTo(0.6f, 1.0f), eng::Ease::SineInOut)})));
            addChild(d);
        }
        for (int i = 0; i < 3; ++i) {   // turning squares, fading towards the right
            auto* s = eng::Sprite::create("demo_square");
            s->setPosition(200 + i * 170.0f, 400);
            s->setRotation(15.0f * i);
            // Gives 255, 185 and 115. A fifth square would reach -25 and wrap round to nearly
            // opaque.
            s->setOpacity(uint8_t(255 - 70 * i));
            s->setColor(kPalette[4 - i]);
            s->runAction(eng::act::repeatForever(eng::act::rotateBy(3.0f, 360)));
            addChild(s);
        }
        auto* card = eng::Sprite::create("demo_card");   // a card turning over in perspective
        card->setPosition(820, 400);
        card->runAction(eng::act::repeatForever(eng::act::orbit(3.0f, 1, 0, 0, 360)));
        addChild(card);

        auto* rider = eng::Sprite::create("demo_disc");   // a disc rolling along the table
        rider->setScale(0.5f);
        rider->setPosition(150, 230);
        rider->setColor({90, 90, 110});
        // The two moves cancel out, 150 to 870 and back, so the loop does not drift.
        rider->runAction(eng::act::repeatForever(eng::act::sequence({
            eng::act::ease(eng::act::moveBy(1.5f, {720, 0}), eng::Ease::SineInOut),
            eng::act::ease(eng::act::moveBy(1.5f, {-720, 0}), eng::Ease::SineInOut)})));
        addChild(rider);

        auto* button = eng::MenuItemImage::create("demo_button", "demo_button_pressed",
                                                  [this](eng::MenuItem* item) { pressed(item); });
        button->setPosition(kDemoButtonX, kDemoButtonY);
        addChild(eng::Menu::create({button}), 10);
        return true;
    }

private:
    void pressed(eng::MenuItem* item) {
        eng::Audio::get().playEffect("Other button.mp3");
        auto& store = eng::Store::get();
        // The count comes from the store, not from this screen, so a value already there decides
        // the first colour and the first mark's place.
        int taps = store.getInt(kDemoTapsKey) + 1;
        store.setInt(kDemoTapsKey, taps);
        store.flush();
        // A jump with no offset lands the button where it started.
        item->runAction(eng::act::jumpBy(0.4f, {0, 0}, 24, 1));
        table_->setColor(taps % 2 ? Color3{200, 240, 190} : Color3{180, 220, 250});
        // One small disc per press along the top, so a screenshot shows the count.
        auto* mark = eng::Sprite::create("demo_disc");
        mark->setScale(0.3f);
        mark->setColor(kPalette[(taps - 1) % 5]);
        // The 27 places run from x 40 to 976; press 28 starts again at 40, over the first mark,
        // since marks are not removed.
        mark->setPosition(40.0f + 36.0f * float((taps - 1) % 27), 730);
        addChild(mark, 5);
    }

    // Set in init and kept so that a press can tint the table.
    eng::ColorLayer* table_ = nullptr;
};

}  // namespace

bool startDemoScene(const std::vector<std::pair<std::string, std::string>>& hostEvents) {
    makePictures();
    auto* screen = DemoScreen::create();
    if (!screen) return false;
    auto* scene = eng::Scene::create();
    scene->addChild(screen);
    eng::Director::get().runScene(scene);
    for (const auto& [name, arg] : hostEvents) demoHostEvent(name, arg);
    return true;
}

void demoHostEvent(const std::string& name, const std::string& arg) {
    auto& store = eng::Store::get();
    // Every event name shares this one counter; the name and argument go only to the log.
    store.setInt(kDemoHostEventsKey, store.getInt(kDemoHostEventsKey) + 1);
    eng::logInfo("demo: host event " + name + (arg.empty() ? "" : " (" + arg + ")"));
}
