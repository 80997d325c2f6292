#pragma once
// XML property lists (dict, array, string, integer, real, true, false, data/date kept as strings).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };
    PlistValue() = default;
    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }

    const std::string& asString() const { return str_; }   // "" for other types
    long long asInt() const;                               // numbers and bools convert; else 0
    double asReal() const;
    bool asBool() const;
    const std::vector<PlistValue>& items() const { return arr_; }
    const std::map<std::string, PlistValue>& entries() const { return dict_; }
    const PlistValue* find(const std::string& key) const;  // dict lookup; null when absent
    size_t size() const;

    // Parses a whole document; on failure returns false and sets *error.
    static bool parse(const std::string& xml, PlistValue& out, std::string* error = nullptr);
    static bool parseFile(const std::string& path, PlistValue& out, std::string* error = nullptr);

    static PlistValue makeString(std::string s);
    static PlistValue makeInt(long long v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    static PlistValue makeArray(std::vector<PlistValue> v);
    static PlistValue makeDict(std::map<std::string, PlistValue> d);

private:
    Type type_ = Type::None;
    std::string str_;
    long long int_ = 0;
    double real_ = 0;
    bool bool_ = false;
    std::vector<PlistValue> arr_;
    std::map<std::string, PlistValue> dict_;
};

}  // namespace eng
