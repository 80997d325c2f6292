/*
 * Turns list text into per-screen records and back. The parser goes line by line with a pointer to
 * the screen read last; next, enter and later records are added to that screen, so one of them
 * ahead of the first screen line counts as damage. Results go straight into the caller's map, so a
 * false return leaves there what was read before the bad line.
 */
#include "preload_lists.h"

#include <sstream>

namespace eng::preload {

bool parseLists(const std::string& text, std::map<std::string, ScreenList>& out, std::string& first) {
    std::istringstream in(text);
    std::string line;
    ScreenList* cur = nullptr;
    // Takes the line to its end, so names may hold inner spaces; trailing spaces and carriage
    // returns are cut. With nothing left it gives an empty string.
    auto rest = [](std::istringstream& s) {
        std::string r;
        std::getline(s >> std::ws, r);
        while (!r.empty() && (r.back() == '\r' || r.back() == ' ')) r.pop_back();
        return r;
    };
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "screen") {
            // A name seen before reopens its entry and adds to it; the pointer stays good because
            // map entries do not move.
            cur = &out[rest(words)];
            continue;
        }
        if (word == "first") {
            first = rest(words);
            if (first.empty()) return false;
            continue;
        }
        if (!cur) return false;
        if (word == "next") {
            cur->next.push_back(rest(words));
            continue;
        }
        if (word != "enter" && word != "later") return false;
        Item item;
        item.enter = word == "enter";
        std::string kind;
        words >> kind;
        if (kind == "picture") {
            // The bound keeps Item::bytes small enough for size_t: 16384 x 16384 x 4 is 1 GiB.
            if (!(words >> item.w >> item.h) || item.w < 0 || item.h < 0 || item.w > 16384 || item.h > 16384) return false;
        } else if (kind == "sound") {
            item.kind = Kind::Sound;
        } else {
            return false;
        }
        item.name = rest(words);
        if (item.name.empty()) return false;
        cur->items.push_back(item);
    }
    return true;
}

std::string formatLists(const std::map<std::string, ScreenList>& lists, const std::string& first) {
    std::string out =
        "# What each screen used, recorded by a run of the game: the pictures (with their size) and effects of\n"
        "# its first frame (enter) and after it (later), and the screens that came after it (next).\n";
    if (!first.empty()) out += "first " + first + "\n";
    for (const auto& [screen, list] : lists) {
        out += "screen " + screen + "\n";
        for (const std::string& n : list.next) out += "next " + n + "\n";
        for (const Item& i : list.items) {
            out += i.enter ? "enter " : "later ";
            out += i.kind == Kind::Picture ? "picture " + std::to_string(i.w) + " " + std::to_string(i.h) + " "
                                           : std::string("sound ");
            out += i.name + "\n";
        }
    }
    return out;
}

}  // namespace eng::preload
