// quarnvale-levelprove: proves levels completable and writes their recordings, and measures them.
//
//   quarnvale-levelprove --game BIN_DIR [--out DIR] [--pictures DIR] [--budget N] [--near-cost C]
//                        [--simplify 0|1] [--centre R] [--threads N] LEVEL...
//   quarnvale-levelprove --game BIN_DIR [--width W --height H] --trace FILE LEVEL
//   quarnvale-levelprove --game BIN_DIR --report [--routes DIR] [--jitters N] [--jitter-frames F]
//                        [--seed S] [--threads N]
//                        [--secret-budget N] [--report-out FILE] [--details] [LEVEL...]
// LEVEL is 1..12. A route is searched at 1920 x 1080 and kept only when the same keys also
// complete the level at 1024 x 576 and 3840 x 2160 (pixel-exact collisions differ a little between
// tile sizes); otherwise the search runs again at those sizes. Writes DIR/Lxx.keys for every proved
// level, with --pictures DIR/Lxx.png (the level whole at 1024 x 576's tile size with the creatures'
// paths and the route), and prints a line of facts about it. The route found is then simplified
// (--simplify 0 keeps it as found): every jump, pause and short step back it can do without is
// taken out; and made less exact with --centre R (0, not at all, by default): each press and
// release moved to the middle of the shifts within R frames that still complete the level; both
// on --threads (4) games at once.
// --near-cost C makes the search keep its distance from creatures and hazards (level_prover.h). Exit code 1 when a level cannot be proved, with the
// reason: the key or the exit not reached and the nearest cell the search got to.
//
// --report (every level when none is named) prints one line a level, in level order:
//   L01 forgiveness 0.97 secrets 2 seconds 64.7 tight-jumps 1 hits-risked 3
// measured at 1920 x 1080 on the route proved (or, with --routes DIR, on DIR/Lxx.keys where it
// exists); level_report.h says what each column counts. --jitters (200) replays per level,
// --jitter-frames (3) their largest shift, --seed (1) for their shifts, --threads (4) games playing at once, --report-out FILE writes the
// table there too. --details adds under each level's line: a line for every group of items off the
// route; where the failing jittered replays ended (a life lost or not completed), cell by cell;
// where they first went wrong, watched beside the route (replay_watch.h: lag, life or missed key),
// by cell, most common first, with the share of the failing replays; and the route's keys, most
// often missed first, with how many replays never take each and how many miss it first. The table
// is the same with or without --details.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "level_prover.h"
#include "level_report.h"
#include "levels/map_renderer.h"
#include "levels/map_store.h"
#include "platform/encoders/png_encoder.h"
#include "shell/game_states.h"
#include "shell/startup.h"

