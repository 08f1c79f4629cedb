/*
 * Settles which language code is in force and has its texts loaded. preferredLanguage gives a
 * first code without looking at the pack; chooseLanguageAtStartup lists the pack and checks the
 * code it is handed against table.list. Start-up and a later switch both load through loadAndLog,
 * so each attempt leaves its line in the run log.
 */
#include "localisation/language_choice.h"


namespace qv {

std::string languageFromLocale(const std::string& localeName) {
    // Without a tail, find_first_of gives npos and substr keeps the whole name. The cut comes
    // before the test below so that "C.UTF-8" counts as "C".
    std::string code = localeName.substr(0, localeName.find_first_of(".@"));
    if (code == "C" || code == "POSIX") return {};
    for (char& c : code) {
        if (c == '-') c = '_';
    }
    return code;
}

std::string preferredLanguage(const std::string& fromPreferences, bool prefsInGameDir, const std::string& localeName) {
    if (prefsInGameDir || !fromPreferences.empty()) return fromPreferences;
    std::string code = languageFromLocale(localeName);
    return code.empty() ? kFallbackLanguage : code;
}

bool isListedLanguage(const LanguageTable& table, const std::string& code) {
    for (const LanguageListEntry& entry : table.list) {
        if (entry.code == code) return true;
    }
    return false;
}

namespace {

bool loadAndLog(TextTable& texts, const std::string& code, const std::string& packPath, RunLog& log) {
    bool loaded = loadLanguage(texts, packPath, code);
    logFact(log, "Load language (" + code + "):", loaded ? "OK" : "FAILED");
    return loaded;
}

}  // namespace

bool chooseLanguageAtStartup(LanguageTable& table, TextTable& texts, std::string& language,
                             const std::string& packPath, RunLog& log) {
    listLanguages(table, packPath);
    logLine(log, "");
    logLine(log, "[AVAILABLE LANGUAGES]");
    for (const LanguageListEntry& entry : table.list) logFact(log, "Language:", entry.name);
    logLine(log, "");
    logLine(log, "[STARTING GAME]");
    if (!isListedLanguage(table, language)) language = kFallbackLanguage;
    bool loaded = loadAndLog(texts, language, packPath, log);
    // Called for its effect on table.current, so it has to follow both the listing and the
    // fallback above.
    findLanguage(table, language);
    return loaded;
}

bool switchLanguage(TextTable& texts, std::string& language, const std::string& pendingCode,
                    const std::string& packPath, RunLog& log) {
    if (pendingCode == language) return false;
    language = pendingCode;
    loadAndLog(texts, language, packPath, log);
    return true;
}

}  // namespace qv
