// The keys that work in every state so far: F1 screenshots, the music and sound-effect switches,
// the volume keys.
#include <gtest/gtest.h>

#include "audio/sounds.h"
#include "platform/files.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

namespace state = qv::state;

TEST(Keys, F1SavesAScreenshotBmpIntoTheSaveFolderAndLogsIt) {
    GameRun run({"/LOG"});
    ASSERT_TRUE(run.start());
    run.frames(3);
    run.tap(qv::key::F1);
    std::vector<std::string> shots;
    for (const std::string& f : GameRun::filesIn(run.userDir()))
        if (f.rfind("QUARNVALE ", 0) == 0) shots.push_back(f);
    // One tap must give exactly one file, and the checks below rely on there being a first one.
    ASSERT_EQ(shots.size(), 1u);
    // "QUARNVALE dd-mm-yyyy hh-ii-ss.bmp"
    const std::string& name = shots[0];
    // Only the length of the sample name matters, not its date. The prefix with its space takes 10
    // characters, so the day is at 10 and 11, the dashes at 12 and 15, the year at 16 to 19 and
    // the space before the time at 20.
    ASSERT_EQ(name.size(), std::string("QUARNVALE 31-12-2026 05-48-45.bmp").size()) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".bmp");
    EXPECT_EQ(name[12], '-');
    EXPECT_EQ(name[15], '-');
    EXPECT_EQ(name[20], ' ');
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::files::readAll(run.userDir() + name, bytes));
    // A BMP's file header and basic info header take 14 + 40 = 54 bytes, so a longer file holds
    // more than headers.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(run.logLines().back(), "Saving screenshot:\t\tOK");
}

TEST(Keys, MusicKeyActsOnlyInTheStatesThatHaveMusic) {
    struct Case {
        int gameState;
        bool acts;
    };
    const Case cases[] = {
        {state::MainMenu, true},       {state::Credits, true},      {state::Help, true},
        {state::QuitConfirm, true},    {state::StartGame, true},    {state::TopTen, true},
        {state::Playing, true},        {state::Paused, true},       {state::InGameQuitConfirm, true},
        {state::GameComplete, true},   {state::Settings, false},    {state::MenuIntro, false},
        {state::LevelIntro, false},    {state::DeleteConfirm, false}, {state::GameOver, false},
        {state::LevelComplete, false}, {state::NewTopTenEntry, false}, {state::Splash, false},
    };
    GameRun run;
    ASSERT_TRUE(run.start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameState);
        // The state is written straight into one shared run, without the change that normally
        // leads there, so the key's effect has to depend on the state alone.
        run.game().gameState = c.gameState;
        // Set again for each case, because the case before may have switched it off. A single
        // toggle then gives 0, while a key handled twice would end on 1 again and fail.
        run.game().settings.musicOn = 1;
        run.game().layout.logoY = 0;  // keep MenuIntro where it is for this frame
        run.tap(qv::key::M);
        EXPECT_EQ(run.game().settings.musicOn, c.acts ? 0 : 1);
    }
}

TEST(Keys, SoundEffectsKeyExceptWhereTextOrSettingsTakeIt) {
    GameRun run;
    ASSERT_TRUE(run.start());
    for (int s : {state::MainMenu, state::Playing, state::Settings, state::LevelIntro, state::NewTopTenEntry}) {
        SCOPED_TRACE(s);
        run.game().gameState = s;
        run.game().settings.soundEffectsOn = 1;
        run.tap(qv::key::N);
        // On the name entry N is a letter of the name, so it must not switch the sound as well.
        const bool acts = s != state::Settings && s != state::LevelIntro && s != state::NewTopTenEntry;
        EXPECT_EQ(run.game().settings.soundEffectsOn, acts ? 0 : 1);
    }
}

TEST(Keys, KeypadVolumeStepsOncePerHeldFrameAndStopsAtTheEnds) {
    GameRun run;
    ASSERT_TRUE(run.start());
    // Two held frames take 3 to 1. Of the next five, the first reaches 0 and the other four must
    // leave it there.
    run.game().settings.soundVolume = 3;
    run.platform().pressKey(qv::key::KeypadMinus);
    run.frames(2);
    EXPECT_EQ(run.game().settings.soundVolume, 1);
    run.frames(5);
    EXPECT_EQ(run.game().settings.soundVolume, 0);
    run.platform().releaseKey(qv::key::KeypadMinus);
    // Two below the top, so the five held frames would reach 103 if the volume did not stop at
    // 100. The minus key is released first so that the two keys do not work against each other.
    run.game().settings.soundVolume = 98;
    run.platform().pressKey(qv::key::KeypadPlus);
    run.frames(5);
    EXPECT_EQ(run.game().settings.soundVolume, 100);
    run.platform().releaseKey(qv::key::KeypadPlus);
    run.frame();
    run.frames(3);
    EXPECT_EQ(run.game().settings.soundVolume, 100);
}

}  // namespace
}  // namespace qvtest
