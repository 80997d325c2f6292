#pragma once
// Where a launch spends its time on the way to its first frame: each mark closes the phase since the
// mark before (or since begin), by the wall clock and by this thread's CPU clock. Marks once the first
// frame is presented are not kept, so the steady frames cost nothing here.
#include <string>
#include <vector>

namespace eng::launch {

// One phase of the launch, closed by a mark.
struct Phase {
    std::string name;    // what the mark called it
    double wallMs = 0;   // wall time since the mark before
    double cpuMs = 0;    // the marking thread's CPU time since the mark before
};

void begin();                       // the program starts: phases are counted from here, a new launch
void mark(const char* phase);       // the phase that just ended; nothing after firstFramePresented
void firstFramePresented();         // the engine's first present has ended (marks "present")
bool firstFrameDone();              // true after firstFramePresented, until the next begin
std::vector<Phase> phases();        // in the order they ended
double firstFrameClockMs();         // the steady clock (ms since its own epoch) at the first present's end; 0 before

}  // namespace eng::launch