namespace {

struct Game {
    std::unique_ptr<qv::prove::ProverPlatform> platform;
    std::unique_ptr<qv::GameState> game;
};

Game startGame(const std::string& binDir, int width, int height) {
    qv::PlatformOptions options;
    options.programPath = binDir + "/quarnvale";
    options.headless = true;
    Game g{std::make_unique<qv::prove::ProverPlatform>(options), std::make_unique<qv::GameState>()};
    g.platform->setDesktopSize(width, height);
    if (!qv::runStartUp(*g.game, *g.platform)) g.game.reset();
    return g;
}

// Whether the recording completes the level with ten keys and a life left; `why` says how it ended.
bool completes(Game& g, int level, const qv::Recording& recording, std::string& why, int& lives) {
    std::vector<std::string> trace = qv::prove::traceRecording(*g.game, *g.platform, level, recording);
    qv::GameState& game = *g.game;
    lives = game.play.lives;
    std::ostringstream s;
    s << game.screenWidth << " x " << game.screenHeight << ": state " << game.gameState << ", " << game.play.keys
      << " keys, " << game.play.lives << " lives after " << trace.size() << " frames";
    why = s.str();
    return game.gameState == qv::state::LevelComplete && game.play.keys == 10 && game.play.lives >= 1;
}

// What a level holds, for the notes: items by kind, hazard cells, creatures by kind.
std::string levelFacts(qv::GameState& game, const std::string& id) {
    const qv::MapRecord* map = qv::findMap(game.maps, id);
    std::map<std::int64_t, int> count;
    for (int c = 0; map && c < map->width; ++c)
        for (int r = 0; r < map->height; ++r) ++count[qv::getTile(game.maps, id, 1, c, r)];
    std::map<std::int64_t, int> kinds;
    for (const auto& creature : game.creatures) ++kinds[creature.kind];
    std::ostringstream s;
    s << "keys " << count[28] << ", diamonds " << count[167] << ", coins " << count[143] << ", hearts " << count[215]
      << ", hazard cells " << count[60] << "; creatures: small bugs " << kinds[1] << ", bats " << kinds[2]
      << ", big bugs " << kinds[3] << ", red bugs " << kinds[4] << ", fish " << kinds[5];
    return s.str();
}

// The whole level as the game draws it (strip by strip through the map renderer), each
// creature's path from its first turning point (red) to its second, and the proven route: a dot
// where the player was every fourth frame, a ring where it took a key.
bool writeOverview(Game& g, int level, const qv::Recording& recording, const std::string& path) {
    qv::GameState& game = *g.game;
    qv::prove::ProverPlatform& platform = *g.platform;
    const std::vector<std::string> trace = qv::prove::traceRecording(game, platform, level, recording);
    const std::string id = game.level.levelMapId;
    const qv::MapRecord* map = qv::findMap(game.maps, id);
    if (map == nullptr) return false;
    const int T = game.layout.tileSize, W = game.screenWidth;
    const int width = static_cast<int>(map->width) * T, height = static_cast<int>(map->height) * T;
    const int top = game.screenHeight - height;  // where row 0 is drawn
    std::vector<qv::Colour> picture(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
    auto put = [&](int x, int y, qv::Colour c) {
        if (x >= 0 && y >= 0 && x < width && y < height) picture[static_cast<std::size_t>(y) * width + x] = c;
    };
    const qv::MapRenderer saved = game.renderer;
    for (int x0 = 0; x0 < width; x0 += W) {
        qv::setMapOffsetX(game.renderer, -x0);
        qv::setMapOffsetY(game.renderer, top);
        qv::drawMap(game.renderer, game.maps, platform, id);
        const qv::Surface& screen = platform.screenSurface();
        for (int y = std::max(0, top); y < screen.height; ++y)
            for (int x = 0; x < W && x0 + x < width; ++x) put(x0 + x, y - top, screen.at(x, y));
    }
    game.renderer = saved;
    auto box = [&](int cx, int cy, int r, qv::Colour c, bool ring) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (!ring || std::abs(x) == r || std::abs(y) == r) put(cx + x, cy + y, c);
    };
    // Creature paths, read from the map's list (kind, direction, start cell, end cell).
    const std::string list = qv::mapPropertyText(game.maps, id, 11) + "," + qv::mapPropertyText(game.maps, id, 12);
    std::vector<long> fields;
    std::stringstream in(list);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(std::strtol(f.c_str(), nullptr, 10));
    const long creatures = std::strtol(qv::mapPropertyText(game.maps, id, 10).c_str(), nullptr, 10);
    for (long k = 0; k < creatures && 6 * k + 5 < static_cast<long>(fields.size()); ++k) {
        const long* f = &fields[static_cast<std::size_t>(6 * k)];
        const int x0 = static_cast<int>(f[2]) * T + T / 2, y0 = static_cast<int>(f[3]) * T + T / 2;
        const int x1 = static_cast<int>(f[4]) * T + T / 2, y1 = static_cast<int>(f[5]) * T + T / 2;
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= n; ++i) {
            const int x = n ? x0 + (x1 - x0) * i / n : x0, y = n ? y0 + (y1 - y0) * i / n : y0;
            put(x, y, 0xFFFFFFFFu);
            put(x, y + 1, 0xFFFFFFFFu);
        }
        box(x0, y0, 3, 0xFFE03030u, false);
    }
    // The route.
    int keys = 0, frame = 0;
    for (const std::string& line : trace) {
        std::istringstream words(line);
        long x = 0, y = 0;
        int k = 0;
        words >> x >> y >> k;
        const int cx = static_cast<int>(x) + T / 2, cy = static_cast<int>(y) + T / 2;
        if (frame++ % 4 == 0) box(cx, cy, 1, 0xFFFFE040u, false);
        if (k > keys) {
            box(cx, cy, T / 2, 0xFF30E060u, true);
            box(cx, cy, T / 2 - 1, 0xFF30E060u, true);
        }
        keys = k;
    }
    // Laid out in three bands, one above the other, so the picture can be looked at whole.
    const int bandWidth = (width / T + 2) / 3 * T, gap = T / 2, bands = (width + bandWidth - 1) / bandWidth;
    const int outHeight = bands * height + (bands - 1) * gap;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bandWidth) * outHeight * 4, 255);
    for (int b = 0; b < bands; ++b)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < bandWidth && b * bandWidth + x < width; ++x) {
                const qv::Colour c = picture[static_cast<std::size_t>(y) * width + b * bandWidth + x];
                std::uint8_t* o = &rgba[(static_cast<std::size_t>(b * (height + gap) + y) * bandWidth + x) * 4];
                o[0] = static_cast<std::uint8_t>(c >> 16);
                o[1] = static_cast<std::uint8_t>(c >> 8);
                o[2] = static_cast<std::uint8_t>(c);
                o[3] = 255;
            }
    std::vector<std::uint8_t> png;
    if (!qv::encodePng(rgba.data(), bandWidth, outHeight, png)) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

