// Checks on the language files we ship, read from the source tree: the same keys everywhere, the
// byte layout the files are written in, only characters the game's font draws, and texts short
// enough for the sprites they are drawn into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/pack_builder.h"
#include "localisation/language_pack.h"
#include "localisation/text_table.h"
#include "persistence/pref_syntax.h"
#include "support/temp_folder.h"

namespace {

// QV_SOURCE_DIR must be defined by the build as a string. The path keeps its final slash and is
// also handed to qv::listLanguages as the folder form of the pack.
const std::string kFolder = std::string(QV_SOURCE_DIR) + "/content/languages/";

// One file in two forms: the raw bytes for the checks on layout, and the parsed texts for the
// checks on content.
struct LanguageFile {
    std::string code;
    std::string bytes;
    std::map<std::string, std::string> texts;  // every key of every group
    std::vector<std::string> repeated;         // keys written more than once
};

// Reads the folder afresh on each call. The order in which a directory is walked is unspecified,
// so tests look files up by code and do not rely on positions.
std::vector<LanguageFile> shippedFiles() {
    std::vector<LanguageFile> out;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        if (entry.path().extension() != ".language") continue;
        LanguageFile file;
        file.code = entry.path().stem().string();
        std::ifstream in(entry.path(), std::ios::binary);
        file.bytes.assign(std::istreambuf_iterator<char>(in), {});
        // The game's own decoder and parser are used, so the checks see the texts as the game
        // would read them.
        qv::PrefFile parsed = qv::parsePrefText(qv::decodePrefBytes(
            reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()));
        for (const qv::PrefGroup& group : parsed.groups) {
            for (const qv::PrefKey& key : group.keys) {
                // Groups are flattened into one map, so a key that stands in two different groups
                // counts as repeated as well. The later value wins.
                if (file.texts.count(key.key)) file.repeated.push_back(key.key);
                // The archive test compares these values with what the game loads, so blanks have
                // to be trimmed here in the same way.
                file.texts[key.key] = qv::trimBlanks(key.value);
            }
        }
        out.push_back(std::move(file));
    }
    return out;
}

// Limits are counted in characters, so the bytes have to be joined first. The input must be valid
// UTF-8, which the byte layout test checks separately. The bytes C3 A9 give one extra byte, the
// start value 3, and then 3 * 64 + 41 = 233, which is U+00E9.
std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        // The size check keeps a text that ends in the middle of a character from being read past
        // its end.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::string> fields(const std::string& text, char separator) {
    // Starting with one empty field means that n separators always give n + 1 fields. The text
    // "a||b" gives "a", "" and "b", and an empty text gives one empty field. The help check relies
    // on this to notice double spaces.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == separator) {
            out.emplace_back();
        } else {
            out.back().push_back(c);
        }
    }
    return out;
}

// The result points into the vector passed in, so that vector has to outlive it. It is null when
// no file has the code.
const LanguageFile* find(const std::vector<LanguageFile>& files, const std::string& code) {
    for (const LanguageFile& f : files) {
        if (f.code == code) return &f;
    }
    return nullptr;
}

// Asks only that these six are present, so adding a further language does not break it.
TEST(ShippedLanguages, TheSixLanguagesAreThere) {
    std::vector<LanguageFile> files = shippedFiles();
    for (const char* code : {"en_GB", "de_DE", "fr_FR", "hu_HU", "pl_PL", "es_ES"}) {
        EXPECT_NE(find(files, code), nullptr) << code;
    }
}

TEST(ShippedLanguages, TheFilesListAndLoadAsAFolderAndAsAnArchive) {
    qvtest::TempFolder temp;
    const std::string archive = temp.file("Quarnvale.languages");
    std::vector<LanguageFile> files = shippedFiles();
    qv::pack::Builder* builder = qv::pack::create(archive, 9);
    ASSERT_NE(builder, nullptr);
    // The archive gets exactly the bytes read from the folder, so any difference found below comes
    // from the way the pack is read.
    for (const LanguageFile& file : files) {
        ASSERT_TRUE(qv::pack::addEntry(builder, file.bytes.data(), file.bytes.size(), file.code + ".language"));
    }
    ASSERT_TRUE(qv::pack::close(builder));

    // One list of codes for each form, compared after both passes. Names that share a bucket are
    // listed newest first, so a new language whose name falls into the bucket of another could
    // make the two orders differ, as the folder and the archive may be read in different orders.
    std::vector<std::string> orders[2];
    const std::string packs[2] = {kFolder, archive};
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(packs[form]);
        qv::LanguageTable table;
        ASSERT_TRUE(qv::listLanguages(table, packs[form]));
        // Fewer entries than files would mean that a file was refused or that two files have the
        // same display name, since the later one then replaces the earlier.
        EXPECT_EQ(table.list.size(), files.size());
        for (const qv::LanguageListEntry& entry : table.list) {
            orders[form].push_back(entry.code);
            qv::TextTable texts;
            EXPECT_TRUE(qv::loadLanguage(texts, packs[form], entry.code)) << entry.code;
            EXPECT_EQ(qv::text(texts, "tLangFileNAME"), entry.name);
            // Copied into the same map type as LanguageFile::texts, so that the comparison covers
            // every key and every value, and a surplus key fails too.
            std::map<std::string, std::string> loaded(texts.texts.begin(), texts.texts.end());
            EXPECT_EQ(loaded, find(files, entry.code)->texts);
        }
    }
    EXPECT_EQ(orders[0], orders[1]);  // the order comes from the names, not from the pack's form
}

