/*
 * Draws the title bars, button looks and text panels of the menu screens into their sprites.
 * Labels come from screenText, while sizes and colours are read from the game state at the time of
 * the call, so a later change shows only once the function has run again. A text panel is created
 * first, and its lines are measured and placed only if that succeeded. The score table and the
 * slot buttons have functions of their own, so either can be redrawn without the rest of its
 * screen.
 */
#include "screens/menu_render.h"

#include "screens/screen_kit.h"
#include "screens/screen_sprites.h"
#include "screens/wrapped_text.h"
#include "shell/game_state.h"

namespace qv {

// The extern declarations in menu_render.h give these two constants external linkage; a
// namespace-scope const would otherwise be local to this file.
const char* const creditsProduct = "QUARNVALE 1.1.0.0";
const char* const creditsWebAddress = "quarnvale.duskwren.games";

namespace {

// One line of the credits: its top in half gaps (Q/2 units, so 7 is 3.5 Q) and either a language
// key or a fixed text.
struct CreditLine {
    int topHalfGaps;
    // One of key and fixed must be set in each entry. A non-null key wins, and with both null
    // renderCredits would build a string from a null pointer.
    const char* key;
    const char* fixed;
};

// The studio is named once, on its own line; what the other lines say in words is the language's,
// and only names and the address are the same everywhere.
constexpr CreditLine creditLines[] = {
    {0, nullptr, creditsProduct},
    {4, "tCreditsCODEDESIGN", nullptr},
    {7, "tCreditsTEAM", nullptr},
    {11, "tCreditsRIGHTS", nullptr},
    {14, nullptr, "duskwren game studio"},
    {17, nullptr, "Larkspire Interactive Ltd."},
    {20, nullptr, creditsWebAddress},
    {24, "tCreditsGFXFONT", nullptr},
    {27, "tCreditsGFXBY", nullptr},
    {31, "tCreditsMUSIC", nullptr},
    {34, "tCreditsMUSICBY", nullptr},
    {38, "tCreditsSNDFX", nullptr},
    {41, "tCreditsSNDFXBY", nullptr},
};

// The sprite numbers of a button's two looks and the language key of its label. The slot buttons
// carry a null key because their label depends on the level, so they must go through slotLabel.
struct MenuButton {
    int normal;
    int highlighted;
    const char* key;
};

constexpr MenuButton mainMenuButtons[] = {
    {spr::MenuStart, spr::MenuStartLit, "tMenuSTART"},       {spr::MenuSettings, spr::MenuSettingsLit, "tMenuSETTINGS"},
    {spr::MenuTopTen, spr::MenuTopTenLit, "tMenuTOPTEN"},    {spr::MenuCredits, spr::MenuCreditsLit, "tMenuCREDITS"},
    {spr::MenuHelp, spr::MenuHelpLit, "tMenuHELP"},          {spr::MenuQuit, spr::MenuQuitLit, "tMenuQUIT"},
};

constexpr MenuButton slotButtons[] = {
    {spr::Slot0, spr::Slot0Lit, nullptr}, {spr::Slot1, spr::Slot1Lit, nullptr}, {spr::Slot2, spr::Slot2Lit, nullptr}};

}  // namespace

void renderMainMenu(GameState& game, Platform& platform) {
    for (const MenuButton& b : mainMenuButtons)
        renderButton(game, platform, b.normal, b.highlighted, screenText(game, b.key));
}

void renderQuitDialog(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::QuitTitle, screenText(game, "tQuitTITLE"));
    renderButton(game, platform, spr::QuitYes, spr::QuitYesLit, screenText(game, "tQuitYES"));
    renderButton(game, platform, spr::QuitNo, spr::QuitNoLit, screenText(game, "tQuitNO"));
}

void renderCredits(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::CreditsTitle, screenText(game, "tCreditsTITLE"));
    renderHighlightedButton(game, platform, spr::CreditsOk, screenText(game, "tSettingsOK"));
    const int T = game.layout.tileSize;
    const int Q = game.layout.buttonGap;
    // If the panel can't be created, the title bar and the OK button are already drawn and only
    // the text is left out.
    if (!createTextPanel(game, platform, spr::CreditsText, 8 * T, 6 * game.layout.buttonHeight)) return;
    // The last table entry must stay the lowest line, since it alone sets how far down the claimed
    // rows reach. With a gap of 10 its top is 41 * 10 / 2 = 205, and one line height is added to
    // that.
    const int lastTop = static_cast<int>(roundHalfEven(std::int64_t{std::end(creditLines)[-1].topHalfGaps} * Q, 2));
    claimPanelRows(game, platform, spr::CreditsText, 0, lastTop + platform.measureText(font::Credits, "").h);
    for (const CreditLine& line : creditLines) {
        const std::string text = line.key ? screenText(game, line.key) : std::string(line.fixed);
        // The product is formed before the halving, so an odd count of half gaps keeps its half: 7
        // with a gap of 10 gives 35, not 30.
        const int top = static_cast<int>(roundHalfEven(std::int64_t{line.topHalfGaps} * Q, 2));
        drawCentredLine(game, platform, spr::CreditsText, font::Credits, top, text, game.colours.textWhite,
                        game.colours.panelColour);
    }
}

