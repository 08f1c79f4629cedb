/*
 * Checks the machine facts in two ways: the parsing functions get fixed text with exact expected
 * results, and the live queries are held only to bounds that suit different machines. Tests that
 * depend on the environment set it through a scoped guard, so the variables are back in place when
 * each scope ends. The second half goes through a headless platform, covering where its program
 * path and arguments come from and how its random numbers behave.
 */
#include "platform/system_facts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/headless_platform.h"

namespace {

namespace facts = qv::facts;

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    // The old value is copied into a string before the change, since setenv or unsetenv may
    // invalidate the pointer getenv returned. A null value removes the variable, which is a
    // different state from setting it to "".
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would restore the same variable a second time, possibly after another guard had
    // changed it.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* name_;
    // Empty when the variable was not set at all, so the destructor removes it; a variable that
    // was set to "" holds an empty string and is set again.
    std::optional<std::string> old_;
};

TEST(SystemFacts, CpuNameIsTheFirstModelName) {
    // The value carries blanks and a tab on both sides, which must be trimmed while the spaces
    // inside stay. The bare "model" line comes first, so matching by prefix would wrongly give 85.
    std::string cpuinfo =
        "processor\t: 0\nvendor_id\t: Example\nmodel\t\t: 85\nmodel name\t: \t  Example CPU @ 3.00GHz  \n"
        "\nprocessor\t: 1\nmodel name\t: Second\n";
    EXPECT_EQ(facts::cpuNameFrom(cpuinfo), "Example CPU @ 3.00GHz");
    EXPECT_EQ(facts::cpuNameFrom("processor : 0\nmodel : 85\n"), "");  // "model" alone is not it
    EXPECT_EQ(facts::cpuNameFrom(""), "");
    // Machines without a model name: the best field they have, whatever its place in the text.
    EXPECT_EQ(facts::cpuNameFrom("Processor\t: ARMv7 rev 4\nHardware\t: Example Board\n"), "Example Board");
    EXPECT_EQ(facts::cpuNameFrom("cpu\t\t: POWER9 (raw)\nclock\t: 2.2GHz\n"), "POWER9 (raw)");
    EXPECT_FALSE(facts::cpuName().empty());
}

TEST(SystemFacts, MeminfoFieldsInBytes) {
    std::string meminfo = "MemTotal:       16318412 kB\nMemFree:         1234 kB\nMemAvailable:   8000000 kB\n"
                          "HugePages_Total:       7\n";
    EXPECT_EQ(facts::meminfoBytes(meminfo, "MemTotal"), 16318412ULL * 1024);
    EXPECT_EQ(facts::meminfoBytes(meminfo, "MemFree"), 1234ULL * 1024);
    EXPECT_EQ(facts::meminfoBytes(meminfo, "HugePages_Total"), 7u);  // no unit: a plain count
    EXPECT_EQ(facts::meminfoBytes(meminfo, "Mem"), 0u);               // no prefix matches
    EXPECT_EQ(facts::meminfoBytes("MemTotal: lots\n", "MemTotal"), 0u);
}

TEST(SystemFacts, KernelReleaseNumbers) {
    struct Case {
        const char* release;
        int number;
    };
    // Major, minor and patch take three digits each from the right: 5.10.209 is 5 * 1000000 + 10 *
    // 1000 + 209 = 5010209. A patch above 999 is held at 999 so that it cannot spill into the
    // minor number, hence 3.2.1234 gives 3002999.
    for (Case c : {Case{"6.1.0-18-amd64", 6001000}, Case{"5.10.209", 5010209}, Case{"4.19", 4019000},
                   Case{"6", 6000000}, Case{"3.2.1234", 3002999}, Case{"", 0}, Case{"linux", 0}}) {
        EXPECT_EQ(facts::releaseNumber(c.release), c.number) << c.release;
    }
    EXPECT_GT(facts::operatingSystemNumber(), 0);
    EXPECT_EQ(facts::operatingSystemNumber(), facts::operatingSystemNumber());
}

TEST(SystemFacts, LocaleNames) {
    struct Case {
        const char* name;
        const char* locale;
    };
    for (Case c : {Case{"en_GB.UTF-8", "en_GB"}, Case{"de_DE@euro", "de_DE"}, Case{"fr_FR", "fr_FR"},
                   Case{"C", ""}, Case{"C.UTF-8", ""}, Case{"POSIX", ""}, Case{"", ""}}) {
        EXPECT_EQ(facts::localeFrom(c.name), c.locale) << c.name;
    }
}

TEST(SystemFacts, LocaleOfAnUnknownNameFallsBackToTheVariables) {
    // Such a locale is not installed, so setlocale refuses it and the variable's text is used.
    EnvVar all("LC_ALL", nullptr);
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both must be unset for LANG to decide
    // the result.
    EnvVar messages("LC_MESSAGES", nullptr);
    EnvVar lang("LANG", "xx_YY.UTF-8");
    EXPECT_EQ(facts::localeName(), "xx_YY");
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");  // the process locale is left as it was
}

