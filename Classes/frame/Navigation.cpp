#include "frame/Navigation.h"

#include "frame/SplashActivity.h"

#include <engine/director.h>

// Until the main screen exists a fresh splash stands in for it, so the old screen is still discarded.
void openMainScreen() { eng::Director::get().replaceScene(SplashActivity::scene()); }
