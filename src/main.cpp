// The entry: builds the real platform and hands over to start-up.
#include "shell/startup.h"
#include "platform/sdl_platform_factory.h"

int main(int argc, char** argv) {
    auto platform = qv::makeSdlPlatform(argc, argv);
    return qv::startUp(*platform);
}
