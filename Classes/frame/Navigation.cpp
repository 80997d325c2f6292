/*
 * Builds the main screen's scene, then hands it to the director.
 */
#include "frame/Navigation.h"

#include "hub/Main_screen.h"

#include <engine/director.h>

void openMainScreen() { eng::Director::get().replaceScene(Main_screen::scene()); }
