#include <engine/files.h>
#include <engine/picture_writer.h>

#include <png.h>

#include "job_thread.h"

#include <csetjmp>
#include <filesystem>
#include <memory>
#include <mutex>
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

// The writer's seam, read as each picture starts (a test may set it while the thread runs).
std::mutex g_writeMutex;
WriteFn g_write;

// Encodes and writes one picture; what is still queued at stop is written too: a picture given is
// never dropped.
Finished writeOne(Job& job) {
    WriteFn write;
    {
        std::lock_guard<std::mutex> lock(g_writeMutex);
        write = g_write;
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
    return f;
}

using Writer = JobThread<Job, Finished, &Job::path>;
std::unique_ptr<Writer> g_writer;

Writer& writer() {
    if (!g_writer) g_writer = std::make_unique<Writer>(writeOne, AtStop::Finish);
    return *g_writer;
}

}  // namespace

void save(std::shared_ptr<const Image> picture, const std::string& path, bool withAlpha, PngSpeed speed, Done done) {
    writer().add({std::move(picture), path, withAlpha, speed, std::move(done)});
}

bool isPending(const std::string& path) { return g_writer && g_writer->pending(path); }

void waitUntilWritten(const std::string& path) {
    if (g_writer) g_writer->waitWhilePending(path);
}

void deliver() {
    if (!g_writer) return;
    for (Finished& f : g_writer->takeResults())
        if (f.done) f.done(f.saved, f.why);
}

void finish() {
    if (!g_writer) return;
    g_writer->waitWhilePending("");
    deliver();
    g_writer.reset();
}

void setWriter(WriteFn write) {
    std::lock_guard<std::mutex> lock(g_writeMutex);
    g_write = std::move(write);
}

}  // namespace pictures
}  // namespace eng
