/*
 * Reads property-list XML into a tree of PlistValue and gives forgiving typed access to it.
 * parseFile() finds and reads the bytes, parse() checks the outer <plist> element, and readValue()
 * descends through dicts and arrays, building each node with a make function. One bad element
 * fails the whole document, and the reason travels back up as text. In a finished value, type_
 * says which stored field counts.
 */
#include <engine/files.h>
#include <engine/numbers.h>
#include <engine/plist.h>

#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace eng {
namespace {

// Deep enough for any real description file, shallow enough that recursion is never a danger.
constexpr int kMaxDepth = 64;

// Null counts as empty text. The view points into the caller's buffer, which must outlive it.
std::string_view trimmed(const char* text) {
    std::string_view s = text ? text : "";
    while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
    return s;
}

// Property-list writers may put a '+' before a number; past it, the shared strict reading holds.
std::string_view withoutPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" keeps its plus so that the strict reader refuses it instead of
    // returning -5. A lone "+" is left to fail too.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

// The whole text of an element that must hold only text (entities already decoded).
bool textOf(const tinyxml2::XMLElement* e, std::string& out, std::string& error) {
    out.clear();
    // Joins every text node, so a comment in the middle does not cut the value short: "a", a
    // comment, then "b" reads as "ab".
    for (const tinyxml2::XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
        if (const tinyxml2::XMLText* t = n->ToText()) {
            out += t->Value();
        } else if (n->ToElement()) {
            error = std::string("<") + e->Name() + "> holds an element";
            return false;
        }
    }
    return true;
}

// Returns false in all cases, so a caller can report and leave in one statement.
bool fail(std::string& error, const tinyxml2::XMLElement* e, const std::string& what) {
    error = what + " (line " + std::to_string(e->GetLineNum()) + ")";
    return false;
}

// Calls itself for each nested value, one level deeper. The outermost value is at depth 1, so 64
// levels are accepted and the 65th is refused. `out` is assigned only on success.
bool readValue(const tinyxml2::XMLElement* e, int depth, PlistValue& out, std::string& error) {
    if (depth > kMaxDepth) return fail(error, e, "nested too deeply");
    const std::string_view name = e->Name();
    if (name == "dict") {
        std::map<std::string, PlistValue> entries;
        // Children come in key and value pairs, and each turn of the loop consumes two elements.
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::string_view(k->Name()) != "key")
                return fail(error, k, std::string("<dict> expects <key>, found <") + k->Name() + ">");
            std::string key;
            if (!textOf(k, key, error)) return false;
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) return fail(error, k, "<key>" + key + "</key> has no value");
            PlistValue value;
            if (!readValue(v, depth + 1, value, error)) return false;
            // A repeated key replaces the earlier value, so the last one wins.
            entries[key] = std::move(value);
            // Moves onto the value, so the loop's own step lands on the next key rather than
            // reading the value as one.
            k = v;
        }
        out = PlistValue::makeDict(std::move(entries));
        return true;
    }
    if (name == "array") {
        std::vector<PlistValue> items;
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            PlistValue value;
            if (!readValue(c, depth + 1, value, error)) return false;
            items.push_back(std::move(value));
        }
        out = PlistValue::makeArray(std::move(items));
        return true;
    }
    if (name == "true" || name == "false") {
        if (e->FirstChildElement()) return fail(error, e, "<" + std::string(name) + "> holds an element");
        out = PlistValue::makeBool(name == "true");
        return true;
    }
    std::string text;
    // Dates and data stay as plain text: nothing is decoded, and surrounding whitespace is kept.
    if (name == "string" || name == "date" || name == "data") {
        if (!textOf(e, text, error)) return false;
        out = PlistValue::makeString(std::move(text));
        return true;
    }
    if (name == "integer") {
        if (!textOf(e, text, error)) return false;
        long long v = 0;
        // Whitespace around the number is allowed, but the rest must be a whole decimal number: an
        // empty element, "12px" or "0x10" fails.
        if (!parseInteger(withoutPlus(trimmed(text.c_str())), v)) return fail(error, e, "bad <integer> \"" + text + "\"");
        out = PlistValue::makeInt(v);
        return true;
    }
    if (name == "real") {
        if (!textOf(e, text, error)) return false;
        double v = 0;
        if (!parseDecimal(withoutPlus(trimmed(text.c_str())), v)) return fail(error, e, "bad <real> \"" + text + "\"");
        out = PlistValue::makeReal(v);
        return true;
    }
    return fail(error, e, "unknown element <" + std::string(name) + ">");
}

}  // namespace

