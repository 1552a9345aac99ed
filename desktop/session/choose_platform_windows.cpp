#include "platform_choice.h"

// Windows has one window system, and Qt finds it unaided.
void ChoosePlatform(int, const char* const*) { }
