/*
 * Forwards game requests to static methods of the host's activity and image classes, found by
 * name, with arguments sent as strings.
 */
#include "host/demoClass.h"

#include "host/HostBridge.h"

#include <string>

void demoClass::ZelPromotion_ShowMoreButton() { host::callStatic(host::kActivityClass, "showMore"); }

void demoClass::ZelPromotion_HideMoreButton() { host::callStatic(host::kActivityClass, "hideMore"); }

// The flag picks one of two method names, as no argument is sent.
void demoClass::ZelPromotion_ShowHomeScreenPopup(bool onMainScreen) {
    host::callStatic(host::kActivityClass, onMainScreen ? "mainScreenTrue" : "mainScreenFalse");
}

// Returns nothing; the web host answers this call by leaving the page.
void demoClass::getInstance() { host::callStatic(host::kActivityClass, "getInstance"); }

void demoClass::Open_Share_Sheet() { host::callStatic(host::kImageClass, "SaveImageAndroidJNI", {"Image_Save.png"}); }

void demoClass::Save_To_Pictures(const std::string& file) { host::callStatic(host::kImageClass, "SaveToPictures", {file}); }

void demoClass::callMultiLang(int id) { host::callStatic(host::kActivityClass, "call_multilang", {std::to_string(id)}); }
