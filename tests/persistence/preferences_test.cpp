/*
 * Exercises reading, writing and locating the preferences file in temporary folders on the real
 * file system. Reading fills a Settings object from the file's bytes, and writing builds the whole
 * file anew from such an object, so nothing else in the old file survives a save. Locating joins
 * the two folders: a file beside the program decides where saves go, otherwise the user's folder
 * is used and created. Several tests start from values that differ from the defaults, since only
 * then can a field that was reset be told from one left alone.
 */
#include "persistence/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qvtest::writeBytes;
using qvtest::readBytes;

// The exact bytes of a saved file, compared as a whole, so key order, spelling, blanks and CR LF
// all count. The byte-order mark has a line to itself; with the comment, the group and ten keys
// that makes thirteen line ends.
const std::string kDefaultFile =
    "\xEF\xBB\xBF\r\n"
    "; Quarnvale Preferences\r\n"
    "[Settings]\r\n"
    "Language = en_GB\r\n"
    "Music = 1\r\n"
    "SoundFX = 1\r\n"
    "GameScreen = 2\r\n"
    "Resolution = 1\r\n"
    "Gamepad = 0\r\n"
    "Pad = 0\r\n"
    "Button = 1\r\n"
    "Jump = 2\r\n"
    "MusicVolume = 100\r\n";

