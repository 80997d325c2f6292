/*
 * Locates the built desktop program, runs shell commands and gives each test its own scratch
 * folder. The process id and test name in the folder's name keep test programs running side by
 * side apart.
 */
#include "support/program.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace mgtest {

// Two parents up from the running binary: /b/tests/x leads to /b/marbleglen.
std::string programPath() {
    if (const char* p = std::getenv("MG_APP_BINARY")) return p;
    // Test programs live in <build>/tests, the program in <build>.
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "marbleglen").string();
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int runCommand(const std::string& command) {
    const int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

void ProgramTest::SetUp() {
    dir_ = fs::temp_directory_path() / ("mg-program-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers from an earlier process that had the same id.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // A fatal failure in SetUp keeps the test body from running.
    if (!fs::exists(programPath())) GTEST_FAIL() << "build the marbleglen program first: " << programPath();
}

void ProgramTest::TearDown() { fs::remove_all(dir_); }

}  // namespace mgtest
