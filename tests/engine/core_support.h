#pragma once
// Shared pieces of the engine-core tests: a fresh director per test, whole frames of 1/60 s,
// and layers and nodes that write what happens to them into one log.
#include <engine/actions.h>
#include <engine/director.h>
#include <engine/layer.h>
#include <engine/menu.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace coretest {

constexpr float kFrame = 1.0f / 60.0f;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::get().reset();
        eng::Director::get().setFrameSize(1024, 768);
    }
    void TearDown() override { eng::Director::get().reset(); }

    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Director::get().frame(kFrame);
    }
    // A running scene, the way every screen lives.
    static eng::Scene* runNewScene() {
        eng::Scene* s = eng::Scene::create();
        auto& d = eng::Director::get();
        if (d.runningScene())
            d.replaceScene(s);
        else
            d.runScene(s);
        return s;
    }
    // Design point to window pixels, as the window would report a finger there.
    static std::vector<std::pair<int, eng::Vec2>> at(float x, float y, int id = 0) {
        return {{id, eng::Director::get().designToWindow({x, y})}};
    }
    static void down(float x, float y, int id = 0) { eng::Director::get().touchesBegan(at(x, y, id)); }
    static void move(float x, float y, int id = 0) { eng::Director::get().touchesMoved(at(x, y, id)); }
    static void up(float x, float y, int id = 0) { eng::Director::get().touchesEnded(at(x, y, id)); }
    static void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    std::vector<std::string> log;
};

// A layer that logs every touch and back-key event it receives, and may claim single touches.
class LogLayer : public eng::Layer {
public:
    static LogLayer* make(std::vector<std::string>* log, std::string name) {
        auto* l = new LogLayer();
        l->init();
        l->log_ = log;
        l->name_ = std::move(name);
        l->autorelease();
        return l;
    }
    bool claims = true;
    std::function<void()> onBegan;   // runs inside the began handler

    bool onTouchBegan(const eng::Touch&) override {
        log_->push_back(name_ + ":began");
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(const eng::Touch&) override { log_->push_back(name_ + ":moved"); }
    void onTouchEnded(const eng::Touch&) override { log_->push_back(name_ + ":ended"); }
    void onTouchesBegan(const std::vector<eng::Touch>& t) override {
        log_->push_back(name_ + ":all-began");
        if (onBegan) onBegan();
    }
    void onTouchesMoved(const std::vector<eng::Touch>&) override { log_->push_back(name_ + ":all-moved"); }
    void onTouchesEnded(const std::vector<eng::Touch>&) override { log_->push_back(name_ + ":all-ended"); }
    void onBackKey() override { log_->push_back(name_ + ":back"); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

// A plain item of a given size (no pictures), logging its activation.
inline eng::MenuItem* makeItem(std::vector<std::string>* log, std::string name, eng::Vec2 pos, eng::Size size) {
    auto* item = new eng::MenuItem();
    item->setContentSize(size);
    item->setPosition(pos);
    item->setCallback([log, name](eng::MenuItem*) { log->push_back(name); });
    item->autorelease();
    return item;
}

// A case name as a test name: anything but letters and digits becomes '_'.
inline std::string caseName(std::string s) {
    for (char& c : s)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

}  // namespace coretest
