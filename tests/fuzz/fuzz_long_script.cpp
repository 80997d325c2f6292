// Long scripts: the input's first byte says how often its rest is repeated (up to 4096 times, so lines
// run past the 4096 characters a line may hold and scripts run to thousands of lines), then the whole is
// checked as script_checks.h says.
#include "script_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t times = size_t(data[0]) * 16 + 1;
    const std::string unit(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text;
    text.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i) text += unit;
    scriptfuzz::checkScriptText(text);
    return 0;
}
