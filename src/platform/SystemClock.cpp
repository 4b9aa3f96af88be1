/*
 * Clock functions backed by SDL's millisecond tick counter and delay.
 */
#include <SDL.h>

#include "platform/Clock.h"

namespace kovra::platform {

uint32_t SystemClock::NowMs() { return SDL_GetTicks(); }

void SystemClock::SleepMs(uint32_t milliseconds) { SDL_Delay(milliseconds); }

}  // namespace kovra::platform
