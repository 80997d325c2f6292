#pragma once
// The screen tour's route table (resources/screen_tour.txt) and the installation it starts on, shared by
// the benches that play it.
#include <engine/files.h>
#include <engine/store.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

struct Route {
    std::string screen;
    std::vector<std::string> steps;
};

// "== Screen" starts a row; the lines after it, up to the next row, are its script.
inline std::vector<Route> readRoutes(const std::string& text) {
    std::vector<Route> routes;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            Route r;
            std::istringstream name(line.substr(3));
            name >> r.screen;
            routes.push_back(r);
        } else if (!routes.empty()) {
            routes.back().steps.push_back(line);
        }
    }
    return routes;
}

// An installation that has launched before, with coins for every lock and every mini-game marker left.
inline void writeLaunchedStore(const std::filesystem::path& dataDir) {
    std::map<std::string, eng::Store::Value> v;
    v["isGameLaunchFirstTime"] = true;
    v["TotalCoinsInGame"] = 100000;
    v["RemainingMinigameToPlay"] = 6;
    eng::Files::write((dataDir / "marbleglen.store").string(), eng::Store::serialize(v));
}

}  // namespace bench
