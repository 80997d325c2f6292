#include "host/JsonString.h"

#include <cstdint>
#include <cstdio>

namespace host {

namespace {
void escape(std::string& out, uint32_t code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(code));
    out += buf;
}

// The length of the valid UTF-8 sequence at s[i] and its code point; 0 when the byte there starts none
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, or cut short).
size_t utf8At(const std::string& s, size_t i, uint32_t& code) {
    const auto b = [&](size_t k) { return uint8_t(s[i + k]); };
    const uint8_t c = b(0);
    size_t len = 0;
    uint32_t min = 0;
    if (c >= 0xC2 && c <= 0xDF) len = 2, code = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, code = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, code = c & 0x07, min = 0x10000;
    else return 0;
    if (s.size() - i < len) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (b(k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return len;
}
}  // namespace

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const unsigned char ch = uint8_t(s[i]);
        if (ch < 0x80) {
            ++i;
            switch (ch) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (ch < 0x20 || ch == 0x7F) escape(out, ch);
                    else out += char(ch);
            }
            continue;
        }
        uint32_t code = 0;
        const size_t len = utf8At(s, i, code);
        if (len == 0) {
            // A byte that is not UTF-8 stands as the character of its value, so distinct bytes stay apart.
            escape(out, ch);
            ++i;
            continue;
        }
        // The C1 controls and the line and paragraph separators: some line readers end a line at them.
        if (code <= 0x9F || code == 0x2028 || code == 0x2029) escape(out, code);
        else out.append(s, i, len);
        i += len;
    }
    return out + "\"";
}

}  // namespace host
