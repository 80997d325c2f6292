/*
 * Forwards tracker setup and screen names to the host's analytics class as string arguments, and
 * picks the tracking identifier from the environment or a built-in default.
 */
#include "host/GoogleAnalytics.h"

#include "host/HostBridge.h"

#include <cstdlib>

namespace {
// The one place the default identifier lives; deployments set MARBLEGLEN_TRACKING_ID instead.
constexpr const char* kDefaultTrackingId = "UA-00000000-1";
}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    host::callStatic(host::kAnalyticsClass, "setTrackerWithTrackingId", {id});
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    host::callStatic(host::kAnalyticsClass, "sendScreen", {screenName});
}

std::string GoogleAnalytics::configuredTrackingId() {
    const char* env = std::getenv("MARBLEGLEN_TRACKING_ID");
    // A variable that is set but empty counts as unset.
    return env && *env ? env : kDefaultTrackingId;
}
