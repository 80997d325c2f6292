#include "frame/ScreenCapture.h"

#include "frame/SavedNotice.h"

#include <engine/director.h>
#include <engine/files.h>
#include <engine/render_target.h>

#include <memory>
#include <utility>

namespace {
std::string handedKey;   // the cache key of the pad's next picture; "" when none was handed over
}

eng::Texture* captureScene(eng::Node* screen, const std::vector<eng::Node*>& hidden, const std::string& fileName,
                           eng::pictures::Done done) {
    if (!screen) return nullptr;
    const eng::Size size = eng::Director::get().winSize();
    eng::RenderTarget* target = eng::RenderTarget::create(int(size.width), int(size.height));
    target->setPosition(size.width / 2, size.height / 2);

    eng::Node* root = screen;
    while (root->parent()) root = root->parent();
    // A "saved" notice still fading is no part of the next picture.
    std::vector<eng::Node*> left = hidden;
    for (eng::Node* n : root->children())
        if (n->name() == notice::kName) left.push_back(n);
    std::vector<std::pair<eng::Node*, bool>> was;
    for (eng::Node* n : left)
        if (n) {
            was.emplace_back(n, n->isVisible());
            n->setVisible(false);
        }
    target->clear({0, 0, 0, 255});
    target->render(root);
    for (auto& [n, visible] : was) n->setVisible(visible);

    // Only the read-back needs this thread; encoding and writing go to the writer.
    auto drawn = std::make_shared<const eng::Image>(target->readImage());
    if (drawn->empty()) {
        if (done) done(false, "cannot read the screen back for " + fileName);
        return nullptr;
    }
    eng::pictures::save(drawn, eng::Files::get().writablePath(fileName), false, eng::PngSpeed::Quick, std::move(done));
    // What shows the picture takes the target's own texture: uploading the copy again costs a frame.
    return target->handOver();
}

void handToPad(const std::string& key) { handedKey = key; }

eng::Texture* takePadPicture() {
    const std::string key = std::exchange(handedKey, std::string());
    eng::Texture* picture = key.empty() ? nullptr : eng::TextureCache::get().find(key);
    if (!picture) return nullptr;
    // From here the pad alone holds the full-screen picture: once it is left, the picture goes.
    picture->retain();
    picture->autorelease();
    eng::TextureCache::get().remove(key);
    return picture;
}