// The three test sizes, 1920 x 1080 first.
bool startProvers(const std::string& bin, std::vector<Game>& games) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1024, 576}, std::pair{3840, 2160}}) {
        games.push_back(startGame(bin, w, h));
        if (!games.back().game) {
            std::cerr << "start-up failed at " << w << " x " << h << "\n";
            return false;
        }
    }
    return true;
}

// A route searched at each size in turn until one also completes the level at the others.
bool proveEverywhere(std::vector<Game>& games, int level, const qv::prove::Options& searchOptions,
                     qv::prove::Outcome& out, std::string& reasons, int& fewestLives, std::size_t& primary) {
    for (primary = 0; primary < games.size(); ++primary) {
        Game& g = games[primary];
        out = qv::prove::proveLevel(*g.game, *g.platform, level, searchOptions);
        if (!out.proved) {
            reasons += "\n  at " + std::to_string(g.game->screenWidth) + " x " +
                       std::to_string(g.game->screenHeight) + ": " + out.reason;
            continue;
        }
        bool everywhere = true;
        fewestLives = 5;
        for (Game& other : games) {
            std::string why;
            int lives = 0;
            if (!completes(other, level, out.recording, why, lives)) {
                everywhere = false;
                reasons += "\n  the route found at " + std::to_string(g.game->screenWidth) + " x " +
                           std::to_string(g.game->screenHeight) + " fails at " + why;
            }
            fewestLives = std::min(fewestLives, lives);
        }
        if (everywhere) return true;
    }
    return false;
}

// Games at 1920 x 1080 for the route's polish, `threads` of them (the first the search's own).
std::vector<qv::prove::Seat> polishSeats(std::map<std::string, std::string>& opt, std::vector<Game>& games) {
    static std::vector<Game> extra;
    const int threads = opt.count("--threads") ? std::clamp(std::atoi(opt["--threads"].c_str()), 1, 64) : 4;
    while (static_cast<int>(extra.size()) + 1 < threads) {
        extra.push_back(startGame(opt["--game"], 1920, 1080));
        if (!extra.back().game) {
            extra.pop_back();
            break;
        }
    }
    std::vector<qv::prove::Seat> seats{{games[0].game.get(), games[0].platform.get()}};
    for (Game& g : extra) seats.push_back({g.game.get(), g.platform.get()});
    return seats;
}

// The route kept only when it still completes the level at all three sizes.
void keepIfEverywhere(std::vector<Game>& games, int level, const qv::Recording& route, qv::prove::Outcome& out) {
    for (Game& g : games) {
        std::string why;
        int lives = 0;
        if (!completes(g, level, route, why, lives)) return;
    }
    out.recording = route;
    out.frames = static_cast<int>(qv::frameCount(route));
}

// The route found made one a player would follow (level_report.h): first simplified (unless
// --simplify 0), then centred with --centre R; each kept only when it completes the level at all
// three sizes.
void polish(std::map<std::string, std::string>& opt, std::vector<Game>& games, int level, qv::prove::Outcome& out) {
    const bool simplify = !opt.count("--simplify") || std::atoi(opt["--simplify"].c_str()) != 0;
    const int reach = opt.count("--centre") ? std::clamp(std::atoi(opt["--centre"].c_str()), 0, 30) : 0;
    if (!simplify && reach == 0) return;
    const std::vector<qv::prove::Seat> seats = polishSeats(opt, games);
    if (simplify) keepIfEverywhere(games, level, qv::prove::simplifyRoute(seats, level, out.recording), out);
    if (reach > 0) keepIfEverywhere(games, level, qv::prove::centreRoute(seats, level, out.recording, reach), out);
}

