#include <engine/files.h>
#include <engine/picture_writer.h>

#include <png.h>

#include <SDL.h>

#include <condition_variable>
#include <csetjmp>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
void noFlush(png_structp) {}
}  // namespace

bool encodePNG(const Image& picture, bool withAlpha, PngSpeed speed, std::string& out) {
    out.clear();
    if (picture.empty() || picture.rgba.size() < size_t(picture.width) * picture.height * 4) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Rows handed to libpng; outside the jump so the error path frees them.
    std::vector<uint8_t> row(size_t(picture.width) * (withAlpha ? 4 : 3));
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        out.clear();
        return false;
    }
    out.reserve(size_t(picture.width) * picture.height);
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (speed == PngSpeed::Quick) {
        // Row filters cost most of the encode; a photo hardly shrinks with them.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 2);
    }
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* src = picture.at(0, y);
        if (withAlpha) {
            png_write_row(png, src);
            continue;
        }
        for (int x = 0; x < picture.width; ++x) {
            row[size_t(x) * 3] = src[x * 4];
            row[size_t(x) * 3 + 1] = src[x * 4 + 1];
            row[size_t(x) * 3 + 2] = src[x * 4 + 2];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace pictures {
namespace {

struct Job {
    std::shared_ptr<const Image> picture;
    std::string path;
    bool withAlpha = false;
    PngSpeed speed = PngSpeed::Quick;
    Done done;
};

struct Finished {
    Done done;
    bool saved = false;
    std::string why;
};

// The writer: encodes and writes what it is given, in order, and hands the outcomes back. Shaped as the
// preloader's decoder: one thread, one queue, woken by a condition variable.
class Writer {
public:
    Writer()
        : thread_([this] {
              run();
              SDL_TLSCleanup();   // SDL frees its per-thread error buffer only on threads it made
          }) {}
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(m_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void add(Job job) {
        {
            std::lock_guard<std::mutex> lock(m_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    bool pending(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_);
        return isPendingLocked(path);
    }
    void waitFor(const std::string& path) {
        std::unique_lock<std::mutex> lock(m_);
        idle_.wait(lock, [&] { return !isPendingLocked(path); });
    }
    std::vector<Finished> takeFinished() {
        std::lock_guard<std::mutex> lock(m_);
        std::vector<Finished> out;
        out.swap(finished_);
        return out;
    }
    void setWrite(WriteFn write) {
        std::lock_guard<std::mutex> lock(m_);
        write_ = std::move(write);
    }

private:
    bool isPendingLocked(const std::string& path) const {
        if (path.empty()) return !jobs_.empty() || !current_.empty();
        if (current_ == path) return true;
        for (const Job& j : jobs_)
            if (j.path == path) return true;
        return false;
    }
    void run() {
        for (;;) {
            Job job;
            WriteFn write;
            {
                std::unique_lock<std::mutex> lock(m_);
                // Quitting still writes what was handed over: a picture given is never dropped.
                wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                current_ = job.path;
                write = write_;
            }
            Finished f;
            f.done = std::move(job.done);
            std::string png;
            if (!job.picture || !encodePNG(*job.picture, job.withAlpha, job.speed, png)) {
                f.why = "cannot encode the picture " + job.path;
            } else {
                // A folder of its own (the gallery) is made on the first picture written into it.
                std::error_code ec;
                std::filesystem::create_directories(std::filesystem::path(job.path).parent_path(), ec);
                f.saved = write ? write(job.path, png, &f.why) : Files::write(job.path, png, &f.why);
                if (!f.saved && f.why.empty()) f.why = "cannot write " + job.path;
            }
            job.picture.reset();
            {
                std::lock_guard<std::mutex> lock(m_);
                finished_.push_back(std::move(f));
                current_.clear();
            }
            idle_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    std::string current_;   // the path being written
    bool quit_ = false;
    WriteFn write_;
    std::thread thread_;   // last: it starts once everything above is ready
};

std::unique_ptr<Writer> g_writer;
WriteFn g_write;

Writer& writer() {
    if (!g_writer) {
        g_writer = std::make_unique<Writer>();
        g_writer->setWrite(g_write);
    }
    return *g_writer;
}

}  // namespace

void save(std::shared_ptr<const Image> picture, const std::string& path, bool withAlpha, PngSpeed speed, Done done) {
    writer().add({std::move(picture), path, withAlpha, speed, std::move(done)});
}

bool isPending(const std::string& path) { return g_writer && g_writer->pending(path); }

void waitUntilWritten(const std::string& path) {
    if (g_writer) g_writer->waitFor(path);
}

void deliver() {
    if (!g_writer) return;
    for (Finished& f : g_writer->takeFinished())
        if (f.done) f.done(f.saved, f.why);
}

void finish() {
    if (!g_writer) return;
    g_writer->waitFor("");
    deliver();
    g_writer.reset();
}

void setWriter(WriteFn write) {
    g_write = std::move(write);
    if (g_writer) g_writer->setWrite(g_write);
}

}  // namespace pictures
}  // namespace eng
