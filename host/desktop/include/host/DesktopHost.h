#pragma once
// The desktop stand-in for the phone host: every call is recorded (and logged when verbose); analytics
// screen reports go to "analytics.log" in the writable directory (never over a network; at most two
// files of about 1 MB); the share
// sheet saves a copy of the shared picture into the share folder and says where; "getInstance" (the back
// key on the first screens) asks in the window whether to quit (QuitConfirm.h), in a window and headless alike.
#include <host/HostBridge.h>
#include <host/QuitConfirm.h>

#include <engine/object.h>

#include <string>
#include <vector>

namespace host {

// analytics.log is moved to analytics.log.1 (replacing it) once it holds this many bytes.
constexpr unsigned long long kAnalyticsLogLimit = 1 << 20;

class DesktopHost : public HostBridge {
public:
    bool hasMethod(const std::string& cls, const std::string& method) const override;
    void call(const HostCall& c) override;

    const std::vector<HostCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); trackingId_.clear(); }
    // The quit question while it shows; null otherwise.
    QuitConfirm* quitConfirm() const { QuitConfirm* q = quitConfirm_.get(); return q && q->isRunning() ? q : nullptr; }
    const std::string& trackingId() const { return trackingId_; }
    // Logs every call when set (the desktop program's --verbose); calls are recorded either way.
    void setVerbose(bool verbose) { verbose_ = verbose; }
    // Where the share sheet saves its copies (created when missing); "" makes no copies.
    void setShareFolder(const std::string& dir) { shareFolder_ = dir; }
    const std::string& shareFolder() const { return shareFolder_; }
    std::string picturesPlace() const override { return shareFolder_; }

private:
    static constexpr int kQuitConfirmZ = 100000;   // over everything the screen draws
    void askBeforeQuitting();
    void appendAnalytics(const std::string& screen) const;
    void saveSharedCopy(const std::string& picture, bool tell) const;
    std::string shareFolder_;
    std::vector<HostCall> calls_;
    std::string trackingId_;
    eng::Weak<QuitConfirm> quitConfirm_;
    bool verbose_ = false;
};

// The user's pictures folder: $XDG_PICTURES_DIR, else the one named in the XDG user-dirs file, else
// ~/Pictures; "" without a home folder.
std::string xdgPicturesDir();

// The process's desktop host (the default bridge).
DesktopHost& desktopHost();

// A host call as a JSON object: {"class":..., "method":..., "args":[...]}.
std::string callToJson(const HostCall& c);

}  // namespace host