// The route of a level: DIR/Lxx.keys from --routes when it is there, else a proof at the three
// sizes as the build makes it.
bool routeOf(std::map<std::string, std::string>& opt, std::vector<Game>& games, int level, qv::Recording& route) {
    char id[8];
    std::snprintf(id, sizeof id, "L%02d", level);
    if (opt.count("--routes")) {
        const std::string path = opt["--routes"] + "/" + id + ".keys";
        std::string error;
        if (std::filesystem::exists(path)) {
            if (qv::readRecordingFile(path, route, error)) return true;
            std::cerr << path << ": " << error << "\n";
            return false;
        }
    }
    if (games.empty() && !startProvers(opt["--game"], games)) return false;
    qv::prove::Options searchOptions;
    if (opt.count("--budget")) searchOptions.nodesPerGoal = std::atoi(opt["--budget"].c_str());
    if (opt.count("--near-cost")) searchOptions.nearCost = std::atof(opt["--near-cost"].c_str());
    qv::prove::Outcome out;
    std::string reasons;
    int lives = 0;
    std::size_t primary = 0;
    if (!proveEverywhere(games, level, searchOptions, out, reasons, lives, primary)) {
        std::cerr << id << ": NOT PROVED:" << reasons << "\n";
        return false;
    }
    polish(opt, games, level, out);
    route = out.recording;
    return true;
}

