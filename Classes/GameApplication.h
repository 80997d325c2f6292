#pragma once
// The application object and the entry points through which the host starts the game.
#include <engine/engine.h>

class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    static void firstLaunchSetUp(int day, int month0to11, int year, int daysInMonth);
};

// The version of the host bridge this library speaks (1.4).
inline constexpr int kBridgeVersion = 65540;

// Library load: binds the library to the host bridge and reports the bridge version it speaks.
int marbleglen_libraryLoaded();
int marbleglen_bridgeVersion();   // 0 until the library load ran

// Renderer start, each time the host's drawing surface is created (pixels). The first time it creates
// the application and launches; later (surface lost and recreated) it only restores graphics state.
void marbleglen_surfaceCreated(int width, int height);

// The running application, or null before the first renderer start.
GameApplication* gameApplication();

// Destroys the application object, as a process end would (tests relaunch in one process).
void resetGameApplication();
