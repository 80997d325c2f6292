#pragma once
#include <string>
// Analytics screen reports through the host; the tracking identifier is a setting.
class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const std::string& id);
    static void sendScreen(const std::string& screenName);
    // The configured identifier: MARBLEGLEN_TRACKING_ID when set and not empty, else the built-in default.
    static std::string configuredTrackingId();
};
