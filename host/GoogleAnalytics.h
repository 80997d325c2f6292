#pragma once
#include <string>
// Analytics screen reports through the host; the tracking identifier is a setting.
class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const std::string& id);
    static void sendScreen(const std::string& screenName);
};
