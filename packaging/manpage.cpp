// Writes marbleglen(6) from the program's own option table, so the manual and --help never differ.
#include "options.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: manpage VERSION DATE > marbleglen.6\n");
        return 2;
    }
    const std::string page = manPage(argv[1], argv[2]);
    return std::fwrite(page.data(), 1, page.size(), stdout) == page.size() ? 0 : 1;
}
