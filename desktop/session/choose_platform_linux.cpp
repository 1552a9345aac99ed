#include "platform_choice.h"
#include "wayland_decorations.h"

#include <cstdlib>

void ChoosePlatform(int argc, const char* const* argv)
{
    if (RunThroughXwayland(ReadSessionFacts(argc, argv), CompositorDrawsFrames))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}
