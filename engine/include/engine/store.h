#pragma once
// The persistent key-value store: int, bool and float values in one flat store. Absent keys read
// 0, false, 0.0. `flush` writes the whole store atomically (temporary file, then rename). A damaged
// file is moved aside, logged, and the store starts empty.
#include <map>
#include <string>
#include <variant>

namespace eng {

// The game's saved state. Keys are any text without a line break; a value read as another type converts.
class Store {
public:
    using Value = std::variant<int, bool, float>;   // what one key holds
    static Store& get();                            // the one store (boot opens it in the writable folder)
    // Opens (or creates) the store file; loads what is there.
    void open(const std::string& path);
    const std::string& path() const { return path_; }   // the store file; "" before open

    int getInt(const std::string& key, int fallback = 0) const;           // fallback when absent
    bool getBool(const std::string& key, bool fallback = false) const;    // fallback when absent
    float getFloat(const std::string& key, float fallback = 0.0f) const;  // fallback when absent
    void setInt(const std::string& key, int v);        // in memory until flush
    void setBool(const std::string& key, bool v);      // in memory until flush
    void setFloat(const std::string& key, float v);    // in memory until flush
    bool has(const std::string& key) const;            // the key holds a value
    bool flush();                      // false when the file could not be written
    void clear();                      // in memory only (tests)
    const std::map<std::string, Value>& all() const { return values_; }   // every key, sorted
    unsigned flushCount() const { return flushes_; }  // flush calls so far (tests)

    // The file format (also used by the fuzz target): parses into `out`; false when damaged.
    static bool parse(const std::string& bytes, std::map<std::string, Value>& out);
    static std::string serialize(const std::map<std::string, Value>& values);   // the file's bytes for values

private:
    std::string path_;
    std::map<std::string, Value> values_;
    unsigned flushes_ = 0;
};

}  // namespace eng
