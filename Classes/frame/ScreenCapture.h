#pragma once
// The picture of the running scene that the share sheet and the drawing pad read.
#include <engine/image.h>
#include <engine/node.h>

#include <string>
#include <vector>

// Draws the whole scene that `screen` is in, without the given nodes, into a picture of the canvas size
// and saves it as a PNG named `fileName` in the writable folder, replacing an earlier one. The picture is
// written under a temporary name and then renamed over the file, so a crash never leaves half a picture.
// The hidden nodes get their own visibility back. Empties the texture cache first, as a capture needs
// the memory. When `picture` is given it receives what was drawn, saved or not. False when nothing
// could be saved.
bool captureScene(eng::Node* screen, const std::vector<eng::Node*>& hidden, const std::string& fileName,
                  eng::Image* picture = nullptr);
