#pragma once
// A scene that exercises the engine without any game files: generated pictures, sprites with actions,
// a colour layer and a menu button. `--demo` runs it; scripts and screenshots use it as the example.
#include <string>
#include <utility>
#include <vector>

// Button at the bottom centre, in design units, for scripts and tests.
inline constexpr float kDemoButtonX = 512, kDemoButtonY = 130;
// Each press of the button adds one to this store key (and plays "Other button.mp3").
inline constexpr const char* kDemoTapsKey = "demo_taps";
// Each host event adds one to this store key.
inline constexpr const char* kDemoHostEventsKey = "demo_host_events";

bool startDemoScene(const std::vector<std::pair<std::string, std::string>>& hostEvents);
void demoHostEvent(const std::string& name, const std::string& arg);
