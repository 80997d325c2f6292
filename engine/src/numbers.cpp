#include <engine/numbers.h>

#include <charconv>
#include <cmath>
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
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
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
