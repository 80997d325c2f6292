#pragma once
// Engine internal: pictures and sounds decoded ahead of need. The pack's "preload.txt" lists, for each
// screen (the class of a scene's first child), the pictures and sounds it used when the list was
// recorded, those of its first frame apart, and the screens that came after it. When a screen starts,
// a worker thread decodes what the screen uses later and what the screens after it use on their first
// frame; the game thread alone turns decoded pictures into textures (a little each frame) and lets go
// of the textures and effects that the new screen is not known to use.
#include <chrono>
#include <cstddef>
#include <string>

struct Mix_Chunk;

namespace eng {
class Texture;
struct DecodedPicture;
}  // namespace eng

namespace eng::preload {

inline constexpr const char* kListFile = "preload.txt";   // in the pack
// Pictures kept for the screens that may come next, decoded or as textures, at most (what the running
// screen uses or shows is not counted: it is in memory anyway). Memory over the whole run stays bounded.
inline constexpr size_t kAheadBytes = size_t(32) << 20;
// A frame turns decoded pictures into textures ahead of need only while its game-thread time so far
// is under this; a large picture goes up in bands over several frames.
inline constexpr double kUploadWhileUnderMs = 0.75;
// A texture is made ahead only when the frame stays under this with it, by a guess of what making one
// costs per byte (learnt as textures are made); a larger one is made by the frame that needs it.
inline constexpr double kAheadFrameGoalMs = 1.6;
inline constexpr double kMakeMsPerByte = 0.75 / double(1 << 20);
// A large texture's cost hardly follows its size: its fresh memory costs the renderer 1-2 ms to clear
// whether it is a quarter or a whole screen. The guess for one is at least the dearest seen so far.
inline constexpr size_t kLargeBytes = size_t(256) << 10;
inline constexpr double kLargeMakeMs = 1.5;
// A screen's entry frame makes the empty textures for the large pictures on their way while its
// game-thread time so far is under this (half its goal), so the frames after it only fill them.
inline constexpr double kReserveWhileUnderMs = 8.0;
// What one step of such an upload hands to the renderer.
inline constexpr size_t kUploadBandBytes = size_t(256) << 10;
// The longest the game thread waits for the worker's decode of a picture it needs now (it then shows a
// placeholder), and for the worker to end at stop.
inline constexpr std::chrono::milliseconds kLongestWait{2000};

// At boot, before the renderer: starts the worker, which reads the lists at `listPath` ("" or no such
// file: none) and decodes the first screen's first pictures; everything below that needs the lists
// waits for them first. With `recordPath` set, records what each screen uses and writes it there as a
// list file at stop.
void start(const std::string& listPath, const std::string& recordPath);
void stop();           // at shutdown: joins the worker, frees what it decoded, writes the recording
// At the end of each engine frame: screen changes and hand-offs. `frameBeganMs` is the game thread's
// CPU clock (engine::threadCpuMs) when the frame's work began.
void afterFrame(double frameBeganMs);
// The frame goal a texture made ahead must keep (kAheadFrameGoalMs until the next start).
void setAheadFrameGoal(double ms);
// The entry frame's room for making empty textures ahead (kReserveWhileUnderMs until the next start).
void setReserveWhileUnder(double ms);
bool isRunning();      // between start and stop
// Frees a decoded picture's pixels: on the worker when one runs, else at once. A free on the game
// thread can hand megabytes the worker let go back to the system and hold a frame up over 1.5 ms.
void freeLater(DecodedPicture& p);

// A picture or effect the worker has decoded and nobody has used yet (ownership passes to the caller);
// an empty picture or null when there is none. A job still waiting for the worker is called off; a
// picture the worker is still decoding after kLongestWait comes back empty and `late`.
DecodedPicture takePicture(const std::string& picture);
Mix_Chunk* takeSound(const std::string& path);

// The size the lists record for a picture; false when they do not know it.
bool knownSize(const std::string& picture, int& w, int& h);

// The game used a picture or played an effect (what the recording lists).
void notePicture(const std::string& picture, const Texture& t);
void noteSound(const std::string& file);

std::string screenName();   // the running screen's class name; "" when no scene runs

struct Stats {
    size_t listedScreens = 0;     // screens the lists know
    size_t decodedAhead = 0;      // pictures and effects the worker decoded since start
    size_t uploadedAhead = 0;     // pictures made textures before the game asked for them
    size_t taken = 0;             // decoded pictures and effects the game asked for
    size_t texturesLetGo = 0;     // textures let go at screen changes
    size_t effectsLetGo = 0;      // effects let go at screen changes
    size_t waitingBytes = 0;      // decoded pictures held now, not yet textures
};
Stats stats();
void waitForWorker();   // blocks until the worker has done every job it was given (tests, benches)

}  // namespace eng::preload
