/*
 * Turns the command line into the options of a new SDL platform, which the caller then owns.
 */
#include "platform/sdl_platform_factory.h"

#include <filesystem>
#include <system_error>

#include "platform/sdl_platform.h"

namespace qv {

namespace {

// The running executable's absolute path: the kernel's link when there is one, else argv[0]
// made absolute.
std::string executablePath(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    if (argv0 == nullptr || *argv0 == '\0') return {};
    const std::filesystem::path given = std::filesystem::absolute(argv0, ec);
    // Normalising is textual and resolves no links: "./bin/../game" started in /opt gives
    // /opt/game.
    return ec ? std::string(argv0) : given.lexically_normal().string();
}

}  // namespace

std::unique_ptr<Platform> makeSdlPlatform(int argc, char** argv) {
    PlatformOptions options;
    options.programPath = executablePath(argc > 0 ? argv[0] : nullptr);
    // Starts at 1 because argv[0] has already gone into programPath.
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr) options.arguments.emplace_back(argv[i]);
    }
    options.headless = false;
    // Video is not started here; ensureVideo does that at the first call needing it.
    return std::make_unique<SdlPlatform>(std::move(options));
}

}  // namespace qv
