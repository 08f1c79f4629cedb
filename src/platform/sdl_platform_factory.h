#pragma once
// The game's platform: the SDL back-end, given the program's command line.

#include <memory>

#include "platform/platform.h"

namespace qv {

std::unique_ptr<Platform> makeSdlPlatform(int argc, char** argv);

}  // namespace qv
