// Language files inside a pack archive are read from memory: whatever state the temporary folder
// is in, the pack lists and loads, and nothing is written anywhere, neither there nor in the
// folder the game was started from.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/pack_builder.h"
#include "localisation/language_choice.h"
#include "localisation/language_pack.h"
#include "localisation/text_table.h"
#include "persistence/pref_syntax.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the test body with the current folder moved into a folder of the test's own.
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here)) before_ = here;
        EXPECT_EQ(::chdir(folder.c_str()), 0);
    }
    ~InFolder() {
        if (!before_.empty()) {
            EXPECT_EQ(::chdir(before_.c_str()), 0);
        }
    }

private:
    std::string before_;
};

// What a folder holds and when its list of names last changed (a file made and deleted again
// changes it too).
struct FolderState {
    std::vector<std::string> names;
    timespec changed{};
    bool operator==(const FolderState& o) const {
        return names == o.names && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FolderState stateOf(const std::string& folder) {
    FolderState state;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) state.changed = st.st_mtim;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) state.names.push_back(entry.path().filename());
    std::sort(state.names.begin(), state.names.end());
    return state;
}

const std::string kEnglish = "\xEF\xBB\xBF\r\n[LANGUAGE FILE]\r\ntLangFileNAME = English\r\n[Menu]\r\ntMenuSTART = START\r\n";
const std::string kGerman = "\xEF\xBB\xBF\r\n[LANGUAGE FILE]\r\ntLangFileNAME = Deutsch\r\n[Menu]\r\ntMenuSTART = LOS\r\n";

TEST(ArchivedLanguages, ListAndLoadWhateverTheTemporaryFolderIsAndWriteNothing) {
    qvtest::TempFolder root;
    const std::string pack = root.file("Quarnvale.languages");
    qv::pack::Builder* builder = qv::pack::create(pack, 1);
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(qv::pack::addEntry(builder, kEnglish.data(), kEnglish.size(), "en_GB.language"));
    ASSERT_TRUE(qv::pack::addEntry(builder, kGerman.data(), kGerman.size(), "de_DE.language"));
    ASSERT_TRUE(qv::pack::close(builder));

    // The player's own files of the same names, in the folder the game was started from.
    const std::string mine = "my own notes, not a language file\r\n";
    qvtest::writeBytes(root.file("en_GB.language"), mine);
    qvtest::writeBytes(root.file("de_DE.language"), mine);
    InFolder cwd(root.path());

    fs::create_directory(root.file("read-only"));
    fs::permissions(root.file("read-only"), fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory(root.file("writable"));
    const struct {
        const char* what;
        std::string tmpdir;
    } cases[] = {
        {"missing", root.file("no such folder")},
        {"a plain file", root.file("en_GB.language")},
        {"read-only", root.file("read-only")},
        {"writable", root.file("writable")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("TMPDIR ") + c.what);
        qvtest::TmpdirAs tmpdir(c.tmpdir);
        const FolderState tmpBefore = stateOf(c.tmpdir), hereBefore = stateOf(root.path());

        qv::LanguageTable table;
        EXPECT_TRUE(qv::listLanguages(table, pack));
        EXPECT_EQ(table.list.size(), 2u);
        qv::TextTable texts;
        qv::RunLog log;
        std::string language = "de_DE";
        EXPECT_TRUE(qv::chooseLanguageAtStartup(table, texts, language, pack, log));
        EXPECT_EQ(qv::text(texts, "tMenuSTART"), "LOS");
        EXPECT_TRUE(qv::switchLanguage(texts, language, "en_GB", pack, log));
        EXPECT_EQ(qv::text(texts, "tMenuSTART"), "START");

        EXPECT_TRUE(stateOf(c.tmpdir) == tmpBefore) << "something was made in the temporary folder";
        EXPECT_TRUE(stateOf(root.path()) == hereBefore) << "something was made in the current folder";
        EXPECT_EQ(qvtest::readBytes(root.file("en_GB.language")), mine);
        EXPECT_EQ(qvtest::readBytes(root.file("de_DE.language")), mine);
    }
    fs::permissions(root.file("read-only"), fs::perms::owner_all);
}

// A language code goes into the preferences file as one line of UTF-8 text and must come back
// from there the same: entries whose names could not are no languages.
TEST(ArchivedLanguages, EntriesWhoseNamesCannotBeCodesAreNotListed) {
    qvtest::TempFolder root;
    const std::string pack = root.file("Quarnvale.languages");
    qv::pack::Builder* builder = qv::pack::create(pack, 1);
    ASSERT_NE(builder, nullptr);
    int n = 0;
    for (const char* name : {"\xE4" "e_DE.language", "de\nDE.language", "de\rDE.language", "en_GB.language",
                             "d\xC3\xA9_DE.language"}) {
        // Each under a display name of its own, so that none replaces another in the list.
        const std::string file = "[LANGUAGE FILE]\r\ntLangFileNAME = Language " + std::to_string(++n) + "\r\n";
        ASSERT_TRUE(qv::pack::addEntry(builder, file.data(), file.size(), name));
    }
    ASSERT_TRUE(qv::pack::close(builder));
    qv::LanguageTable table;
    ASSERT_TRUE(qv::listLanguages(table, pack));
    ASSERT_EQ(table.list.size(), 2u);
    std::vector<std::string> codes = {table.list[0].code, table.list[1].code};
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"d\xC3\xA9_DE", "en_GB"}));
}

TEST(ArchivedLanguages, NoPathHelperTurnsAnEmptyFolderIntoHere) {
    EXPECT_EQ(qv::pathInFolder("", "en_GB.language"), "");
    EXPECT_EQ(qv::pathInFolder("./", "Quarnvale.prefs"), "./Quarnvale.prefs");
    EXPECT_EQ(qv::pathInFolder("/tmp/x", "a"), "/tmp/x/a");
}

}  // namespace
