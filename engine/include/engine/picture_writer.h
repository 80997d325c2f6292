#pragma once
// Pictures saved beside the game thread. The game reads the pixels back (the only part that needs GL)
// and hands them over; the engine's writer thread encodes each as PNG and writes it atomically
// (temporary file, sync, rename), in the order given. What became of each comes back to the game
// thread at the end of a frame. A reader of such a file waits for it first (Image::loadPNG does).
#include <engine/image.h>

#include <functional>
#include <memory>
#include <string>

namespace eng {

// How hard the encoder tries: libpng's defaults, or no row filters at a low level (about four times
// quicker for a full-screen picture and a few per cent larger: what photos and drawings use).
enum class PngSpeed { Small, Quick };

// The picture as PNG bytes; without alpha it is written as RGB. False (and `out` empty) when it cannot.
bool encodePNG(const Image& picture, bool withAlpha, PngSpeed speed, std::string& out);

namespace pictures {

// What became of a picture: saved, or not and why (one line).
using Done = std::function<void(bool saved, const std::string& why)>;

// Encodes `picture` and writes it at `path` on the writer thread, replacing an earlier file; `done`
// runs on the game thread once the file is whole on disk, or could not be written.
void save(std::shared_ptr<const Image> picture, const std::string& path, bool withAlpha,
          PngSpeed speed = PngSpeed::Quick, Done done = {});
bool isPending(const std::string& path);   // a picture for `path` is waiting or being written
// Blocks until the pictures for `path` ("" = all of them) are on disk or have failed.
void waitUntilWritten(const std::string& path = "");
// Runs the call-backs of the pictures finished since the last call (the engine does, every frame).
void deliver();
// At shutdown: writes what is left, runs its call-backs and ends the thread (the next save starts one).
void finish();

// What puts the encoded bytes on disk: true when written, else false with the reason in `why`.
using WriteFn = std::function<bool(const std::string& path, const std::string& bytes, std::string* why)>;
void setWriter(WriteFn write);   // test seam: Files::write unless set; an empty one restores it

}  // namespace pictures
}  // namespace eng
