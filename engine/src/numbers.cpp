#include <engine/numbers.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace eng {
namespace {

// from_chars already takes no leading '+' or space and no "0x"; it does take "nan" and "inf", which
// the finiteness check turns away, and it reports a value beyond range as an error.
template <class T>
bool whole(std::string_view text, T& out) {
    if (text.empty()) return false;
    T v{};
#ifdef __EMSCRIPTEN__
    // This libc++ has from_chars for whole numbers only: decimals go through strtod (always the "C"
    // locale here), held to the same rules: no sign '+', no space, no hex, the whole text, in range.
    if constexpr (std::is_floating_point_v<T>) {
        if (text[0] == '+' || text.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos) return false;
        const std::string copy(text);
        char* end = nullptr;
        errno = 0;
        const double d = std::strtod(copy.c_str(), &end);
        if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
        if (std::is_same_v<T, float> && std::isfinite(d) && std::fabs(d) > 3.40282346638528859812e+38) return false;
        v = T(d);
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
    }
#else
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
#endif
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

bool parseInteger(std::string_view text, long long& out) { return whole(text, out); }
bool parseInteger(std::string_view text, int& out) { return whole(text, out); }
bool parseDecimal(std::string_view text, double& out) { return whole(text, out); }
bool parseDecimal(std::string_view text, float& out) { return whole(text, out); }

}  // namespace eng
