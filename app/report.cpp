#include "report.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/store.h>

#include <cmath>
#include <cstdio>
#include <type_traits>

namespace {
std::string number(double v) {
    if (!std::isfinite(v)) return "null";   // JSON has no NaN or infinity
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string soundJson(const eng::AudioEvent& e) {
    using K = eng::AudioEvent::Kind;
    auto withFile = [&](const char* kind) {
        return std::string("{\"kind\":\"") + kind + "\",\"file\":" + jsonString(e.file) +
               ",\"loop\":" + (e.loop ? "true" : "false") + ",\"path\":" + jsonString(e.path) + "}";
    };
    switch (e.kind) {
        case K::PlayMusic: return withFile("music");
        case K::PlayEffect: return withFile("effect");
        case K::StopMusic: return "{\"kind\":\"stop_music\"}";
        case K::StopEffect: return "{\"kind\":\"stop_effect\",\"id\":" + std::to_string(e.id) + "}";
        case K::StopAllEffects: return "{\"kind\":\"stop_all_effects\"}";
        case K::MusicVolume: return "{\"kind\":\"music_volume\",\"volume\":" + number(e.volume) + "}";
        case K::EffectsVolume: return "{\"kind\":\"effects_volume\",\"volume\":" + number(e.volume) + "}";
    }
    return "{}";
}
}  // namespace

std::string runningScreenName() {
    if (eng::Scene* s = eng::Director::get().runningScene(); s && !s->children().empty())
        return s->children().front()->className();
    return "";
}

std::string buildReport(const std::vector<std::string>& hostCalls, const std::string& framesJson) {
    const std::string screen = runningScreenName();
    std::string out = "{\"screen\":" + jsonString(screen) + ",\"pack\":" + jsonString(eng::Files::get().packDir()) +
                      ",\"store\":{";
    bool first = true;
    for (const auto& [key, value] : eng::Store::get().all()) {
        if (!first) out += ",";
        first = false;
        out += jsonString(key) + ":";
        std::visit([&](auto v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) out += v ? "true" : "false";
            else if constexpr (std::is_same_v<T, int>) out += std::to_string(v);
            else out += number(v);
        }, value);
    }
    out += "},\"host_calls\":[";
    for (size_t i = 0; i < hostCalls.size(); ++i) out += (i ? "," : "") + hostCalls[i];
    out += "],\"sounds\":[";
    const auto& h = eng::Audio::get().history();
    for (size_t i = 0; i < h.size(); ++i) out += (i ? "," : "") + soundJson(h[i]);
    out += "]";
    if (!framesJson.empty()) out += ",\"frames\":" + framesJson;
    out += "}\n";
    return out;
}

bool writeReport(const std::string& path, const std::vector<std::string>& hostCalls, const std::string& framesJson) {
    return eng::Files::write(path, buildReport(hostCalls, framesJson));
}
