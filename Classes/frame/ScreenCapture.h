#pragma once
// The picture of the running scene that the share sheet and the drawing pad read.
#include <engine/image.h>
#include <engine/node.h>
#include <engine/picture_writer.h>
#include <engine/texture.h>

#include <string>
#include <vector>

// Draws the whole scene that `screen` is in, without the given nodes (they get their own visibility
// back), into a picture of the canvas size. A copy read back goes to the engine's picture writer, which
// saves it as a PNG named `fileName` in the writable folder, replacing an earlier one atomically, beside
// the game thread; `done` runs on the game thread once the file is whole (or could not be written). The
// texture cache is left as it is. Returns the texture drawn into, to show as it is (autoreleased), or
// null when nothing could be drawn.
eng::Texture* captureScene(eng::Node* screen, const std::vector<eng::Node*>& hidden, const std::string& fileName,
                           eng::pictures::Done done = {});

// The picture the drawing pad starts from, handed over in memory by the screen that opens it: the
// texture kept in the cache under `key`. The pad takes it once; without one it reads the saved file.
void handToPad(const std::string& key);
eng::Texture* takePadPicture();   // the handed picture (out of the cache), or null; the hand-over is spent
