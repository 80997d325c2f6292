#include "frame/ScreenCapture.h"

#include <engine/director.h>
#include <engine/files.h>
#include <engine/render_target.h>
#include <engine/texture.h>

#include <cstdio>
#include <utility>
#include <vector>

bool captureScene(eng::Node* screen, std::initializer_list<eng::Node*> hidden, const std::string& fileName) {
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

    const std::string path = eng::Files::get().writablePath(fileName);
    const std::string temporary = path + ".part";
    if (!target->savePNG(temporary, false)) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
