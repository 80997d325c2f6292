#pragma once
// Screenshots compared with small reference pictures kept in tests/references/: a changed screen fails
// until its new pictures are looked at and committed. MG_UPDATE_REFERENCES=1 (scripts/update-references)
// writes the references instead of comparing.
#include <engine/image.h>

#include <string>

namespace mgtest {

// The picture scaled down by `kReferenceScale` on each axis, each pixel the average of its block (RGB,
// opaque): small enough to keep in the tree, and the averaging smooths the renderer's rounding.
constexpr int kReferenceScale = 4;
eng::Image referenceSized(const eng::Image& shot);

// Where the reference of the running test's picture `name` lives: tests/references/<suite>/<test>_<name>.
std::string referencePath(const std::string& name);

// How far a channel of a scaled-down pixel may drift from its reference before the pixel counts as changed.
constexpr int kReferenceTolerance = 24;

// Compares `shot` (full size) with its reference, or writes the reference when updating; a difference or
// a missing reference is a test failure naming the picture at `shotPath` to look at.
void checkReference(const eng::Image& shot, const std::string& name, const std::string& shotPath);

}  // namespace mgtest