TEST(ShippedLanguages, EveryFileHasExactlyTheKeysOfBritishEnglish) {
    std::vector<LanguageFile> files = shippedFiles();
    const LanguageFile* english = find(files, "en_GB");
    ASSERT_NE(english, nullptr);
    // The keys the game looks up, so that British English itself cannot lose one.
    const char* const gameKeys[] = {
        "tLangFileNAME", "tLangFileVERSION", "tLangFileDATE", "tLangFileAUTHOR", "tLangFileLANGID",
        "tLangFileSOFTWARE", "tMenuSTART", "tMenuSETTINGS", "tMenuTOPTEN", "tMenuCREDITS", "tMenuHELP",
        "tMenuQUIT", "tSettingsTITLE", "tSettingsLANGUAGE", "tSettingsMUSIC", "tSettingsSOUNDFX",
        "tSettingsSCREENMODE", "tSettingsRESOLUTION", "tSettingsON", "tSettingsOFF", "TSettingsWINDOWED",
        "tSettingsFULLSCREEN", "tSettingsBORDERLESS", "tSettingsOK", "tSettingsCANCEL", "tCreditsTITLE",
        "tCreditsCODEDESIGN", "tCreditsGFXFONT", "tCreditsMUSIC", "tCreditsSNDFX", "tCreditsTEAM",
        "tCreditsRIGHTS", "tCreditsGFXBY", "tCreditsMUSICBY", "tCreditsSNDFXBY", "tHelpTITLE",
        "tHelpTEXT", "tHelpOK", "tTopTenTITLE", "tTopTenOK", "tQuitTITLE", "tQuitYES", "tQuitNO",
        "tStartTITLE", "tStartLEVEL", "tStartNEWGAME", "tStartBACK", "tStartDELETE", "tDeleteTITLE",
        "tDeleteYES", "tDeleteNO", "tLevelIntroLEVEL", "tInGamePAUSED", "tInGameRESUME", "tInGameQUIT",
        "tGameOverTITLE", "tGameOverTEXT", "tGameOverRESTART", "tGameOverMENU", "tLevelCompleteTITLE",
        "tLevelCompleteNEXT", "tLevelCompleteMENU", "tGameCompleteTITLE", "tGameCompleteTEXT",
        "tGameCompleteMENU", "tNewTopTenTITLE", "tNewTopTenTEXT", "tErrorERROR", "tErrorSUBSYSTEM",
        "tErrorSCREEN", "tErrorASSET",
    };
    // Keys are compared with their exact letter case, so TSettingsWINDOWED needs its capital T in
    // every file. A key added to or removed from the language files has to be changed in this list
    // too.
    std::set<std::string> expected(std::begin(gameKeys), std::end(gameKeys));
    std::set<std::string> englishKeys;
    for (const auto& [key, value] : english->texts) englishKeys.insert(key);
    EXPECT_EQ(englishKeys, expected);

    // Collects display names across all files, while the set of keys below starts empty for each
    // file.
    std::set<std::string> names;
    for (const LanguageFile& file : files) {
        SCOPED_TRACE(file.code);
        std::set<std::string> keys;
        for (const auto& [key, value] : file.texts) {
            keys.insert(key);
            // A text that was never loaded reads as an empty string, so an empty value would look
            // just like a missing key.
            EXPECT_FALSE(value.empty()) << key;
        }
        EXPECT_EQ(keys, englishKeys);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(file.repeated.empty()) << file.repeated.front();
        // The identifier inside the file must match the file name without its suffix, underscore
        // and letter case included.
        EXPECT_EQ(file.texts.at("tLangFileLANGID"), file.code);
        // insert reports false in second when the name is already there. Two files with one
        // display name would leave only one of them in the language list.
        EXPECT_TRUE(names.insert(file.texts.at("tLangFileNAME")).second) << "display name used twice";
    }
}

