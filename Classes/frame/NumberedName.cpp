/*
 * Formats into a 128-byte buffer, so a longer name is cut to 127 characters.
 */
#include "frame/NumberedName.h"

#include <cstdio>

std::string numberedName(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}