int report(std::map<std::string, std::string>& opt, const std::vector<int>& levels) {
    const std::string bin = opt["--game"];
    qv::prove::ReportOptions options;
    if (opt.count("--jitters")) options.jitters = std::max(0, std::atoi(opt["--jitters"].c_str()));
    if (opt.count("--jitter-frames")) options.shift = std::clamp(std::atoi(opt["--jitter-frames"].c_str()), 0, 30);
    if (opt.count("--seed")) options.seed = std::strtoull(opt["--seed"].c_str(), nullptr, 10);
    if (opt.count("--secret-budget")) options.secretBudget = std::max(0, std::atoi(opt["--secret-budget"].c_str()));
    options.watch = opt.count("--details") != 0;
    const int threads = opt.count("--threads") ? std::clamp(std::atoi(opt["--threads"].c_str()), 1, 64) : 4;
    std::vector<Game> games;  // 1920 x 1080, 1024 x 576, 3840 x 2160, for proving
    std::vector<Game> seats;  // 1920 x 1080, one a thread
    for (int i = 0; i < threads; ++i) {
        seats.push_back(startGame(bin, 1920, 1080));
        if (!seats.back().game) {
            std::cerr << "start-up failed\n";
            return 1;
        }
    }
    std::vector<qv::prove::Seat> seatList;
    for (Game& g : seats) seatList.push_back({g.game.get(), g.platform.get()});
    std::ostringstream table;
    int failed = 0;
    for (int level : levels) {
        if (level < 1 || level > 12) {
            std::cerr << "level " << level << " is not 1..12\n";
            return 2;
        }
        qv::Recording route;
        if (!routeOf(opt, games, level, route)) {
            std::cerr << "L" << (level < 10 ? "0" : "") << level << ": no route: it could not be proved\n";
            ++failed;
            continue;
        }
        const qv::prove::LevelReport r = qv::prove::reportLevel(seatList, level, route, options);
        const std::string line = qv::prove::reportLine(r);
        std::cout << line << std::endl;
        table << line << "\n";
        if (!r.routeReplays) {
            std::cerr << line.substr(0, 3) << ": the route itself does not complete the level without a life lost\n";
            ++failed;
        }
        if (opt.count("--details"))
        {
            for (const std::string& note : r.notes) std::cout << "  " << note << "\n";
            std::map<std::string, int> misses;
            for (const std::string& miss : r.misses) ++misses[miss.substr(0, miss.find(" at frame")) + miss.substr(miss.find(", cell"))];
            for (const auto& [miss, n] : misses) std::cout << "  jittered replays failing: " << n << " x " << miss << "\n";
            for (const std::string& slip : qv::prove::slipLines(r.slips)) std::cout << "  " << slip << "\n";
            for (const std::string& key : qv::prove::keyMissLines(r.routeKeys, r.keyMissed, r.keyFirstMissed, options.jitters))
                std::cout << "  " << key << "\n";
        }
    }
    if (opt.count("--report-out")) {
        std::ofstream out(opt["--report-out"]);
        out << table.str();
        if (!out) {
            std::cerr << "could not write " << opt["--report-out"] << "\n";
            return 1;
        }
    }
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--report" || a == "--details") opt[a] = "1";
        else if (a.rfind("--", 0) == 0 && i + 1 < argc) opt[a] = argv[++i];
        else levels.push_back(std::atoi(a.c_str()));
    }
    const bool reporting = opt.count("--report") != 0;
    if (reporting && levels.empty())
        for (int n = 1; n <= 12; ++n) levels.push_back(n);
    if (!opt.count("--game") || levels.empty()) {
        std::cerr << "usage: quarnvale-levelprove --game BIN_DIR [--out DIR] [--pictures DIR] [--budget N]\n"
                     "                            [--near-cost C] [--simplify 0|1] [--centre R] [--threads N] LEVEL...\n"
                     "       quarnvale-levelprove --game BIN_DIR [--width W --height H] --trace FILE LEVEL\n"
                     "       quarnvale-levelprove --game BIN_DIR --report [--routes DIR] [--jitters N] [--jitter-frames F]\n"
                     "                            [--seed S]\n"
                     "                            [--threads N] [--secret-budget N] [--report-out FILE] [--details]\n"
                     "                            [LEVEL...]\n";
        return 2;
    }
    std::sort(levels.begin(), levels.end());
    // The game's own files go to a scratch folder, never next to the build's program.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "quarnvale-levelprove";
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    if (reporting) return report(opt, levels);
    const std::string bin = opt["--game"];
    int failed = 0;
    for (int level : levels) {
        if (level < 1 || level > 12) {
            std::cerr << "level " << level << " is not 1..12\n";
            return 2;
        }
        char id[8];
        std::snprintf(id, sizeof id, "L%02d", level);
        if (opt.count("--trace")) {
            Game g = startGame(bin, opt.count("--width") ? std::atoi(opt["--width"].c_str()) : 1920,
                               opt.count("--height") ? std::atoi(opt["--height"].c_str()) : 1080);
            if (!g.game) return 1;
            qv::Recording rec;
            std::string error;
            if (!qv::readRecordingFile(opt["--trace"], rec, error)) {
                std::cerr << error << "\n";
                return 1;
            }
            for (const std::string& line : qv::prove::traceRecording(*g.game, *g.platform, level, rec))
                std::cout << line << "\n";
            continue;
        }
        std::vector<Game> games;
        if (!startProvers(bin, games)) return 1;
        qv::prove::Options searchOptions;
        if (opt.count("--budget")) searchOptions.nodesPerGoal = std::atoi(opt["--budget"].c_str());
        if (opt.count("--near-cost")) searchOptions.nearCost = std::atof(opt["--near-cost"].c_str());
        const auto t0 = std::chrono::steady_clock::now();
        std::string reasons;
        qv::prove::Outcome out;
        int fewestLives = 0;
        std::size_t primary = 0;
        const bool proved = proveEverywhere(games, level, searchOptions, out, reasons, fewestLives, primary);
        if (proved) {
            polish(opt, games, level, out);
            Game& g = games[primary];
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::cout << id << ": proved at three screen sizes, " << out.frames << " frames (" << out.frames / 60.0
                      << " s of play), " << fewestLives << " lives left; " << levelFacts(*g.game, id)
                      << "; searched in " << seconds << " s\n";
            if (opt.count("--out")) {
                std::ofstream f(opt["--out"] + "/" + id + ".keys");
                f << "# " << id << ": a way through, found by quarnvale-levelprove; the first line is the\n"
                  << "# first frame of play after the level intro\n"
                  << qv::recordingText(out.recording);
            }
            if (opt.count("--pictures")) {
                std::filesystem::create_directories(opt["--pictures"]);
                if (!writeOverview(games[1], level, out.recording, opt["--pictures"] + "/" + id + ".png"))
                    std::cerr << id << ": the overview picture could not be written\n";
            }
        }
        if (!proved) {
            std::cout << id << ": NOT PROVED:" << reasons << "\n";
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