TEST(ShippedLanguages, FilesAreUtf8WithByteOrderMarkAndCrLf) {
    for (const LanguageFile& file : shippedFiles()) {
        SCOPED_TRACE(file.code);
        // Stops the test for a file too short to hold the mark, since substr(3) throws on anything
        // under three bytes.
        ASSERT_GE(file.bytes.size(), 3u);
        EXPECT_EQ(file.bytes.substr(0, 3), "\xEF\xBB\xBF");
        std::string body = file.bytes.substr(3);
        // The sanitiser changes bytes that are not valid UTF-8, so text that comes back unchanged
        // was valid.
        EXPECT_EQ(qv::sanitiseUtf8(body), body) << "not valid UTF-8";
        // Both directions are needed: the first check finds an LF without a CR before it, the
        // second a CR without an LF after it. The bounds make an LF at the very start and a CR at
        // the very end fail as well.
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '\n') {
                EXPECT_TRUE(i > 0 && body[i - 1] == '\r') << "bare LF at byte " << i;
            }
            if (body[i] == '\r') {
                EXPECT_TRUE(i + 1 < body.size() && body[i + 1] == '\n') << "bare CR at byte " << i;
            }
        }
        // The last line must be closed by a line end too.
        EXPECT_EQ(body.substr(body.size() - 2), "\r\n");
    }
}

TEST(ShippedLanguages, TextsStayWithinTheCharactersTheFontDraws) {
    // Latin-1, Latin Extended-A and the typographic punctuation of the languages we ship.
    const std::u32string punctuation = U"\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2026\u00AB\u00BB";
    for (const LanguageFile& file : shippedFiles()) {
        for (const auto& [key, value] : file.texts) {
            for (char32_t cp : codePoints(value)) {
                // The ranges leave out control characters, including 0x7F to 0x9F, but let in the
                // no-break space U+00A0, which the French texts need before some punctuation. The
                // raw values are checked, so the markup characters have to pass as well.
                bool ok = (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0x17F) ||
                          punctuation.find(cp) != std::u32string::npos;
                EXPECT_TRUE(ok) << file.code << ' ' << key << " U+" << std::hex << static_cast<unsigned>(cp);
            }
        }
    }
}

