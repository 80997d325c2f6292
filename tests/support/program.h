#pragma once
// Runs of the desktop program from tests: where the program is built, a scratch folder per test (with
// an empty data folder in it), and files read back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace mgtest {

// $MG_APP_BINARY, else <build>/marbleglen beside the test programs' folder.
std::string programPath();
std::string slurp(const std::filesystem::path& p);
// Waits for a shell command; its exit status, or -1 when it did not exit normally.
int runCommand(const std::string& command);

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path dir_;
};

}  // namespace mgtest
