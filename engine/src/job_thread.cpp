#include "job_thread.h"

#include <SDL.h>

namespace eng {

// SDL keeps a per-thread error buffer; it frees it itself only on threads it made.
void endJobThread() { SDL_TLSCleanup(); }

}  // namespace eng