TEST(ShippedLanguages, TextsFitTheirSpritesAndCarryTheirMarkup) {
    // Rough room in characters: a button is four tiles wide in half-tile letters and its highlighted
    // look adds "- " and " -"; titles are five tiles or more; the third-tile fonts fit more.
    struct Limit {
        const char* key;
        std::size_t characters;
    };
    // Lengths are those of the raw values, so a # counts as one character and the 720 for the help
    // text include its markup. The two texts divided by bars are not in this table, because their
    // limits apply to each line and are checked further down.
    const Limit limits[] = {
        {"tMenuSTART", 11},        {"tMenuSETTINGS", 11},      {"tMenuTOPTEN", 11},
        {"tMenuCREDITS", 11},      {"tMenuHELP", 11},          {"tMenuQUIT", 11},
        {"tSettingsOK", 11},       {"tSettingsCANCEL", 11},    {"tHelpOK", 11},
        {"tTopTenOK", 11},         {"tQuitYES", 11},           {"tQuitNO", 11},
        {"tStartLEVEL", 11},       {"tStartNEWGAME", 11},      {"tStartBACK", 11},
        {"tDeleteYES", 11},        {"tDeleteNO", 11},          {"tLevelIntroLEVEL", 11},
        {"tInGameRESUME", 11},     {"tInGameQUIT", 11},        {"tGameOverRESTART", 11},
        {"tGameOverMENU", 11},     {"tLevelCompleteNEXT", 11}, {"tLevelCompleteMENU", 11},
        {"tGameCompleteMENU", 11}, {"tQuitTITLE", 16},         {"tStartTITLE", 16},
        {"tDeleteTITLE", 20},      {"tInGamePAUSED", 16},      {"tSettingsTITLE", 20},
        {"tCreditsTITLE", 24},     {"tHelpTITLE", 24},         {"tTopTenTITLE", 24},
        {"tGameOverTITLE", 24},    {"tLevelCompleteTITLE", 24}, {"tGameCompleteTITLE", 28},
        {"tNewTopTenTITLE", 28},   {"tNewTopTenTEXT", 30},     {"tStartDELETE", 56},
        {"tSettingsLANGUAGE", 18}, {"tSettingsMUSIC", 18},     {"tSettingsSOUNDFX", 18},
        {"tSettingsSCREENMODE", 18}, {"tSettingsRESOLUTION", 18}, {"tSettingsON", 18},
        {"tSettingsOFF", 18},      {"TSettingsWINDOWED", 18},  {"tSettingsFULLSCREEN", 18},
        {"tSettingsBORDERLESS", 18}, {"tLangFileNAME", 18},    {"tCreditsCODEDESIGN", 36},
        {"tCreditsGFXFONT", 36},   {"tCreditsMUSIC", 36},      {"tCreditsSNDFX", 36},
        {"tCreditsTEAM", 36},      {"tCreditsRIGHTS", 36},     {"tCreditsGFXBY", 36},
        {"tCreditsMUSICBY", 36},   {"tCreditsSNDFXBY", 36},
        {"tHelpTEXT", 720},
    };
    for (const LanguageFile& file : shippedFiles()) {
        SCOPED_TRACE(file.code);
        const auto& t = file.texts;
        for (const Limit& limit : limits) {
            // Leaves the test before at() could throw for a missing key. The single lookups of the
            // two level texts and the help text below rely on this, as their keys are in the
            // table.
            ASSERT_TRUE(t.count(limit.key)) << limit.key;
            EXPECT_LE(codePoints(t.at(limit.key)).size(), limit.characters) << limit.key << ": " << t.at(limit.key);
        }
        EXPECT_NE(t.at("tStartLEVEL").find('#'), std::string::npos);
        EXPECT_NE(t.at("tLevelIntroLEVEL").find('#'), std::string::npos);

        std::vector<std::string> gameOver = fields(t.at("tGameOverTEXT"), '|');
        // Five fields mean exactly four bars in the text, so a translator can neither drop a line
        // nor add one. An empty line between two bars still counts.
        EXPECT_EQ(gameOver.size(), 5u);
        for (const std::string& line : gameOver) EXPECT_LE(codePoints(line).size(), 26u) << line;
        std::vector<std::string> complete = fields(t.at("tGameCompleteTEXT"), '|');
        EXPECT_EQ(complete.size(), 7u);
        for (const std::string& line : complete) EXPECT_LE(codePoints(line).size(), 30u) << line;

        // Help markup: words split at single spaces; n{m} a line break with a number; every c{ closed
        // by a } in the same word or a later one, before the next c{.
        bool marking = false;
        for (const std::string& word : fields(t.at("tHelpTEXT"), ' ')) {
            EXPECT_FALSE(word.empty()) << "two spaces in a row make an empty word";
            if (word.rfind("n{", 0) == 0) {
                // In n{12} the first character after the digits is the brace at index 4, which is
                // also the last one, so nothing else may stand in the braces or behind them.
                EXPECT_EQ(word.back(), '}') << word;
                EXPECT_EQ(word.find_first_not_of("0123456789", 2), word.size() - 1) << word;
                // A line break is left out of the tracking of marks, so its brace does not close a
                // c{ that is still open, and a marked phrase may run across the break.
                continue;
            }
            // The mark need not start the word, so a bracket may stand in front of it. With
            // "c{left arrow}" the first word sets marking and the second clears it.
            std::size_t open = word.find("c{");
            if (open != std::string::npos) {
                EXPECT_FALSE(marking) << word;
                marking = true;
            }
            // The search starts at the opening, so that in a word holding both, only a brace
            // behind the c{ can close it.
            std::size_t close = word.find('}', open == std::string::npos ? 0 : open);
            if (close != std::string::npos) {
                EXPECT_TRUE(marking) << word;
                marking = false;
            }
            // Looks for a second c{ behind the first, because the tracking above handles one
            // opening per word.
            EXPECT_EQ(word.find("c{", open == std::string::npos ? 0 : open + 2), std::string::npos) << word;
        }
        // Runs once the last word is done, so a c{ without any closing brace is found even when no
        // other mark follows it.
        EXPECT_FALSE(marking) << "a mark left open at the end";
    }
}

std::string upper(const std::string& utf8) {
    // Enough case folding for the terms compared below: ASCII and the accented capitals of the
    // Latin-1 and Latin Extended-A letters these files use.
    std::u32string cps = codePoints(utf8);
    std::string out;
    for (char32_t cp : cps) {
        // The accented letters of Latin-1 lie 32 above their capitals just like a to z, so U+00E9
        // becomes U+00C9. The division sign 0xF7 is left out because it is not a letter.
        if (cp >= 'a' && cp <= 'z') cp -= 32;
        else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 32;
        else if (cp >= 0x100 && cp <= 0x17F && (cp & 1)) cp -= 1;
        // The result is only compared, not shown, so the numbers themselves will do, and "A" and
        // "a" both give "65,". The comma keeps neighbouring numbers from running together.
        out += std::to_string(static_cast<unsigned>(cp)) + ',';
    }
    return out;
}

