#pragma once
// Numbers read from outside text (host events, the command line, the store, plists, fonts, scripts).
// The whole text must be one plain decimal number: no spaces, no sign but a leading '-', no hex,
// no "nan" or "inf". Anything else is refused, so a typo never turns into a surprising value.
#include <string_view>

namespace eng {

// A decimal integer such as "42" or "-7"; false when empty, out of range or holding anything else.
bool parseInteger(std::string_view text, long long& out);
// The same within the range of int.
bool parseInteger(std::string_view text, int& out);
// A finite decimal number such as "90", "-0.5", "2.", ".25" or "1e-3"; false for anything else.
bool parseDecimal(std::string_view text, double& out);
// The same, refused when it does not fit a float either.
bool parseDecimal(std::string_view text, float& out);

}  // namespace eng
