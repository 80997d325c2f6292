/*
 * Builds the notice as one node over the running scene, plays its sound and lets a timed action
 * take it down. The returned node lasts 2.2 seconds (1.8 shown, 0.4 fading), so a caller must not
 * keep the pointer longer.
 */
#include "frame/SavedNotice.h"

#include "frame/ZelMultiLanguage.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/label.h>
#include <engine/layer.h>

using namespace eng;

namespace notice {

Node* pictureSaved(const std::string& where) {
    Scene* scene = Director::get().runningScene();
    if (!scene) return nullptr;
    Node* box = Node::create();
    // captureScene finds the notice by this name to keep it out of a picture.
    box->setName(kName);
    scene->addChild(box, kZ);

    ColorLayer* flash = ColorLayer::create({255, 255, 255, kFlashOpacity});
    box->addChild(flash);
    flash->runAction(act::fadeOut(kFlashFade));
    box->addChild(ColorLayer::create(kBand, 1024, kBandHeight));

    Label* text = Label::create(ZelMultiLanguageString(kSavedText), kFont, kTextSize);
    text->setPosition(kTextAt);
    box->addChild(text);
    if (!where.empty()) {
        Label* place = Label::create(where, kFont, kWhereSize);
        place->setPosition(kWhereAt);
        box->addChild(place);
    }
    ZelSound::playEffect(kSound);
    // The removal comes last, once the fade has ended.
    box->runAction(act::sequence({act::delay(kShown), act::fadeOut(kFade), act::removeSelf()}));
    return box;
}

}  // namespace notice
