#include <engine/files.h>
#include <engine/log.h>
#include <engine/numbers.h>
#include <engine/store.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

// File layout, one record per line:
//   MGSTORE 1
//   <type i|b|f> <key length> <key bytes> <value>
//   END <crc32 of every byte before this line, 8 hex digits>
// The key length lets keys hold spaces; the checksum catches truncation and bit rot.

namespace eng {
namespace {

constexpr std::string_view kHeader = "MGSTORE 1\n";
constexpr int kDamagedKept = 9;   // numbered damaged files beside the first
constexpr uintmax_t kMaxFileBytes = 64u << 20;

uint32_t crc32(std::string_view data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// What older builds wrote for a float that was not a number; the record is dropped, the file kept.
bool nonFiniteText(std::string_view s) { return s == "nan" || s == "-nan" || s == "inf" || s == "-inf"; }

bool parseLength(std::string_view s, size_t& out) {
    if (s.empty() || s.size() > 9) return false;   // no key is near a gigabyte long
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = 0;
    for (char c : s) out = out * 10 + size_t(c - '0');
    return true;
}

std::string formatFloat(float v) {
    char buf[64];
#ifdef __EMSCRIPTEN__
    // This libc++ has no to_chars for floats: the fewest digits that read back exactly, as it would give.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v || digits == 9) break;
    }
    return buf;
#else
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);   // shortest text that reads back exactly
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
#endif
}

bool validKey(const std::string& key) { return key.find('\n') == std::string::npos; }

int floatToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return int(f);
}

}  // namespace

Store& Store::get() {
    static Store s;
    return s;
}

bool Store::parse(const std::string& bytes, std::map<std::string, Value>& out) {
    std::string_view in(bytes);
    if (in.substr(0, kHeader.size()) != kHeader) return false;
    std::map<std::string, Value> values;
    std::vector<std::string> dropped;
    size_t pos = kHeader.size();
    for (;;) {
        std::string_view rest = in.substr(pos);
        if (rest.substr(0, 4) == "END ") {
            std::string_view sum = rest.substr(4);
            if (!sum.empty() && sum.back() == '\n') sum.remove_suffix(1);
            if (sum.size() != 8) return false;
            uint32_t want = 0;
            auto [p, ec] = std::from_chars(sum.data(), sum.data() + sum.size(), want, 16);
            if (ec != std::errc() || p != sum.data() + sum.size()) return false;
            if (crc32(in.substr(0, pos)) != want) return false;
            for (const std::string& key : dropped)
                logOnce("store-nonfinite:" + key, "the store held no number for " + key + "; dropped");
            out = std::move(values);
            return true;
        }
        // <type> <length> <key> <value>\n
        if (rest.size() < 2 || rest[1] != ' ') return false;
        char type = rest[0];
        if (type != 'i' && type != 'b' && type != 'f') return false;
        size_t lenEnd = rest.find(' ', 2);
        if (lenEnd == std::string_view::npos) return false;
        size_t keyLen = 0;
        if (!parseLength(rest.substr(2, lenEnd - 2), keyLen)) return false;
        size_t keyStart = lenEnd + 1;
        if (keyLen > rest.size() - keyStart) return false;
        std::string_view key = rest.substr(keyStart, keyLen);
        if (key.find('\n') != std::string_view::npos) return false;
        size_t valueStart = keyStart + keyLen;
        if (valueStart >= rest.size() || rest[valueStart] != ' ') return false;
        ++valueStart;
        size_t lineEnd = rest.find('\n', valueStart);
        if (lineEnd == std::string_view::npos) return false;
        std::string_view text = rest.substr(valueStart, lineEnd - valueStart);
        Value v;
        if (type == 'i') {
            int i;
            if (!parseInteger(text, i)) return false;
            v = i;
        } else if (type == 'b') {
            if (text != "0" && text != "1") return false;
            v = (text == "1");
        } else {
            float f;
            if (nonFiniteText(text)) {
                dropped.emplace_back(key);
                pos += lineEnd + 1;
                continue;
            }
            if (!parseDecimal(text, f)) return false;
            v = f;
        }
        values[std::string(key)] = v;   // a repeated key: the last one wins
        pos += lineEnd + 1;
    }
}

