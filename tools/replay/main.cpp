// quarnvale-replay: plays an input recording through the game on the headless back-end and
// prints how the play ended.
//
//   quarnvale-replay [options] RECORDING
//     --archives DIR    the folder with the three archives (default: this program's folder)
//     --maps FILE       play the maps of this archive instead
//     --size WxH        the screen (default 1920x1080)
//     --level N         the level the slot stands at (default 1)
//     --slot N          the progress slot, 0..2 (default 0)
//     --frames          one line per frame as well
//     --record-to FILE  write what the game held in each frame back as a recording
//     --expect STATE    exit 1 unless the play ends in this state (LevelComplete, GameOver, ...)
//     --keep-playing    go on to the recording's end after play has ended
//     --audio-to FILE   write the game's sound, from the intro on, as raw 44,100 Hz 16-bit stereo
//                       (sox -t raw -r 44100 -e signed -b 16 -c 2 FILE out.wav)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "replay_runner.h"

namespace {

// Returns 2, like the other failures in this program. Exit code 1 is kept for a play that ended in
// a state other than the one given to --expect.
int usage(const char* message) {
    std::fprintf(stderr, "quarnvale-replay: %s\n", message);
    std::fprintf(stderr,
                 "usage: quarnvale-replay [--archives DIR] [--maps FILE] [--size WxH] [--level N] [--slot N]\n"
                 "                        [--frames] [--record-to FILE] [--expect STATE] [--keep-playing]\n"
                 "                        [--audio-to FILE] RECORDING\n");
    return 2;
}

bool parseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // "12x" stops at 'x' and an empty text leaves end at its start; both are refused, and out is
    // then untouched. The range makes the cast to int exact and also catches numbers too large for
    // long, which strtol returns as its limits.
    if (!end || *end != '\0' || end == text || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

std::string programFolder(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running program even when the shell found it through PATH and
    // argv[0] is a bare word. The fallback resolves argv[0] against the current folder.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0);
    return self.parent_path().string() + "/";
}

void printFrame(const qv::replay::FrameReport& r) {
    std::printf("frame %lld  %s  screen (%lld, %lld)  map (%lld, %lld)  cell (%lld, %lld)  lives %d  keys %d  "
                "diamonds %d  coins %d\n",
                static_cast<long long>(r.frame), qv::state::stateName(r.gameState), static_cast<long long>(r.playerX),
                static_cast<long long>(r.playerY), static_cast<long long>(r.mapX), static_cast<long long>(r.mapY),
                static_cast<long long>(r.column), static_cast<long long>(r.row), r.lives, r.keys, r.diamonds, r.coins);
}

}  // namespace

int main(int argc, char** argv) {
    qv::replay::ReplayOptions options;
    // Set before the options are read, so --archives can replace it.
    options.archiveDir = programFolder(argv[0]);
    std::string recordingPath, recordTo, expect, audioTo;
    bool everyFrame = false, keepPlaying = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. It gives
        // nullptr when the option is the last word.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--archives") {
            const char* v = value();
            if (!v) return usage("--archives needs a folder");
            options.archiveDir = v;
        } else if (a == "--maps") {
            const char* v = value();
            if (!v) return usage("--maps needs a file");
            options.mapsArchive = v;
        } else if (a == "--size") {
            const char* v = value();
            int w = 0, h = 0;
            // Both numbers have to convert: "1920" alone yields one and is refused. The limits are
            // inclusive, from 320x240 to 8192 each way.
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 320 || h < 240 || w > 8192 || h > 8192)
                return usage("--size needs WIDTHxHEIGHT, e.g. 1920x1080");
            options.screenWidth = w;
            options.screenHeight = h;
        } else if (a == "--level") {
            const char* v = value();
            // parseInt comes first, so the range check sees the number just given and not the
            // default.
            if (!v || !parseInt(v, options.level) || options.level < 1 || options.level > 12)
                return usage("--level needs a level from 1 to 12");
        } else if (a == "--slot") {
            const char* v = value();
            if (!v || !parseInt(v, options.slot) || options.slot < 0 || options.slot > 2)
                return usage("--slot needs 0, 1 or 2");
        } else if (a == "--frames") {
            everyFrame = true;
        } else if (a == "--audio-to") {
            const char* v = value();
            if (!v) return usage("--audio-to needs a file");
            audioTo = v;
        } else if (a == "--keep-playing") {
            keepPlaying = true;
        } else if (a == "--record-to") {
            const char* v = value();
            if (!v) return usage("--record-to needs a file");
            recordTo = v;
        } else if (a == "--expect") {
            const char* v = value();
            if (!v) return usage("--expect needs a state name");
            expect = v;
        } else if (!a.empty() && a[0] == '-') {
            // Reached only after the known options, so any other word that starts with '-' is an
            // error and never a recording's name.
            return usage(("unknown option " + a).c_str());
        } else if (recordingPath.empty()) {
            recordingPath = a;
        } else {
            return usage("one recording at a time");
        }
    }
    if (recordingPath.empty()) return usage("no recording given");

    qv::Recording recording;
    std::string error;
    // Read before the game is set up, since start() below depends on the controls the recording
    // uses.
    if (!qv::readRecordingFile(recordingPath, recording, error)) {
        std::fprintf(stderr, "quarnvale-replay: %s\n", error.c_str());
        return 2;
    }

    qv::replay::ReplayGame run(options);
    // The recording decides this argument: 1 if it uses at least one of the kPadControls,
    // otherwise 0.
    if (!run.start((qv::controlsUsed(recording) & qv::kPadControls) ? 1 : 0)) {
        std::fprintf(stderr, "quarnvale-replay: %s\n", run.error().c_str());
        return 2;
    }
    std::vector<std::int16_t> audio;
    // Attached before the intro runs so that its sound is collected too. The platform keeps the
    // address of audio until the tap is taken off below.
    if (!audioTo.empty()) run.platform().tapAudio(&audio);
    run.prepareSlot();
    if (!run.runIntro()) {
        std::fprintf(stderr, "quarnvale-replay: play never began\n");
        return 2;
    }

    qv::Recording written;
    std::set<std::pair<std::int64_t, std::int64_t>> cells;
    // Taken before the loop, so a recording without frames still has a state to print and to
    // compare.
    qv::replay::FrameReport last = run.report();
    std::int64_t played = 0;
    // A run is one set of held controls with a frame count: a run of 30 frames calls run.frame()
    // 30 times with the same value.
    for (const qv::RecordingRun& r : recording.runs) {
        bool ended = false;
        for (std::int64_t i = 0; i < r.frames && !ended; ++i) {
            // Read before the frame is played, because the frame itself may end the play.
            const bool wasPlaying = run.game().gameState == qv::state::Playing;
            last = run.frame(r.held);
            ++played;
            // Stores the controls the game reads as held after the frame, not r.held, so the new
            // recording can differ from the one being played.
            if (!recordTo.empty())
                qv::appendFrames(written, qv::heldControls(run.platform(), run.game().settings, run.game().input.gamepadCount));
            // wasPlaying adds the cell of the frame in which play ends. The set keeps each cell
            // once, so its size is the number of different cells.
            if (last.gameState == qv::state::Playing || wasPlaying) cells.insert({last.column, last.row});
            if (everyFrame) printFrame(last);
            // Only the step out of Playing ends the replay; frames in another state before play
            // begins do not. With --keep-playing this stays false and the runs are played to their
            // end.
            ended = !keepPlaying && wasPlaying && last.gameState != qv::state::Playing;
        }
        // ended stops only the inner loop, so the remaining runs are left here.
        if (ended) break;
    }

    std::printf("map:        %s at %d x %d (tile %d)\n", run.game().level.levelMapId.c_str(), options.screenWidth,
                options.screenHeight, run.game().layout.tileSize);
    // The two numbers differ when play ended early: leaving Playing in frame 500 of 800 prints
    // "500 of 800".
    std::printf("frames:     %lld of %lld\n", static_cast<long long>(played),
                static_cast<long long>(qv::frameCount(recording)));
    std::printf("state:      %s\n", qv::state::stateName(last.gameState));
    std::printf("keys:       %d\n", last.keys);
    std::printf("diamonds:   %d\n", last.diamonds);
    std::printf("coins:      %d\n", last.coins);
    std::printf("lives:      %d\n", last.lives);
    std::printf("slot:       level %d, score %lld\n", last.slotLevel, static_cast<long long>(last.slotScore));
    std::printf("last cell:  (%lld, %lld)\n", static_cast<long long>(last.column), static_cast<long long>(last.row));
    std::printf("cells:      %zu visited\n", cells.size());
    // Comes after the summary, so the results are printed even if this file cannot be written.
    if (!recordTo.empty() && !qv::writeRecordingFile(recordTo, written)) {
        std::fprintf(stderr, "quarnvale-replay: %s cannot be written\n", recordTo.c_str());
        return 2;
    }
    if (!audioTo.empty()) {
        // Detaches the vector before its contents are written out.
        run.platform().tapAudio(nullptr);
        std::FILE* f = std::fopen(audioTo.c_str(), "wb");
        // Counts samples, not bytes. sizeof does not evaluate audio[0], so an empty vector is fine
        // here: 0 written equals 0 expected.
        const bool whole = f != nullptr && std::fwrite(audio.data(), sizeof audio[0], audio.size(), f) == audio.size();
        // The order matters: the null test keeps fclose from getting a null pointer, and fclose
        // runs before whole is looked at, so the file is closed after a short write too.
        if (f == nullptr || std::fclose(f) != 0 || !whole) {
            std::fprintf(stderr, "quarnvale-replay: %s cannot be written\n", audioTo.c_str());
            return 2;
        }
    }
    // Checked last, so the requested files exist even when the state is wrong. The names are
    // compared as text, so a misspelled state also gives 1.
    if (!expect.empty() && expect != qv::state::stateName(last.gameState)) return 1;
    return 0;
}
