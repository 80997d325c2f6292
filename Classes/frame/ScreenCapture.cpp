#include "frame/ScreenCapture.h"

#include <engine/director.h>
#include <engine/files.h>
#include <engine/render_target.h>
#include <engine/texture.h>

#include <utility>

bool captureScene(eng::Node* screen, const std::vector<eng::Node*>& hidden, const std::string& fileName,
                  eng::Image* picture) {
    if (!screen) return false;
    eng::TextureCache::get().removeAll();
    const eng::Size size = eng::Director::get().winSize();
    eng::RenderTarget* target = eng::RenderTarget::create(int(size.width), int(size.height));
    target->setPosition(size.width / 2, size.height / 2);

    std::vector<std::pair<eng::Node*, bool>> was;
    for (eng::Node* n : hidden)
        if (n) {
            was.emplace_back(n, n->isVisible());
            n->setVisible(false);
        }
    eng::Node* root = screen;
    while (root->parent()) root = root->parent();
    target->clear({0, 0, 0, 255});
    target->render(root);
    for (auto& [n, visible] : was) n->setVisible(visible);

    eng::Image drawn = target->readImage();
    const bool saved = !drawn.empty() && drawn.savePNG(eng::Files::get().writablePath(fileName), false);
    if (picture) *picture = std::move(drawn);
    return saved;
}