TEST(Preferences, ReadsFilesAsPlayersAndEditorsWriteThem) {
    struct Case {
        const char* what;
        std::string bytes;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // checks just the fields its case is about.
        void (*check)(const qv::Settings&);
    };
    const Case cases[] = {
        {"lower-case group, no blanks", "[settings]\nmusic=0\n",
         [](const qv::Settings& s) {
             EXPECT_EQ(s.musicOn, 0);
             // SoundFX is absent from this file, so its default of 1 applies.
             EXPECT_EQ(s.soundEffectsOn, 1);
         }},
        {"Latin-1 byte without a mark", "[Settings]\r\nLanguage = caf\xE9\r\n",
         [](const qv::Settings& s) { EXPECT_EQ(s.language, "caf\xC3\xA9"); }},
        {"a key twice: the first counts", "[Settings]\nMusicVolume = 40\nMUSICVOLUME = 90\n",
         [](const qv::Settings& s) { EXPECT_EQ(s.soundVolume, 40); }},
        {"keys outside Settings are not read", "Music = 0\n[Other]\nSoundFX = 0\n[Settings]\nPad = 2\n",
         [](const qv::Settings& s) {
             // The Music line stands before any group and SoundFX stands in another one, so both
             // settings stay at 1.
             EXPECT_EQ(s.musicOn, 1);
             EXPECT_EQ(s.soundEffectsOn, 1);
             EXPECT_EQ(s.gamepadStick, 2);
         }},
        {"a malformed number reads as 0", "[Settings]\nMusic = on\nJump = 3x\n",
         [](const qv::Settings& s) {
             // The default of 1 is for a missing key only. This key is present, and "on" has no
             // digits, so it reads as 0.
             EXPECT_EQ(s.musicOn, 0);
             EXPECT_EQ(s.jumpButton, 3);
         }},
        {"every key, odd spellings", "\xEF\xBB\xBF[Settings]\nlanguage =  de_DE  \nSoundfx = 0\nGAMESCREEN = 1\n"
         "Resolution = 4\nGamepad = 1\nPad = 1\nButton = 3\nJump = 4\nMusicVolume = -20\n",
         [](const qv::Settings& s) {
             EXPECT_EQ(s.language, "de_DE");
             EXPECT_EQ(s.soundEffectsOn, 0);
             EXPECT_EQ(s.screenMode, 1);
             EXPECT_EQ(s.resolutionIndex, 4);
             EXPECT_EQ(s.gamepadIndex, 1);
             EXPECT_EQ(s.gamepadStick, 1);
             EXPECT_EQ(s.confirmButton, 3);
             EXPECT_EQ(s.jumpButton, 4);
             EXPECT_EQ(s.soundVolume, -20);  // taken as read; the sound code holds it to 0..100
         }},
        {"an empty file", "", [](const qv::Settings& s) { EXPECT_EQ(s.screenMode, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder and a fresh Settings, so no value can carry over from the
        // case before.
        qvtest::TempFolder dir;
        writeBytes(dir.file("Quarnvale.prefs"), c.bytes);
        qv::Settings settings;
        // Reading succeeds for the empty file too: a file without keys is not the same as a
        // missing file.
        ASSERT_TRUE(qv::readPreferences(dir.path(), settings));
        c.check(settings);
    }
}

TEST(Preferences, MissingKeysFallBackToDefaultsButGameScreenKeepsTheCurrentMode) {
    qvtest::TempFolder dir;
    writeBytes(dir.file("Quarnvale.prefs"), "[Settings]\n");
    qv::Settings settings;
    // All three values differ from those of a fresh Settings. After the read, language and musicOn
    // are back at their defaults, while screenMode stays 0 instead of going to 2.
    settings.language = "hu_HU";
    settings.musicOn = 0;
    settings.screenMode = 0;
    ASSERT_TRUE(qv::readPreferences(dir.path(), settings));
    EXPECT_EQ(settings.language, "");
    EXPECT_EQ(settings.musicOn, 1);
    EXPECT_EQ(settings.screenMode, 0);
}

TEST(Preferences, MissingFileChangesNothing) {
    qvtest::TempFolder dir;
    qv::Settings settings;
    settings.musicOn = 0;
    // False is how the caller learns that there was no file. Unlike a file without keys, this does
    // not reset musicOn to 1.
    EXPECT_FALSE(qv::readPreferences(dir.path(), settings));
    EXPECT_EQ(settings.musicOn, 0);
}

TEST(Preferences, AnUnchangedRunLeavesExactlyTheThirteenLines) {
    qvtest::TempFolder dir;
    // The language is read despite its lower-case key and is written back in the standard
    // spelling. The note, the Cheats group and the Extra key are dropped by the save.
    writeBytes(dir.file("Quarnvale.prefs"),
               "; my notes\n[Settings]\nlanguage=en_GB\n[Cheats]\nLives = 99\n[Settings]\nExtra = 1\n");
    qv::Settings settings;
    ASSERT_TRUE(qv::readPreferences(dir.path(), settings));
    ASSERT_TRUE(qv::writePreferences(dir.path(), settings));
    EXPECT_EQ(readBytes(dir.file("Quarnvale.prefs")), kDefaultFile);
}

TEST(Preferences, WrittenFileReadsBackTheSameSettings) {
    qvtest::TempFolder dir;
    qv::Settings out;
    // Every field is set away from its default, so a key lost in either writing or reading would
    // show up as a difference.
    out.language = "pl_PL";
    out.musicOn = 0;
    out.soundEffectsOn = 0;
    out.screenMode = 1;
    out.resolutionIndex = 3;
    out.gamepadIndex = 2;
    out.gamepadStick = 1;
    out.confirmButton = 9;
    out.jumpButton = 13;
    out.soundVolume = 37;
    ASSERT_TRUE(qv::writePreferences(dir.path(), out));
    qv::Settings in;
    ASSERT_TRUE(qv::readPreferences(dir.path(), in));
    // Comparing the generated texts covers all the written fields at once, without comparing
    // Settings member by member.
    EXPECT_EQ(qv::preferencesText(in), qv::preferencesText(out));
}

TEST(Preferences, ALineEndInsideTheLanguageCannotAddLines) {
    qv::Settings settings;
    settings.language = "en_GB\r\nMusic = 0";
    std::string text = qv::preferencesText(settings);
    // The count is that of a normal file. A line end copied through from the language would make
    // it 14 and put a false "Music = 0" ahead of the real key, and the first key is the one that
    // counts.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
}

// Writes the default settings into folder as a user without write rights there: ourselves when
// folder permissions bind us, else (the super-user ignores them) a child process that gives up
// its rights first. True when the write reported success.
bool writeWithoutRights(const std::string& folder) {
    if (::geteuid() != 0) return qv::writePreferences(folder, qv::Settings{});
    pid_t child = ::fork();
    if (child == 0) {
        // The group must go first: once the user id has been given up, the process may no longer
        // change its group. The exit code carries the outcome to the parent: 0 saved, 1 not saved,
        // 2 rights not given up.
        bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(!dropped ? 2 : qv::writePreferences(folder, qv::Settings{}) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Code 2 has to be reported separately, or a child that never tried to write would pass for a
    // write that failed as expected.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not give up the rights";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(Preferences, FailedWriteLeavesTheOldFileWhole) {
    qvtest::TempFolder dir;
    const std::string old = "[Settings]\nMusic = 0\n";
    writeBytes(dir.file("Quarnvale.prefs"), old);
    ::chmod(dir.path().c_str(), 0555);
    // The result is kept in a variable so that the folder can be made writable again before the
    // checks run and before dir is destroyed.
    bool written = writeWithoutRights(dir.path());
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(dir.file("Quarnvale.prefs")), old);
}

TEST(Preferences, AWriteThatCannotReplaceTheFileFailsAndLeavesNoLitter) {
    // A folder in the file's place: the rename fails even for the super-user.
    qvtest::TempFolder dir;
    std::filesystem::create_directory(dir.file("Quarnvale.prefs"));
    // The file inside shows afterwards that the folder in the way was left untouched.
    writeBytes(dir.file("Quarnvale.prefs/keep"), "x");
    EXPECT_FALSE(qv::writePreferences(dir.path(), qv::Settings{}));
    EXPECT_EQ(readBytes(dir.file("Quarnvale.prefs/keep")), "x");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // The iterator does not descend into folders, so the one entry is the blocking folder itself;
    // a leftover temporary file would make it two.
    EXPECT_EQ(entries, 1);
}

TEST(Preferences, APreferencesFileNextToTheProgramMakesThatTheSaveFolder) {
    qvtest::TempFolder root;
    // Both paths end in a slash because file names are appended to them directly.
    const std::string game = root.file("game/");
    const std::string user = root.file("home/data/duskwren game studio/Quarnvale/");
    std::filesystem::create_directory(game);

    qv::Settings settings;
    qv::PreferencesLocation where = qv::locatePreferences(game, user, settings);
    EXPECT_FALSE(where.foundInGameDir);
    EXPECT_EQ(where.saveDir, user);
    EXPECT_TRUE(std::filesystem::is_directory(user));  // made, several levels deep

    writeBytes(user + "Quarnvale.prefs", "[Settings]\nMusic = 0\n");
    // Settings are reset before each further call, so that the value checked can only come from
    // the file that call read.
    settings = qv::Settings{};
    where = qv::locatePreferences(game, user, settings);
    EXPECT_EQ(where.saveDir, user);
    EXPECT_EQ(settings.musicOn, 0);

    // With the whole tree gone, the last check can tell whether the call created the user's folder
    // again.
    std::filesystem::remove_all(root.file("home"));
    writeBytes(game + "Quarnvale.prefs", "[Settings]\nSoundFX = 0\n");
    settings = qv::Settings{};
    where = qv::locatePreferences(game, user, settings);
    EXPECT_TRUE(where.foundInGameDir);
    EXPECT_EQ(where.saveDir, game);
    EXPECT_EQ(settings.soundEffectsOn, 0);
    EXPECT_FALSE(std::filesystem::exists(root.file("home")));  // nothing made for the user
}

}  // namespace