long long PlistValue::asInt() const {
    switch (type_) {
    case Type::Integer: return int_;
    case Type::Bool: return bool_ ? 1 : 0;
    case Type::Real:
        if (std::isnan(real_)) return 0;
        // Casting a double outside the range of long long is undefined, so values are pinned just
        // short of the limit, about 9.22e18. Within it the fraction is dropped: -2.7 gives -2.
        if (real_ >= 9.2e18) return std::numeric_limits<long long>::max();
        if (real_ <= -9.2e18) return std::numeric_limits<long long>::min();
        return (long long)real_;
    default: return 0;
    }
}

// Integers beyond 2^53 may be rounded, since a double cannot hold them all exactly.
double PlistValue::asReal() const {
    switch (type_) {
    case Type::Real: return real_;
    case Type::Integer: return double(int_);
    case Type::Bool: return bool_ ? 1.0 : 0.0;
    default: return 0.0;
    }
}

// Text is not interpreted: a string holding "true" gives false.
bool PlistValue::asBool() const {
    switch (type_) {
    case Type::Bool: return bool_;
    case Type::Integer: return int_ != 0;
    case Type::Real: return real_ != 0.0;
    default: return false;
    }
}

// Null covers both a missing key and a value that is not a dict, so callers can look up without
// testing the type. The pointer refers into this dict and must not outlive the entry.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : &it->second;
}

// Counts children only, so a string has size 0 whatever its length.
size_t PlistValue::size() const {
    if (type_ == Type::Dict) return dict_.size();
    if (type_ == Type::Array) return arr_.size();
    return 0;
}

// On failure `out` keeps its old value, and `error` may be null if the reason is not wanted.
bool PlistValue::parse(const std::string& xml, PlistValue& out, std::string* error) {
    std::string reason;
    auto failWith = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The document lives only for this call; readValue() copies names and text into strings, so
    // the result does not point into it.
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return failWith(std::string("malformed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "?"));
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) return failWith("no root element");
    if (std::string_view(root->Name()) != "plist") return failWith(std::string("root is <") + root->Name() + ">, not <plist>");
    const tinyxml2::XMLElement* top = root->FirstChildElement();
    if (!top) return failWith("<plist> is empty");
    if (top->NextSiblingElement()) return failWith("<plist> holds more than one value");
    PlistValue value;
    if (!readValue(top, 1, value, reason)) return failWith(reason);
    out = std::move(value);
    return true;
}

bool PlistValue::parseFile(const std::string& path, PlistValue& out, std::string* error) {
    // A bare resource name is looked up in the override folders and the pack.
    std::string full = Files::get().resolve(path);
    // A path that does not resolve is tried as it was given.
    if (full.empty()) full = path;
    std::optional<std::string> bytes = full.empty() ? std::nullopt : Files::read(full);
    if (!bytes) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::string reason;
    if (!parse(*bytes, out, &reason)) {
        if (error) *error = path + ": " + reason;
        return false;
    }
    return true;
}

// Here and in the functions below, the type is set together with the one field it selects; setting
// one without the other would make the accessors read a default.
PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.type_ = Type::String;
    v.str_ = std::move(s);
    return v;
}

PlistValue PlistValue::makeInt(long long i) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.int_ = i;
    return v;
}

PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = d;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items) {
    PlistValue v;
    v.type_ = Type::Array;
    v.arr_ = std::move(items);
    return v;
}

// The map orders entries by key, so the order in the file is not kept.
PlistValue PlistValue::makeDict(std::map<std::string, PlistValue> d) {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::move(d);
    return v;
}

}  // namespace eng
