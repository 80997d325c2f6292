#pragma once
// Screen changes that cross subsystems, in one place so the start screens need not know the hub.
// Replaces the running scene with a new main screen, without a transition.
void openMainScreen();
