// Which language the game speaks: the choice at start-up (preferences, else the user's locale,
// else British English) and the switch the settings screen confirms.
#pragma once

#include <string>

#include "localisation/language_pack.h"
#include "localisation/text_table.h"
#include "diagnostics/run_log.h"

namespace qv {

inline constexpr const char* kFallbackLanguage = "en_GB";

// A locale name as the system gives it ("en-GB", "en_GB.UTF-8", "de_DE@euro") to a language code
// ("en_GB"): "-" becomes "_", an encoding or modifier tail is cut off. The portable "C" and "POSIX"
// locales name no language and give "".
std::string languageFromLocale(const std::string& localeName);

// The code to look for before the pack is listed. The preferences' value counts when the
// preferences file was found next to the program (even an empty one: the pack check then picks
// British English); otherwise an empty value is filled from the locale, or British English.
std::string preferredLanguage(const std::string& fromPreferences, bool prefsInGameDir, const std::string& localeName);

bool isListedLanguage(const LanguageTable& table, const std::string& code);

// Lists the pack, logs "[AVAILABLE LANGUAGES]" with one "Language:" line per listed language, then
// an empty line and "[STARTING GAME]"; a language that is not listed becomes British English; loads
// its texts and logs "Load language (code):" OK or FAILED; makes its entry the list's current one.
// Returns the load's result; a failed load leaves the texts as they were.
bool chooseLanguageAtStartup(LanguageTable& table, TextTable& texts, std::string& language,
                             const std::string& packPath, RunLog& log);

// The settings screen confirmed pendingCode. When it differs from language, language takes it and
// its texts are loaded over the old ones (keys the new file lacks keep the old texts), with the
// "Load language" log line. True when the language changed, so the caller redraws its pictures
// of text.
bool switchLanguage(TextTable& texts, std::string& language, const std::string& pendingCode,
                    const std::string& packPath, RunLog& log);

}  // namespace qv
