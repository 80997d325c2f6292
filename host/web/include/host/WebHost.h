#pragma once
// The browser's host: the page plays the phone app's part. Every call is recorded (for the page's test
// hook); the share sheet hands the picture to the page, which offers the browser's own share sheet or a
// download; a message box shows on the page; analytics stay in the page's console, never a network.
#include <host/HostBridge.h>

#include <string>
#include <vector>

namespace host {

class WebHost : public HostBridge {
public:
    bool hasMethod(const std::string& cls, const std::string& method) const override;
    void call(const HostCall& c) override;

    const std::vector<HostCall>& calls() const { return calls_; }

private:
    std::vector<HostCall> calls_;
};

// The page's host (the web program's bridge).
WebHost& webHost();

}  // namespace host