void renderHelp(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::HelpTitle, screenText(game, "tHelpTITLE"));
    renderHighlightedButton(game, platform, spr::HelpOk, screenText(game, "tHelpOK"));
    const int T = game.layout.tileSize;
    if (!createTextPanel(game, platform, spr::HelpText, 9 * T, 7 * T)) return;
    // Lines are one and a half gaps apart, so a gap of 10 gives a line height of 15.
    const int lineHeight = static_cast<int>(roundHalfEven(std::int64_t{3} * game.layout.buttonGap, 2));
    drawWrappedText(game, platform, spr::HelpText, font::Table, game.colours.panelColour, 0, 0, 9 * T, 7 * T,
                    lineHeight, screenText(game, "tHelpTEXT"), game.colours.textWhite,
                    game.colours.helpHighlightColour);
}

void renderTopTen(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::TopTenTitle, screenText(game, "tTopTenTITLE"));
    renderHighlightedButton(game, platform, spr::TopTenOk, screenText(game, "tTopTenOK"));
}

void renderTopTenTable(GameState& game, Platform& platform) {
    const int T = game.layout.tileSize;
    const int width = 9 * T;
    if (!createTextPanel(game, platform, spr::TopTenTable, width, 6 * T)) return;
    // Rows are two gaps apart, so the claimed span is the top of the last row plus one line
    // height. The step here must match the one used for y in the loop.
    claimPanelRows(game, platform, spr::TopTenTable, 0,
                   (kTopTenSize - 1) * 2 * game.layout.buttonGap + platform.measureText(font::Table, "").h);
    const Colour white = game.colours.textWhite;
    const Colour back = game.colours.panelColour;
    for (int i = 0; i < kTopTenSize; ++i) {
        const TopTenEntry& entry = game.topTen[static_cast<std::size_t>(i)];
        const int y = i * 2 * game.layout.buttonGap;
        const std::string score = std::to_string(entry.score);
        // The score is measured before anything is drawn, because its width sets both its left
        // edge and the room left for the name. In a table 288 wide, a score 40 wide starts at 248,
        // and a name is noted as an overrun from a width of 249.
        const int scoreWidth = platform.measureText(font::Table, score).w;
        const Size name = drawTextInSprite(game, platform, spr::TopTenTable, font::Table, 0, y, entry.name, white, back);
        drawTextInSprite(game, platform, spr::TopTenTable, font::Table, width - scoreWidth, y, score, white, back);
        // A name running into its score is as unreadable as one running off the panel.
        if (name.w > width - scoreWidth)
            noteOverrun(game, TextOverrun{spr::TopTenTable, entry.name, name.w, width - scoreWidth, false});
    }
}

void renderStartScreen(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::StartTitle, screenText(game, "tStartTITLE"));
    renderButton(game, platform, spr::StartBack, spr::StartBackLit, screenText(game, "tStartBACK"));
    const int T = game.layout.tileSize;
    const int BH = game.layout.buttonHeight;
    if (!createTextPanel(game, platform, spr::StartDeleteHint, 18 * T, BH)) return;
    const std::string hint = screenText(game, "tStartDELETE");
    const Size t = platform.measureText(font::Intro, hint);
    // The panel is 18 tiles wide, so 9 * T is its middle and half the text's width is taken off.
    // With tiles of 32 and a hint 100 wide, the text starts at 288 - 50 = 238.
    drawTextInSprite(game, platform, spr::StartDeleteHint, font::Intro, 9 * T - t.w / 2, BH / 2 - t.h / 2, hint,
                     game.colours.textWhite, game.colours.panelColour);
}

std::string slotLabel(GameState& game, int level) {
    // Level 1 is the only one labelled as a new game; any other value goes into the level text in
    // place of its hash mark.
    if (level == 1) return screenText(game, "tStartNEWGAME");
    return replaceHash(screenText(game, "tStartLEVEL"), twoDigitLevel(level));
}

void renderSlotButton(GameState& game, Platform& platform, int slot, int level) {
    // The slot indexes slotButtons directly, so a number out of range is dropped here. The table
    // needs at least kSlotCount entries.
    if (slot < 0 || slot >= kSlotCount) return;
    const MenuButton& b = slotButtons[slot];
    renderButton(game, platform, b.normal, b.highlighted, slotLabel(game, level));
}

void renderDeleteDialog(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::DeleteTitle, screenText(game, "tDeleteTITLE"));
    renderButton(game, platform, spr::DeleteYes, spr::DeleteYesLit, screenText(game, "tDeleteYES"));
    renderButton(game, platform, spr::DeleteNo, spr::DeleteNoLit, screenText(game, "tDeleteNO"));
}

}  // namespace qv
