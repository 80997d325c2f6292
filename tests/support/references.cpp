/*
 * Shrinks a full-size screenshot by block averaging, then either stores the small picture as the
 * running test's reference or compares it with the stored one. The environment is read on each
 * check, so one build serves both modes. Problems are reported through ADD_FAILURE, which marks
 * the test failed but lets it carry on, so one test can report several pictures.
 */
#include "support/references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace mgtest {

eng::Image referenceSized(const eng::Image& shot) {
    eng::Image out;
    // Integer division drops leftover edge pixels: a width of 1026 gives 256, and the last two
    // columns are never read.
    out.width = shot.width / kReferenceScale;
    out.height = shot.height / kReferenceScale;
    // The fill makes alpha 255; the loop below writes only RGB.
    out.rgba.assign(size_t(out.width) * out.height * 4, 255);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kReferenceScale; ++dy)
                for (int dx = 0; dx < kReferenceScale; ++dx) {
                    const uint8_t* p = shot.at(x * kReferenceScale + dx, y * kReferenceScale + dy);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            uint8_t* q = out.at(x, y);
            for (int c = 0; c < 3; ++c) q[c] = uint8_t(sum[c] / (kReferenceScale * kReferenceScale));
        }
    return out;
}

std::string referencePath(const std::string& name) {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string suite = t ? t->test_suite_name() : "none", test = t ? t->name() : "none";
    // Parameterized tests have slashes in their names, which would otherwise add folder levels:
    // "Sizes/MenuTest" becomes "Sizes_MenuTest".
    for (std::string* s : {&suite, &test}) std::replace(s->begin(), s->end(), '/', '_');
    return (std::filesystem::path(MG_TEST_SOURCE_DIR) / "tests" / "references" / suite / (test + "_" + name)).string();
}

void checkReference(const eng::Image& shot, const std::string& name, const std::string& shotPath) {
    const std::string ref = referencePath(name);
    const eng::Image small = referenceSized(shot);
    const char* update = std::getenv("MG_UPDATE_REFERENCES");
    // Unset, empty and "0" all mean compare.
    if (update && *update && std::string(update) != "0") {
        std::error_code ec;
        // An error here is not reported itself; it shows up as the failed save below.
        std::filesystem::create_directories(std::filesystem::path(ref).parent_path(), ec);
        if (!small.savePNG(ref, false)) ADD_FAILURE() << "could not write the reference " << ref;
        return;
    }
    const eng::Image want = eng::Image::loadPNG(ref);
    if (want.empty()) {
        ADD_FAILURE() << "no reference picture " << ref << " for " << shotPath
                      << "; look at the picture, then scripts/update-references makes it";
        return;
    }
    // The loop indexes both pictures with the same coordinates, so their sizes must match first.
    if (want.width != small.width || want.height != small.height) {
        ADD_FAILURE() << shotPath << " is " << small.width << "x" << small.height << " scaled down, its reference "
                      << ref << " " << want.width << "x" << want.height;
        return;
    }
    int changed = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            const uint8_t *a = small.at(x, y), *b = want.at(x, y);
            int d = 0;
            // The largest channel difference counts, not the sum: 24 in all three passes, 25 in
            // one does not.
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
            worst = std::max(worst, d);
            if (d > kReferenceTolerance) {
                if (changed++ == 0) firstX = x, firstY = y;
            }
        }
    // One changed pixel is enough to fail.
    if (changed) {
        const std::string actual = shotPath + ".small.png";
        small.savePNG(actual, false);
        ADD_FAILURE() << shotPath << " differs from its reference " << ref << " at " << changed
                      << " scaled-down pixels (first at " << firstX << "," << firstY << ", worst channel by "
                      << worst << "); look at " << actual
                      << " and, if the change is meant, scripts/update-references writes the new reference";
    }
}

}  // namespace mgtest
