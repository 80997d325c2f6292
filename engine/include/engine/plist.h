#pragma once
// XML property lists (dict, array, string, integer, real, true, false, data/date kept as strings).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One value of a property list: a dict, an array or a leaf. Reading a value as a type it cannot become
// gives that type's zero, so a file with an unexpected shape never stops the game.
class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };   // None: no value (absent)
    PlistValue() = default;                               // a None value
    Type type() const { return type_; }                   // what it holds
    bool isDict() const { return type_ == Type::Dict; }   // a <dict>
    bool isArray() const { return type_ == Type::Array; }     // an <array>
    bool isString() const { return type_ == Type::String; }   // a <string> (or <data>, <date>)

    const std::string& asString() const { return str_; }   // "" for other types
    long long asInt() const;                               // numbers and bools convert; else 0
    double asReal() const;                                 // numbers and bools convert; else 0.0
    bool asBool() const;                                   // true, or a non-zero number; else false
    const std::vector<PlistValue>& items() const { return arr_; }   // an array's values; empty otherwise
    const std::map<std::string, PlistValue>& entries() const { return dict_; }   // a dict's keys; empty otherwise
    const PlistValue* find(const std::string& key) const;  // dict lookup; null when absent
    size_t size() const;                                   // entries of a dict or array; 0 otherwise

    // Parses a whole document; on failure returns false and sets *error.
    static bool parse(const std::string& xml, PlistValue& out, std::string* error = nullptr);
    // The same from a file: a bare name is looked up as a resource (override folders, then the pack).
    static bool parseFile(const std::string& path, PlistValue& out, std::string* error = nullptr);

    static PlistValue makeString(std::string s);           // a string value
    static PlistValue makeInt(long long v);                // an integer value
    static PlistValue makeReal(double v);                  // a real value
    static PlistValue makeBool(bool v);                    // true or false
    static PlistValue makeArray(std::vector<PlistValue> v);            // an array of v
    static PlistValue makeDict(std::map<std::string, PlistValue> d);   // a dict of d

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
