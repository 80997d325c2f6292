/*
 * Carries out each route by calling a static factory of one screen class, so callers get a plain
 * eng::Scene or eng::Layer pointer and need no knowledge of the class behind it. Nothing is
 * cached: a second call goes to the factory again. The mini-game routes hand their entry through
 * unchanged, and coinPopup is the one route that sets something up on what it gets back.
 */
#include "Routes.h"

#include "activities/Camera_View.h"
#include "activities/Card_View.h"
#include "activities/CookieMaking_View.h"
#include "activities/Design_Lanscape.h"
#include "activities/Dressup_View.h"
#include "activities/Eating_View.h"
#include "activities/HatDecoration_View.h"
#include "activities/TableDecorate_View.h"
#include "activities/TeaMakeing_View.h"
#include "popups/LanguageSelection.h"
#include "popups/Shop_Popup.h"
#include "popups/SplashActivity.h"
#include "hub/LevelSelection.h"
#include "hub/Main_screen.h"
#include "hub/Story_View.h"
#include "minigames/Bicycle_Playarea.h"
#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/Matching.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "minigames/SumOn_Playarea.h"

namespace routes {

eng::Scene* splash() { return SplashActivity::scene(); }
eng::Scene* mainScreen() { return Main_screen::scene(); }
eng::Scene* story() { return Story_View::scene(); }
eng::Scene* levelSelection() { return LevelSelection::scene(); }

eng::Scene* card() { return Card_View::scene(); }
eng::Scene* teaMaking() { return TeaMakeing_View::scene(); }
eng::Scene* cookieMaking() { return CookieMaking_View::scene(); }
eng::Scene* dressup() { return Dressup_View::scene(); }
eng::Scene* tableDecoration() { return TableDecorate_View::scene(); }
eng::Scene* hatDecoration() { return HatDecoration_View::scene(); }
eng::Scene* eating() { return Eating_View::scene(); }
eng::Scene* camera() { return Camera_View::scene(); }
eng::Scene* drawingPad() { return Design_Lanscape::scene(); }

// The entry parameter makes these fit MiniGameFactory; a SceneFactory, such as the next field of
// an activity row, cannot hold them.
eng::Scene* numberSums(MiniGameEntry entry) { return SumOn_Playarea::scene(entry); }
eng::Scene* matching(MiniGameEntry entry) { return Matching::scene(entry); }
eng::Scene* bicycle(MiniGameEntry entry) { return Bicycle_Playarea::scene(entry); }
eng::Scene* slide(MiniGameEntry entry) { return Boo_Slide::scene(entry); }
eng::Scene* balloonShooter(MiniGameEntry entry) { return Bubblel_Shooter::scene(entry); }
eng::Scene* shootTheJelly(MiniGameEntry entry) { return ShootTheJelly_Playarea::scene(entry); }

eng::Layer* miniGamePicker(MiniGameEntry entry) { return MiniGame_LevelScreen::create(entry); }
eng::Layer* languagePopup() { return LanguageSelection::create(); }
eng::Layer* coinPopup(int price) {
    Shop_Popup* p = Shop_Popup::create();
    // A null from create() goes back to the caller as it is, so callers test the result as
    // ActivityFrame::lockChecker does. The default price 0 is passed to showPrice as well.
    if (p) p->showPrice(price);
    return p;
}

}  // namespace routes
