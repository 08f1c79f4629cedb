// quarnvale-pack: its commands run in-process (and once as the real program), over folders and
// archives made in the test.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/pack_archive.h"
#include "assets/pack_builder.h"
#include "pack_commands.h"
#include "pack_test_data.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qvtest::packdata::Bytes;
using qvtest::packdata::readFile;
using qvtest::packdata::writeFile;

// What one run of the tool left behind. Keeping the two streams apart lets a test demand that a
// failure says nothing on standard output, and that a success says nothing on standard error.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// Reads back everything written to f and closes it, so the caller must not use f afterwards. A
// file from tmpfile disappears when it is closed. The bytes are appended by count, so zero bytes
// in the output survive.
std::string drain(std::FILE* f) {
    std::string s;
    // The tool's writes left the position at the end. Without going back to the start, the first
    // fread would find nothing, and C also asks for a reposition between writing and reading the
    // same stream.
    std::rewind(f);
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) s.append(chunk, got);
    std::fclose(f);
    return s;
}

// Runs a command inside the test process, with temporary files standing in for the two output
// streams. args starts at the command name; there is no program name in front.
ToolRun tool(const std::vector<std::string>& args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The code is taken before either stream is drained, because draining closes the files the
    // tool writes to.
    const int code = qv::packtool::runPackTool(args, out, err);
    return {code, drain(out), drain(err)};
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A small tree of sources: names that sort differently from how a folder lists them, a nested folder.
struct Sources {
    qvtest::TempFolder dir;
    // Kept as a member so that tests can compare extracted bytes with it. Members are initialised
    // before the constructor body runs, so it is ready when m.txt is written from it.
    Bytes text = qvtest::packdata::textLike(40000, 31);
    Sources() {
        // One call makes src, pictures and small, since writeFile creates no folders.
        fs::create_directories(dir.file("src/pictures/small"));
        writeFile(dir.file("src/b.txt"), bytesOf("bee"));
        writeFile(dir.file("src/a.txt"), bytesOf("hello"));
        writeFile(dir.file("src/pictures/z.png"), qvtest::packdata::pixelLike(5000, 32));
        writeFile(dir.file("src/pictures/small/m.txt"), text);
        // An empty file, so that an entry of size 0 goes through create, list and extract as well.
        writeFile(dir.file("src/pictures/A.png"), {});
    }
    // The DIR given to -C. Most archives are put beside it in dir, where a walk of the sources
    // does not meet them.
    std::string src() const { return dir.file("src"); }
};

TEST(PackTool, CreateListExtractRoundTrip) {
    Sources s;
    const std::string archive = s.dir.file("all.pack");
    // b.txt is given before a.txt on purpose: if the tool sorted its arguments as well as the
    // contents of folders, the order of names checked below would differ.
    const ToolRun created = tool({"create", "-C", s.src(), archive, "pictures", "b.txt", "a.txt"});
    ASSERT_EQ(created.code, 0) << created.err;
    EXPECT_EQ(created.err, "");

    // A folder's files in sorted order, then the files as given; names relative to DIR with "/".
    const ToolRun listed = tool({"list", archive});
    ASSERT_EQ(listed.code, 0) << listed.err;
    // The expected listing is built by walking the same archive through the library, so the test
    // needs no fixed packed sizes, which depend on how well the data compresses.
    qv::pack::Archive* a = qv::pack::open(archive);
    ASSERT_NE(a, nullptr);
    std::string expected;
    qv::pack::beginListing(a);
    std::vector<std::string> names;
    while (qv::pack::nextEntry(a)) {
        names.push_back(qv::pack::entryName(a));
        expected += std::to_string(qv::pack::entrySize(a, 0)) + "\t" + std::to_string(qv::pack::entrySize(a, 1)) +
                    "\t" + qv::pack::entryName(a) + "\n";
    }
    qv::pack::close(a);
    // The sort goes by byte values, not by alphabet alone: "A" (0x41) comes before "s" and "z", so
    // A.png precedes the small folder's file.
    EXPECT_EQ(names, (std::vector<std::string>{"pictures/A.png", "pictures/small/m.txt", "pictures/z.png", "b.txt",
                                               "a.txt"}));
    EXPECT_EQ(listed.out, expected);
    // These two lines are fixed text, independent of the library walk above: "hello" takes 5 bytes
    // in both columns, and an empty file takes 0 in both.
    EXPECT_NE(listed.out.find("5\t5\ta.txt\n"), std::string::npos);
    EXPECT_NE(listed.out.find("0\t0\tpictures/A.png\n"), std::string::npos);

    const ToolRun extracted = tool({"extract", "-C", s.dir.file("out"), archive});
    EXPECT_EQ(extracted.code, 1) << "the target folder does not exist yet";
    // Only the target itself has to exist beforehand. The pictures and pictures/small folders
    // below it are made by extract.
    fs::create_directory(s.dir.file("out"));
    const ToolRun again = tool({"extract", "-C", s.dir.file("out"), archive});
    ASSERT_EQ(again.code, 0) << again.err;
    for (const std::string& name : names) {
        EXPECT_EQ(readFile(s.dir.file("out/" + name)), readFile(s.dir.file("src/" + name))) << name;
    }

    const ToolRun cat = tool({"cat", archive, "pictures/small/m.txt"});
    EXPECT_EQ(cat.code, 0);
    EXPECT_EQ(bytesOf(cat.out), s.text);

    const ToolRun verified = tool({"verify", archive});
    EXPECT_EQ(verified.code, 0) << verified.err;
    EXPECT_EQ(verified.out, "5 entries, all sound\n");
}

TEST(PackTool, CreateTakesTheLevelAndTheContentBuildsCommandLine) {
    Sources s;
    // Reads the block size straight from the archive's bytes. The name has 20 characters, so the
    // stream starts at 4 + 18 + 20 = 42 and the value is the little-endian number at 58. This
    // holds only when pictures/small/m.txt is the first entry.
    auto blockSizeOfFirstStream = [&](const std::string& archive) {
        const Bytes file = readFile(archive);
        // The only entry: 4-byte magic, 18-byte header, the name, then the stream header.
        const std::size_t stream = 4 + 18 + std::string("pictures/small/m.txt").size();
        return qvtest::packdata::load64(&file[stream + 16]);
    };
    // With no -l the block is 1 MiB, although the file has only 40000 bytes: the field follows the
    // level, not the length of the content.
    ASSERT_EQ(tool({"create", "-C", s.src(), s.dir.file("d.pack"), "pictures/small/m.txt"}).code, 0);
    EXPECT_EQ(blockSizeOfFirstStream(s.dir.file("d.pack")), 1048576u);
    ASSERT_EQ(tool({"create", "-l", "0", "-C", s.src(), s.dir.file("l0.pack"), "pictures/small/m.txt"}).code, 0);
    EXPECT_EQ(blockSizeOfFirstStream(s.dir.file("l0.pack")), 8192u);
    // The values are joined to their options here, "-l3" and "-CDIR", and must be understood like
    // the separate forms.
    ASSERT_EQ(tool({"create", "-l3", "-C" + s.src(), s.dir.file("l3.pack"), "pictures/small/m.txt"}).code, 0);
    EXPECT_EQ(blockSizeOfFirstStream(s.dir.file("l3.pack")), 98304u);
    // What the content build runs, and the same through the library: the same bytes.
    ASSERT_EQ(tool({"create", "-l", "9", "-C", s.src(), s.dir.file("t.pack"), "a.txt", "pictures/small/m.txt"}).code, 0);
    // Same files, names, order and level as the command above. Equal bytes also mean that the
    // output path, which differs, leaves no trace in the archive.
    qv::pack::Builder* b = qv::pack::create(s.dir.file("lib.pack"), 9);
    ASSERT_TRUE(qv::pack::addFile(b, s.dir.file("src/a.txt"), "a.txt"));
    ASSERT_TRUE(qv::pack::addFile(b, s.dir.file("src/pictures/small/m.txt"), "pictures/small/m.txt"));
    ASSERT_TRUE(qv::pack::close(b));
    EXPECT_EQ(readFile(s.dir.file("t.pack")), readFile(s.dir.file("lib.pack")));
}

TEST(PackTool, CreateFailuresLeaveNoArchive) {
    Sources s;
    const std::string archive = s.dir.file("bad.pack");
    // This file really exists, so the cases that name it fail because of where it lies and not
    // because it is missing.
    writeFile(s.dir.file("outside.txt"), bytesOf("out of reach"));
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    // The missing file comes after a good a.txt, so that failure has to undo a create that already
    // had something valid to pack.
    const Case cases[] = {
        {"a missing file", {"create", "-C", s.src(), archive, "a.txt", "nothing.txt"}},
        {"a path outside DIR", {"create", "-C", s.src(), archive, "../src/a.txt", "../outside.txt"}},
        {"an absolute path outside DIR", {"create", "-C", s.src(), archive, s.dir.file("outside.txt")}},
        {"a missing DIR", {"create", "-C", s.dir.file("nowhere"), archive, "a.txt"}},
        {"a level that is no number", {"create", "-l", "nine", "-C", s.src(), archive, "a.txt"}},
        {"a level with no value", {"create", "-l"}},
        {"an unknown option", {"create", "-x", archive, "a.txt"}},
        {"no archive", {"create", "-C", s.src()}},
        {"an archive in a missing folder", {"create", "-C", s.src(), s.dir.file("no/x.pack"), "a.txt"}},
    };
    for (const Case& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_NE(r.err.find("quarnvale-pack: "), std::string::npos) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_FALSE(fs::exists(archive)) << c.what;
        // A leftover under the .partial name counts as a failure too, not just a finished archive.
        // Both are checked after each case, so a leftover is blamed on the case that made it.
        EXPECT_FALSE(fs::exists(archive + ".partial")) << c.what;
    }
}

TEST(PackTool, CreateSkipsItsOwnArchiveAndRepeatedNames) {
    Sources s;
    const std::string archive = s.dir.file("src/inside.pack");
    // The file must be there before create starts, so that walking "." comes across the archive's
    // own path among the sources.
    writeFile(archive, bytesOf("an old archive"));
    // "." already brings in a.txt, so naming it again is a repeat. That earns a message on
    // standard error, but the exit code stays 0.
    const ToolRun r = tool({"create", "-C", s.src(), archive, ".", "a.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("a.txt: given more than once"), std::string::npos);
    const ToolRun listed = tool({"list", archive});
    EXPECT_EQ(listed.out.find("inside.pack"), std::string::npos) << listed.out;
    // Five lines are the five source files: a.txt is there once, and inside.pack is not counted.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 5);
}

TEST(PackTool, ExtractNeverWritesOutsideItsFolder) {
    qvtest::TempFolder dir;
    const std::string archive = dir.file("evil.pack");
    // The archive is built through the library because addEntry accepts these names as they are,
    // which leaves the refusing to extract.
    qv::pack::Builder* b = qv::pack::create(archive, 9);
    for (const char* name : {"../x", "/tmp/abs", "ok/inside.txt", "a/../../y", "./dot", "a//b", "trail/", "", "link/z"}) {
        ASSERT_TRUE(qv::pack::addEntry(b, "bytes", 5, name));
    }
    ASSERT_TRUE(qv::pack::close(b));
    fs::create_directories(dir.file("out"));
    fs::create_directories(dir.file("elsewhere"));
    // "link/z" is harmless as text. It is this link, already in the target folder, that would
    // carry the write into elsewhere.
    fs::create_directory_symlink(dir.file("elsewhere"), dir.file("out/link"));

    const ToolRun all = tool({"extract", "-C", dir.file("out"), archive});
    // The code is 1 although one entry was written. Refusing an entry does not end the run:
    // ok/inside.txt comes after two refused names and is still extracted.
    EXPECT_EQ(all.code, 1);
    for (const char* refused : {"../x: refused", "/tmp/abs: refused", "a/../../y: refused", "./dot: refused",
                                "a//b: refused", "trail/: refused", "(empty name): refused", "link/z: refused"}) {
        EXPECT_NE(all.err.find(refused), std::string::npos) << refused << " in\n" << all.err;
    }
    EXPECT_EQ(readFile(dir.file("out/ok/inside.txt")), bytesOf("bytes"));
    // Where the names would have landed: from out, "../x" leads to x in dir, and "a/../../y" goes
    // into a, up twice and so to y in dir.
    EXPECT_FALSE(fs::exists(dir.file("x")));
    EXPECT_FALSE(fs::exists("/tmp/abs"));
    EXPECT_FALSE(fs::exists(dir.file("y")));
    EXPECT_TRUE(fs::is_empty(dir.file("elsewhere")));

    // Naming a refused entry is refused just the same; naming a missing one is reported.
    const ToolRun named = tool({"extract", "-C", dir.file("out"), archive, "../x", "missing"});
    EXPECT_EQ(named.code, 1);
    EXPECT_NE(named.err.find("../x: refused"), std::string::npos);
    EXPECT_NE(named.err.find("missing: not in the archive"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("x")));
}

// Links already in the folder, to a file and a folder outside it: extract replaces a hard-linked
// file with a new one instead of writing into the file it shares, refuses a link to a file as it
// refuses one to a folder, and leaves both targets as they were.
TEST(PackTool, ExtractWritesThroughNoLinkOfAnyKind) {
    qvtest::TempFolder dir;
    const std::string archive = dir.file("links.pack");
    qv::pack::Builder* b = qv::pack::create(archive, 9);
    // One name for each situation: an existing hard link, a link to a file, a path whose "down"
    // folder has yet to be made, and a path through a linked folder.
    for (const char* name : {"hard", "soft", "deep/down/file", "linked/inner"})
        ASSERT_TRUE(qv::pack::addEntry(b, "new!", 4, name));
    ASSERT_TRUE(qv::pack::close(b));
    fs::create_directories(dir.file("out/deep"));
    fs::create_directories(dir.file("elsewhere"));
    writeFile(dir.file("elsewhere/kept"), bytesOf("outside"));
    // Both names now share one file, so writing into out/hard in place would change elsewhere/kept
    // as well.
    fs::create_hard_link(dir.file("elsewhere/kept"), dir.file("out/hard"));
    fs::create_symlink(dir.file("elsewhere/kept"), dir.file("out/soft"));
    fs::create_directory_symlink(dir.file("elsewhere"), dir.file("out/linked"));

    const ToolRun run = tool({"extract", "-C", dir.file("out"), archive});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("soft: refused"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("linked/inner: refused"), std::string::npos) << run.err;
    // Guards two entries at once, since both hard and soft lead to this file.
    EXPECT_EQ(readFile(dir.file("elsewhere/kept")), bytesOf("outside"));
    EXPECT_FALSE(fs::exists(dir.file("elsewhere/inner")));
    EXPECT_EQ(readFile(dir.file("out/hard")), bytesOf("new!"));
    // The count was 2 after the link was made. A count of 1 shows that out/hard is now a file of
    // its own.
    EXPECT_EQ(fs::hard_link_count(dir.file("out/hard")), 1u);
    EXPECT_TRUE(fs::is_symlink(dir.file("out/soft")));
    EXPECT_EQ(readFile(dir.file("out/deep/down/file")), bytesOf("new!"));
}

TEST(PackTool, EntryNamesSafeToWrite) {
    // Dots matter only when they make up a whole part of the path: "..a" and "a.." pass, while
    // "a/.." does not. Empty parts, as in "a//b" and "a/", and backslashes are refused too.
    const std::pair<const char*, bool> cases[] = {
        {"a.txt", true},   {"dir/sub/a.txt", true}, {"..a", true},        {"a..", true},     {"ü/ß", true},
        {"", false},       {"/abs", false},         {"..", false},        {"../a", false},   {"a/..", false},
        {"a/../b", false}, {".", false},            {"./a", false},       {"a//b", false},   {"a/", false},
        {"a\\b", false},   {"..\\a", false},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(qv::packtool::isSafeEntryName(name), safe) << name;
    // The length of 3 is needed: built from the literal alone, the string would end at the zero
    // byte and become "a", which is an accepted name.
    EXPECT_FALSE(qv::packtool::isSafeEntryName(std::string("a\0b", 3)));
}

TEST(PackTool, VerifyNamesEachDamagedEntry) {
    Sources s;
    const std::string archive = s.dir.file("v.pack");
    ASSERT_EQ(tool({"create", "-l", "0", "-C", s.src(), archive, "a.txt", "pictures/small/m.txt", "b.txt"}).code, 0);
    Bytes file = readFile(archive);
    // The text's stream starts after the magic, a.txt's entry and its own header and name; a zero
    // block size there makes it undecodable.
    const std::size_t stream = 4 + (18 + 5 + 5) + (18 + 20);
    // Both checks confirm the computed offset, 4 + 28 + 38 = 70, before anything is overwritten.
    // If the layout or the sources change, the test stops here instead of damaging some other
    // bytes.
    ASSERT_EQ(file[stream], 0x31);
    ASSERT_EQ(qvtest::packdata::load64(&file[stream + 16]), 8192u);
    // Clears the eight bytes of the block size, 86 up to but not including 94. The entry's own
    // header stays whole, so verify can still step over it to b.txt.
    std::fill(file.begin() + static_cast<std::ptrdiff_t>(stream + 16), file.begin() + static_cast<std::ptrdiff_t>(stream + 24), 0);
    writeFile(archive, file);
    const ToolRun damaged = tool({"verify", archive});
    EXPECT_EQ(damaged.code, 1);
    // The whole text is compared, so a message about a.txt or b.txt, which are intact, would fail
    // the test.
    EXPECT_EQ(damaged.err, "quarnvale-pack: pictures/small/m.txt: damaged\n");
    EXPECT_EQ(damaged.out, "");
    // A cut archive: the cut entry is damaged and the index is reported cut off.
    file.resize(file.size() - 2);
    writeFile(archive, file);
    const ToolRun cut = tool({"verify", archive});
    EXPECT_EQ(cut.code, 1);
    EXPECT_NE(cut.err.find("b.txt: damaged"), std::string::npos) << cut.err;
    EXPECT_NE(cut.err.find("damaged or cut off"), std::string::npos) << cut.err;
    EXPECT_EQ(cut.out, "");
    // list needs only the headers and names, which the cut left alone, so it still prints all
    // three entries, yet reports the cut through its code.
    const ToolRun listed = tool({"list", archive});
    EXPECT_EQ(listed.code, 1);
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 3);
}

TEST(PackTool, UsageAndReadingFailures) {
    Sources s;
    const std::string archive = s.dir.file("u.pack");
    ASSERT_EQ(tool({"create", "-C", s.src(), archive, "a.txt"}).code, 0);
    // Begins with the signature of a ZIP file: a real file that can be read, but with the wrong
    // magic.
    writeFile(s.dir.file("not.pack"), bytesOf("PK\x03\x04 something else"));
    const ToolRun help = tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: quarnvale-pack create [-l LEVEL] [-C DIR] ARCHIVE PATH..."), std::string::npos);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(tool({"extract", "--help"}).code, 0);
    // The archive u.pack is valid, so the cases that use it fail through their arguments: one too
    // many, one too few, or a name that is not in it. The empty list is a call with no command at
    // all.
    const std::vector<std::vector<std::string>> failing = {
        {},
        {"frobnicate"},
        {"list"},
        {"list", archive, "extra"},
        {"list", s.dir.file("missing.pack")},
        {"list", s.dir.file("not.pack")},
        {"cat", archive},
        {"cat", archive, "missing"},
        {"cat", archive, ""},
        {"verify", s.dir.file("not.pack")},
        {"extract"},
        {"extract", "-C"},
    };
    for (const auto& args : failing) {
        const ToolRun r = tool(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.code, 1) << joined;
        EXPECT_NE(r.err.find("quarnvale-pack: "), std::string::npos) << joined;
        // Holds for cat as well: for a missing entry nothing reaches standard output, so whoever
        // reads it gets no partial content.
        EXPECT_EQ(r.out, "") << joined;
    }
}

TEST(PackTool, TheProgramExitsWithTheCommandsCode) {
    qvtest::TempFolder dir;
    const std::string program = std::string(QV_BIN_DIR) + "/quarnvale-pack";
    // Runs the program through the shell and returns its exit code. std::system gives a wait
    // status that has to be decoded first; -1 stands for an end other than a normal exit. The
    // arguments go in unquoted, so they must hold no spaces.
    auto run = [&](const std::string& args) {
        const int status = std::system((program + " " + args + " >" + dir.file("out") + " 2>" + dir.file("err")).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help"), 0);
    EXPECT_FALSE(readFile(dir.file("out")).empty());
    EXPECT_EQ(run("list " + dir.file("missing.pack")), 1);
    // The shell empties both files at each run, so the help text from the run before cannot show
    // up here.
    EXPECT_TRUE(readFile(dir.file("out")).empty());
    EXPECT_FALSE(readFile(dir.file("err")).empty());
}

}  // namespace
