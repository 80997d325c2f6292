#include "frame/ZelToolkit.h"

#include <engine/audio.h>

eng::Sprite* ZelImage::imageAdd(eng::Node* parent, const std::string& picture, float x, float y) {
    eng::Sprite* s = imageAdd(parent, picture);
    if (s) s->setPosition(x, y);
    return s;
}

eng::Sprite* ZelImage::imageAdd(eng::Node* parent, const std::string& picture) {
    eng::Sprite* s = eng::Sprite::create(picture);
    if (parent && s) parent->addChild(s);
    return s;
}

eng::Sprite* ZelImage::imageAdd(const std::string& picture) { return eng::Sprite::create(picture); }

void ZelImage::applyPosition(eng::Node* sprite, float x, float y) { sprite->setPosition(x, y); }
void ZelImage::applyScale(eng::Node* sprite, float factor) { sprite->setScale(factor); }
void ZelImage::applyScaleX(eng::Node* sprite, float factor) { sprite->setScaleX(factor); }
void ZelImage::applyScaleY(eng::Node* sprite, float factor) { sprite->setScaleY(factor); }

int ZelSound::playEffect(const std::string& file) { return playEffect(file, false); }

int ZelSound::playEffect(const std::string& file, bool loop) { return eng::Audio::get().playEffect(file, loop); }