TEST(ShippedLanguages, EachThingHasOneName) {
    // A menu button and the screen it opens, or the setting and its credit line, name the same
    // thing and must use the same words (letter case aside).
    const std::pair<const char*, const char*> sameTerm[] = {
        {"tMenuSETTINGS", "tSettingsTITLE"}, {"tMenuTOPTEN", "tTopTenTITLE"},
        {"tMenuCREDITS", "tCreditsTITLE"},   {"tMenuQUIT", "tInGameQUIT"},
        {"tSettingsSOUNDFX", "tCreditsSNDFX"}, {"tSettingsMUSIC", "tCreditsMUSIC"},
        {"tStartLEVEL", "tLevelIntroLEVEL"},
    };
    for (const LanguageFile& file : shippedFiles()) {
        SCOPED_TRACE(file.code);
        for (const auto& [a, b] : sameTerm) {
            // Whole values are compared, so the two level texts must also have their # in the same
            // place. The message shows the texts as written, because the folded form is a row of
            // numbers.
            EXPECT_EQ(upper(file.texts.at(a)), upper(file.texts.at(b))) << a << " = " << file.texts.at(a) << ", "
                                                                          << b << " = " << file.texts.at(b);
        }
        // Every language ends the game-complete text with its thanks before the score line.
        EXPECT_EQ(fields(file.texts.at("tGameCompleteTEXT"), '|').size(), 7u);
    }
}

TEST(ShippedLanguages, HighlightsHoldWordsNotPunctuation) {
    for (const LanguageFile& file : shippedFiles()) {
        SCOPED_TRACE(file.code);
        const std::string& help = file.texts.at("tHelpTEXT");
        // Each search goes on just behind the last c{. For "c{Esc}" at the start, open is 0 and
        // close is 5, so the marked part is the three characters from index 2.
        for (std::size_t open = help.find("c{"); open != std::string::npos; open = help.find("c{", open + 2)) {
            std::size_t close = help.find('}', open);
            // Without a closing brace the length worked out in the next line would be meaningless,
            // so the test stops here.
            ASSERT_NE(close, std::string::npos);
            std::string marked = help.substr(open + 2, close - open - 2);
            // An empty mark would leave nothing for back() to read below.
            ASSERT_FALSE(marked.empty());
            // A marked key name may be a punctuation key on its own (",", "+", "-"); a marked word
            // must not carry the sentence's full stop, comma or bracket with it.
            if (marked.size() > 1) {
                // Only the last byte is looked at. That is enough for these ASCII signs, because
                // the last byte of a longer UTF-8 character is never in the ASCII range.
                EXPECT_EQ(std::string(".,;:!?)").find(marked.back()), std::string::npos) << marked;
            }
        }
    }
}

TEST(ShippedLanguages, FrenchTypography) {
    std::vector<LanguageFile> files = shippedFiles();
    const LanguageFile* french = find(files, "fr_FR");
    ASSERT_NE(french, nullptr);
    for (const auto& [key, value] : french->texts) {
        // These keys describe the file itself, so the rules for running text do not apply to them.
        if (key.rfind("tLangFile", 0) == 0) continue;
        std::u32string cps = codePoints(value);
        // The typographic apostrophe U+2019 is the one to use, and it is among the characters the
        // font check allows.
        EXPECT_EQ(cps.find(U'\''), std::u32string::npos) << key << ": straight apostrophe in " << value;
        for (std::size_t i = 0; i < cps.size(); ++i) {
            if (std::u32string(U"?!:;").find(cps[i]) == std::u32string::npos) continue;
            // In the help text a sign right after the opening brace names a key, as in c{;}, and a
            // space there would become part of the name.
            if (key == "tHelpTEXT" && i > 0 && cps[i - 1] == U'{') continue;  // a marked key name
            // Only U+00A0 is accepted. An ordinary space would let the sign wrap to the next line,
            // and the narrow no-break space U+202F is not among the characters the font check
            // allows. A sign at the very start of a text fails too.
            EXPECT_TRUE(i > 0 && cps[i - 1] == U'\u00A0') << key << ": no no-break space before "
                                                          << static_cast<char>(cps[i]) << " in " << value;
        }
    }
}


}  // namespace
