// Any bytes as a script for the desktop program, checked as script_checks.h says.
#include "script_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scriptfuzz::checkScriptText(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
