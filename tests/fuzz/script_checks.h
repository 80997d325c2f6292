#pragma once
// The checks every script fuzz target makes on a script text: never a crash; the whole-text parse and
// the line-at-a-time check agree, to the line and reason of the first bad one, and a good script plays
// (a bounded number of frames of it) through the runner as it is read.
#include "script.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace scriptfuzz {
inline bool known(const std::string& name) { return name == "ScaleMyView" || name == "saveShareCallback"; }

inline void checkScriptText(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::string parseError, checkError;
    const bool parsed = parseScript(text, commands, parseError, known);
    std::istringstream in(text);
    const bool checked = checkScript(in, checkError, known);
    if (parsed != checked || parseError != checkError) std::abort();
    if (!parsed) return;
    std::istringstream again(text);
    ScriptRunner runner(again, known);
    size_t performed = 0;
    for (int frame = 0; frame < 2000 && runner.advance([&](const ScriptCommand& c) {
             if (c.kind == ScriptCommand::Kind::Frames || c.kind == ScriptCommand::Kind::Quit) std::abort();
             ++performed;
         });
         ++frame) {
    }
    if (!runner.error().empty()) std::abort();   // it was checked good
}
}  // namespace scriptfuzz
