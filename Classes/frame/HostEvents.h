#pragma once
// Entry points through which the host calls the game, each on the game thread. They are game code (they
// write the game's keys and scale its screen); the host reaches them by name through dispatchHostEvent.
#include <string>

namespace host {

// The banner scale in percent less one, as a decimal string; scales the running scene to make room.
// Any other text, and a number not above 0 or above 100, is refused: logged once, nothing scaled,
// nothing stored.
void ScaleMyView(const std::string& n);
// The share sheet finished; the game has nothing to do.
void saveShareCallback();
// An advert became available / was watched: a message box and the key "isAdColonyAdAvailable".
void isAdColonyAdAvailable();
void AdColonyVideoShown();

// Dispatches an event by its entry-point name; false for an unknown name.
bool dispatchHostEvent(const std::string& name, const std::string& arg);
// True when `name` is one of the entry points above.
bool isHostEvent(const std::string& name);

// A message box shown through the host's engine activity.
void showMessageBox(const std::string& text);

}  // namespace host
