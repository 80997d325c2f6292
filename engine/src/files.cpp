#include <engine/files.h>
#include <engine/log.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace fs = std::filesystem;

namespace {

// A resource name stays inside the folders it is looked up in.
bool isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    // An embedded NUL would cut the path short in the C calls, so the file opened would not be the
    // one named.
    if (name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Only a part that is exactly ".." is refused: "a/../b" fails, "a..b/c" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop advances by what went out, and a call
        // interrupted by a signal is retried.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// A new temporary file beside `path`, under a name of its own created exclusively: nothing already in
// the folder (a file or a folder left under any name) can stand in the way of the next write. -1 when
// none can be made.
int createTemporaryBeside(const std::string& path, std::string& tmp) {
    static std::atomic<unsigned> made{0};
    std::random_device seed;
    for (int attempt = 0; attempt < 64; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x%04x.tmp", unsigned(seed()), (unsigned(::getpid()) + made++) & 0xFFFFu);
        tmp = path + suffix;
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void syncFolderOf(const std::string& path) {
    const std::string parent = fs::path(path).parent_path().string();
    // No assignment of "." into the string: GCC 12 warns of overlapping copies in its inlined replace.
    const char* dir = parent.empty() ? "." : parent.c_str();
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Files& Files::get() {
    static Files f;
    return f;
}

void Files::setPackDir(const std::string& dir) { pack_ = dir; }

void Files::addOverrideDir(const std::string& dir) {
    if (!dir.empty()) overrides_.push_back(dir);
}

void Files::clearOverrideDirs() { overrides_.clear(); }

// The first match wins, in the order the override folders were added. An unacceptable name or a
// missing file gives an empty string.
std::string Files::resolve(const std::string& name) const {
    if (!isSafeName(name)) return "";
    for (const std::string& dir : overrides_) {
        std::string p = join(dir, name);
        if (isRegularFile(p)) return p;
    }
    if (!pack_.empty()) {
        std::string p = join(pack_, name);
        if (isRegularFile(p)) return p;
    }
    return "";
}

void Files::setWritableDir(const std::string& dir) {
    // Kept even when the folder can't be created, so writablePath still answers and later writes
    // report their own failures.
    writable_ = dir;
    if (dir.empty()) return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) reportProgressNotSaved("cannot create the folder " + dir + ": " + ec.message());
}

void Files::reportProgressNotSaved(const std::string& why) {
    // The fixed key means only the first cause is logged.
    logOnce("progress-not-saved", "progress will not be saved: " + why);
}

std::string Files::writablePath(const std::string& fileName) const { return join(writable_, fileName); }

// True for folders too, unlike resolve and read, which want a regular file.
bool Files::exists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> Files::read(const std::string& path) {
    if (!isRegularFile(path)) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // A failed read drops what was gathered, so callers never get part of a file. An empty
            // file gives an empty string, not nullopt.
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}

// A temporary file of its own, fsync, rename over the target, fsync the folder: a crash leaves the old
// or the new file.
bool Files::write(const std::string& path, const std::string& bytes, std::string* why) {
    if (path.empty()) return false;
    auto fail = [&](const std::string& what) {
        if (why) *why = what;
        else logError(what);
        return false;
    };
    std::string tmp;
    int fd = createTemporaryBeside(path, tmp);
    if (fd < 0) return fail("cannot write " + path + ": " + std::strerror(errno));
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        if (ok) err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot write " + path + ": " + std::strerror(err));
    }
    syncFolderOf(path);
#ifdef __EMSCRIPTEN__
    // A page's files live in memory: the page copies a written one to the browser's lasting storage.
    EM_ASM({ if (Module.mgFileWritten) Module.mgFileWritten(UTF8ToString($0)); }, path.c_str());
#endif
    return true;
}

}  // namespace eng
