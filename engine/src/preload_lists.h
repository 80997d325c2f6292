#pragma once
// Engine internal: the preloader's lists, what each screen uses, as read from and written to the pack's
// list file.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// List file, one record a line ('#' starts a comment; names run to the end of the line):
//   first <class name>                   the screen that ran first (before every screen record)
//   screen <class name>
//   next <class name>                    a screen that came after it
//   enter|later picture <w> <h> <file>   a picture used on its first frame, or after it
//   enter|later sound <file>             an effect played on its first frame, or after it

namespace eng::preload {

enum class Kind { Picture, Sound };

struct Item {
    Kind kind = Kind::Picture;
    std::string name;
    int w = 0, h = 0;   // pictures: their size when recorded
    bool enter = false;
    size_t bytes() const { return size_t(std::max(0, w)) * size_t(std::max(0, h)) * 4; }
};

struct ScreenList {
    std::vector<Item> items;          // in the order first used
    std::vector<std::string> next;    // in the order first seen
};

// Reads a list file into `out` (and the first screen into `first`); false when a line is damaged.
bool parseLists(const std::string& text, std::map<std::string, ScreenList>& out, std::string& first);
// The list file of `lists`, `first` naming the screen that ran first ("" for none).
std::string formatLists(const std::map<std::string, ScreenList>& lists, const std::string& first);

}  // namespace eng::preload