TEST(SystemFacts, LocaleOfTheCLocaleIsEmpty) {
    EnvVar all("LC_ALL", "C");
    EXPECT_EQ(facts::localeName(), "");
}

TEST(SystemFacts, UserDataRoot) {
    {
        EnvVar data("XDG_DATA_HOME", "/data/user");
        EXPECT_EQ(facts::userDataRoot(), "/data/user/");
    }
    {
        EnvVar home("HOME", "/home/someone");
        // The cast gives all the list's elements one type; a bare nullptr beside string literals
        // would not compile in this loop.
        for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/path"}) {
            EnvVar data("XDG_DATA_HOME", unusable);
            EXPECT_EQ(facts::userDataRoot(), "/home/someone/.local/share/");
        }
        EXPECT_EQ(facts::homeFolder(), "/home/someone/");
    }
}

TEST(SystemFacts, PrivateTempFolders) {
    std::string a = facts::makePrivateTempFolder();
    std::string b = facts::makePrivateTempFolder();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.back(), '/');
    struct stat info{};
    ASSERT_EQ(::stat(a.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits that st_mode also holds, leaving the permissions:
    // everything for the owner, nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Puts a file in the first folder, so that removeTree has to delete contents as well as an
    // empty folder.
    ASSERT_TRUE(qv::files::writeAll(a + "font.ttf", "x", 1));
    facts::removeTree(a);
    facts::removeTree(b);
    EXPECT_FALSE(qv::files::exists(a));
    EXPECT_FALSE(qv::files::exists(b));
}

TEST(SystemFacts, TheLiveMachineAnswers) {
    EXPECT_GE(facts::coresTotal(), 1);
    EXPECT_GE(facts::coresAvailable(), 1);
    EXPECT_LE(facts::coresAvailable(), facts::coresTotal());
    EXPECT_GT(facts::memoryTotal(), 0u);
    EXPECT_LE(facts::memoryFree(), facts::memoryTotal());
    std::string exe = facts::executablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    // Ties the test to the name of its own executable: renaming that program means changing this
    // text.
    EXPECT_NE(exe.find("test_platform"), std::string::npos);
}

}  // namespace

// ---- the same facts through the platform --------------------------------------------------------

namespace {

TEST(PlatformFacts, ProgramPathAndArgumentsComeFromTheOptions) {
    qv::PlatformOptions options;
    options.programPath = "/opt/quarnvale/quarnvale";
    options.arguments = {"/LOG", "/dev"};
    qv::HeadlessPlatform given(options);
    EXPECT_EQ(given.programPath(), "/opt/quarnvale/quarnvale");
    EXPECT_EQ(given.arguments(), (std::vector<std::string>{"/LOG", "/dev"}));
    qv::HeadlessPlatform plain;
    EXPECT_EQ(plain.programPath(), facts::executablePath());  // the running executable
    EXPECT_TRUE(plain.arguments().empty());
}

TEST(PlatformFacts, HeadlessRandomNumbersRepeatFromRunToRun) {
    qv::HeadlessPlatform a;
    qv::HeadlessPlatform b;
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int n = a.randomInt(1, 6);
        // Both platforms draw exactly once per turn; an extra draw from either would shift its
        // sequence and break the comparison.
        ASSERT_EQ(n, b.randomInt(1, 6));
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 6u);  // both ends are reached

    qv::PlatformOptions seeded;
    seeded.randomSeed = 99;
    qv::HeadlessPlatform c(seeded);
    qv::HeadlessPlatform d;
    int differ = 0;
    // Each comparison adds 0 or 1, so up to four chance matches in the 20 draws are tolerated.
    for (int i = 0; i < 20; ++i) differ += c.randomInt(0, 1000000) != d.randomInt(0, 1000000);
    EXPECT_GT(differ, 15);
}

TEST(PlatformFacts, RandomBoundsAtTheEdges) {
    qv::HeadlessPlatform p;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(p.randomInt(7, 7), 7);
        // Bounds given in reverse are accepted and still mean 5 to 10, both included.
        int swapped = p.randomInt(10, 5);
        EXPECT_GE(swapped, 5);
        EXPECT_LE(swapped, 10);
        // The span from INT_MIN to INT_MAX does not fit in an int. Every int is a valid answer, so
        // there is nothing to compare and the call itself is the test.
        int n = p.randomInt(INT_MIN, INT_MAX);  // the whole range without overflow
        (void)n;
        int negative = p.randomInt(-3, -1);
        EXPECT_GE(negative, -3);
        EXPECT_LE(negative, -1);
    }
}

}  // namespace