std::string Store::serialize(const std::map<std::string, Value>& values) {
    std::string out(kHeader);
    for (const auto& [key, v] : values) {
        if (!validKey(key)) continue;
        char type = 'i';
        std::string text;
        if (const int* i = std::get_if<int>(&v)) {
            text = std::to_string(*i);
        } else if (const bool* b = std::get_if<bool>(&v)) {
            type = 'b';
            text = *b ? "1" : "0";
        } else {
            type = 'f';
            text = formatFloat(std::get<float>(v));
        }
        out += type;
        out += ' ';
        out += std::to_string(key.size());
        out += ' ';
        out += key;
        out += ' ';
        out += text;
        out += '\n';
    }
    char end[16];
    std::snprintf(end, sizeof end, "END %08x\n", crc32(out));
    out += end;
    return out;
}

void Store::open(const std::string& path) {
    if (!path_.empty()) writePending();   // what the last frame asked for goes to the file it was meant for
    pending_ = false;
    lastWriteOk_ = true;
    path_ = path;
    values_.clear();
    if (!Files::exists(path)) return;
    // No store the game writes comes near this; a file beyond it is not read into memory at all.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    std::optional<std::string> bytes;
    if (!sizeError && size <= kMaxFileBytes) bytes = Files::read(path);
    std::map<std::string, Value> loaded;
    if (bytes && parse(*bytes, loaded)) {
        values_ = std::move(loaded);
        return;
    }
    // Keep the damaged file for a look later, but never let it stop the game. An older damaged file
    // is kept too: the new one takes the first free name of ".damaged", ".damaged.1" .. ".damaged.9",
    // and only when all are taken does it replace the last.
    std::string aside = path + ".damaged";
    for (int n = 1; n <= kDamagedKept && Files::exists(aside); ++n) aside = path + ".damaged." + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec)
        logError("the store " + path + " is damaged and could not be moved aside (" + ec.message() +
                 "); starting empty");
    else
        logError("the store " + path + " is damaged; moved to " + aside + " and starting empty");
}

int Store::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    return floatToInt(std::get<float>(it->second));
}

bool Store::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    if (const int* i = std::get_if<int>(&it->second)) return *i != 0;
    return std::get<float>(it->second) != 0.0f;
}

float Store::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    if (const int* i = std::get_if<int>(&it->second)) return float(*i);
    return std::get<bool>(it->second) ? 1.0f : 0.0f;
}

namespace {
bool acceptKey(const std::string& key) {
    if (validKey(key)) return true;
    logOnce("store-key:" + key, "store keys cannot hold a line break; ignored");
    return false;
}
}  // namespace

void Store::setInt(const std::string& key, int v) {
    if (acceptKey(key)) values_[key] = v;
}

void Store::setBool(const std::string& key, bool v) {
    if (acceptKey(key)) values_[key] = v;
}

void Store::setFloat(const std::string& key, float v) {
    // The file holds decimal numbers only; "nan" or "inf" would not read back.
    if (!std::isfinite(v)) {
        logOnce("store-nonfinite-set:" + key, "store: " + key + " cannot hold a value that is not a finite number; ignored");
        return;
    }
    if (acceptKey(key)) values_[key] = v;
}

bool Store::has(const std::string& key) const { return values_.count(key) != 0; }

bool Store::flush() {
    ++flushes_;
    if (path_.empty()) return false;
    if (!atFrameEnd_) return write();
    pending_ = true;
    return lastWriteOk_;
}

void Store::setWriteAtFrameEnd(bool on) {
    if (!on) writePending();
    atFrameEnd_ = on;
}

bool Store::writePending() {
    if (!pending_) return true;
    return write();
}

bool Store::write() {
    pending_ = false;
    ++writes_;
    // The game flushes after every change: a folder that cannot be written is told once, not each time.
    std::string why;
    lastWriteOk_ = Files::write(path_, serialize(values_), &why);
    if (!lastWriteOk_) Files::reportProgressNotSaved(why);
    return lastWriteOk_;
}

void Store::clear() { values_.clear(); }

}  // namespace eng
