#pragma once
// The persistent key-value store: int, bool and float values in one flat store. Absent keys read
// 0, false, 0.0. `flush` writes the whole store atomically (temporary file, then rename). A damaged
// file is moved aside, logged, and the store starts empty.
#include <map>
#include <string>
#include <variant>

namespace eng {

class Store {
public:
    using Value = std::variant<int, bool, float>;
    static Store& get();
    // Opens (or creates) the store file; loads what is there.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    void setInt(const std::string& key, int v);
    void setBool(const std::string& key, bool v);
    void setFloat(const std::string& key, float v);
    bool has(const std::string& key) const;
    bool flush();                      // false when the file could not be written
    void clear();                      // in memory only (tests)
    const std::map<std::string, Value>& all() const { return values_; }
    unsigned flushCount() const { return flushes_; }

    // The file format (also used by the fuzz target): parses into `out`; false when damaged.
    static bool parse(const std::string& bytes, std::map<std::string, Value>& out);
    static std::string serialize(const std::map<std::string, Value>& values);

private:
    std::string path_;
    std::map<std::string, Value> values_;
    unsigned flushes_ = 0;
};

}  // namespace eng
