#pragma once
// The narrow bridge between the game and its host app. The game calls static host methods by class and
// method name, fire-and-forget; the host answers nothing. A host that lacks a method skips it.
#include <string>
#include <vector>

namespace host {

// Host classes the game talks to.
inline constexpr const char* kActivityClass = "com/tovrenta/marbleglen/Marbleglen";
inline constexpr const char* kEngineActivityClass = "org/marbleglen/lib/EngineActivity";
inline constexpr const char* kImageClass = "com/tovrenta/marbleglen/ImageSaver";
inline constexpr const char* kAnalyticsClass = "com/tovrenta/marbleglen/Analytics";

// Every static host method the game calls, with the number of string arguments it passes.
struct HostMethod {
    const char* cls;
    const char* method;
    int stringArgs;
};
inline constexpr HostMethod kHostMethods[] = {
    {kActivityClass, "showMore", 0},
    {kActivityClass, "hideMore", 0},
    {kActivityClass, "mainScreenTrue", 0},
    {kActivityClass, "mainScreenFalse", 0},
    {kActivityClass, "getInstance", 0},
    {kActivityClass, "call_multilang", 1},
    {kEngineActivityClass, "showInterstitialAd", 0},
    {kEngineActivityClass, "showMessageBox", 1},
    {kImageClass, "SaveImageAndroidJNI", 1},
    {kImageClass, "SaveToPictures", 1},
    {kAnalyticsClass, "setTrackerWithTrackingId", 1},
    {kAnalyticsClass, "sendScreen", 1},
};
// The entry of kHostMethods for a class and method, or null when the game never calls it.
const HostMethod* findHostMethod(const std::string& cls, const std::string& method);

struct HostCall {
    std::string cls;
    std::string method;
    std::vector<std::string> args;
};

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // True when the host has the method (a missing one is skipped by the caller, silently).
    virtual bool hasMethod(const std::string& cls, const std::string& method) const = 0;
    virtual void call(const HostCall& c) = 0;
    // Where the host keeps copies of the pictures the game shares or saves, to tell the parent; "" when
    // it shows a share sheet instead (a phone) or keeps none.
    virtual std::string picturesPlace() const { return {}; }
};

// The bridge in use. The program picks its host (the desktop program the desktop host, tests a
// recording one); with none installed every call is skipped.
HostBridge& bridge();
void setBridge(HostBridge* b);   // not owned; null leaves the game without a host
// Calls through the bridge when the host has the method.
void callStatic(const std::string& cls, const std::string& method, std::vector<std::string> args = {});
// The bridge's picturesPlace().
std::string picturesPlace();

}  // namespace host
