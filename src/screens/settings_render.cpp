/*
 * Draws the settings screen's texts into sprites and chooses which sprite each entry of the
 * settings list shows. Rendering first drops the numbered rows, then draws the fixed texts, and
 * last makes the rows for the current language and pending window size, whose ids live in
 * game.kit. Highlighting draws nothing: it only writes sprite ids into the layout's list, so the
 * rows it points at have to be made beforehand. After a step of either value, the order is
 * therefore make the shown rows, then highlight.
 */
#include "screens/settings_render.h"

#include "display/screen_modes.h"
#include "screens/screen_kit.h"
#include "screens/screen_sprites.h"
#include "shell/game_state.h"

namespace qv {

namespace {

// The normal and highlighted tables pair a sprite with a text key; a value's two looks share one
// key, and the dashes are added when drawn.
struct FixedText {
    int sprite;
    const char* key;
};

// Labels and normal values, made in this order.
constexpr FixedText plainTexts[] = {
    {spr::LabelLanguage, "tSettingsLANGUAGE"}, {spr::LabelMusic, "tSettingsMUSIC"},
    {spr::LabelSoundFx, "tSettingsSOUNDFX"},   {spr::LabelScreenMode, "tSettingsSCREENMODE"},
    {spr::LabelResolution, "tSettingsRESOLUTION"}, {spr::ValueOn, "tSettingsON"},
    {spr::ValueOff, "tSettingsOFF"},           {spr::ValueWindowed, "TSettingsWINDOWED"},
    {spr::ValueFullscreen, "tSettingsFULLSCREEN"}, {spr::ValueBorderless, "tSettingsBORDERLESS"},
};

// Highlighted values, made in this order.
constexpr FixedText litTexts[] = {
    {spr::ValueOnLit, "tSettingsON"},         {spr::ValueOffLit, "tSettingsOFF"},
    {spr::ValueFullscreenLit, "tSettingsFULLSCREEN"}, {spr::ValueWindowedLit, "TSettingsWINDOWED"},
    {spr::ValueBorderlessLit, "tSettingsBORDERLESS"},
};

// One half-height row sprite: panel colour, the text centred on the row's middle.
void drawRowText(GameState& game, Platform& platform, int sprite, const std::string& text, Colour colour) {
    const Layout& L = game.layout;
    // When the panel cannot be made there is nothing to draw on, so the row is skipped.
    if (!createTextPanel(game, platform, sprite, L.buttonWidth, L.buttonHeight / 2)) return;
    const Size t = platform.measureText(font::Settings, text);
    const Size room = platform.spriteImageSize(sprite);
    // Half the row's height is a quarter of a button: with a button height of 64 the row is 32
    // high, its middle is 16, and a text 20 high starts at 6.
    drawTextInSprite(game, platform, sprite, font::Settings, room.w / 2 - t.w / 2, L.buttonHeight / 4 - t.h / 2, text,
                     colour, game.colours.panelColour);
}

// An automatically numbered row sprite, or -1.
int autoRow(GameState& game, Platform& platform, const std::string& text, Colour colour) {
    const Layout& L = game.layout;
    const int id = platform.createSpriteAuto(L.buttonWidth, L.buttonHeight / 2, false);
    // The -1 ends up in the row's entry, where it reads as "not made", so a later request tries
    // again.
    if (id < 0) return -1;
    platform.fillRect(id, Rect{0, 0, L.buttonWidth, L.buttonHeight / 2}, game.colours.panelColour);
    const Size t = platform.measureText(font::Settings, text);
    drawTextInSprite(game, platform, id, font::Settings, L.buttonWidth / 2 - t.w / 2, L.buttonHeight / 4 - t.h / 2,
                     text, colour, game.colours.panelColour);
    return id;
}

std::string lit(const std::string& text) { return "- " + text + " -"; }

}  // namespace

// The resolution entries stay in place and go back to -1, while the language table is emptied.
// Either way no deleted id is left behind, so a second call in a row deletes nothing.
void releaseSettingsRows(GameState& game, Platform& platform) {
    for (ResolutionSprites& r : game.kit.resolutionSprites) {
        for (int* id : {&r.normal, &r.highlighted, &r.grey}) {
            if (*id >= 0) platform.deleteSprite(*id);
            *id = -1;
        }
    }
    for (LanguageSprites& l : game.kit.languageSprites) {
        if (l.normal >= 0) platform.deleteSprite(l.normal);
        if (l.highlighted >= 0) platform.deleteSprite(l.highlighted);
    }
    game.kit.languageSprites.clear();
}

namespace {

// Does nothing for an index outside either list or a row already made, which makes it cheap to
// call after each step. The normal sprite's id alone decides whether the row counts as made.
void makeLanguageRows(GameState& game, Platform& platform, std::size_t i) {
    ScreenKit& kit = game.kit;
    if (i >= kit.languageSprites.size() || i >= game.languages.list.size()) return;
    LanguageSprites& rows = kit.languageSprites[i];
    if (rows.normal >= 0) return;
    const std::string name = upperCase(game.languages.list[i].name);
    rows.normal = autoRow(game, platform, name, game.colours.textWhite);
    rows.highlighted = autoRow(game, platform, lit(name), currentTheme(game).light);
}

void makeResolutionRows(GameState& game, Platform& platform, std::size_t i) {
    if (i >= resolutionList.size()) return;
    ResolutionSprites& rows = game.kit.resolutionSprites[i];
    if (rows.normal >= 0) return;
    rows.normal = autoRow(game, platform, resolutionList[i], game.colours.textWhite);
    rows.highlighted = autoRow(game, platform, lit(resolutionList[i]), currentTheme(game).light);
    // The third look is for a pending mode other than Windowed, when the size is shown but greyed
    // out.
    rows.grey = autoRow(game, platform, resolutionList[i], game.colours.disabledGrey);
}

}  // namespace

void makeShownSettingsRows(GameState& game, Platform& platform) {
    // Negative indexes are dropped before the cast to an unsigned type; the upper end is checked
    // by the two row makers.
    if (game.languages.current >= 0) makeLanguageRows(game, platform, static_cast<std::size_t>(game.languages.current));
    if (game.pending.resolution >= 0) makeResolutionRows(game, platform, static_cast<std::size_t>(game.pending.resolution));
}

// Language rows are made only for entries the table already has, so renderSettings has to size it
// first; after a release it is empty and only resolution rows are made.
void makeEverySettingsRow(GameState& game, Platform& platform) {
    for (std::size_t i = 0; i < game.kit.languageSprites.size(); ++i) makeLanguageRows(game, platform, i);
    for (std::size_t i = 0; i < resolutionList.size(); ++i) makeResolutionRows(game, platform, i);
}

void renderSettings(GameState& game, Platform& platform) {
    const Colour white = game.colours.textWhite;
    const Colour light = currentTheme(game).light;
    renderTitleBar(game, platform, spr::SettingsTitle, screenText(game, "tSettingsTITLE"));
    renderButton(game, platform, spr::SettingsOk, spr::SettingsOkLit, screenText(game, "tSettingsOK"));
    renderButton(game, platform, spr::SettingsCancel, spr::SettingsCancelLit, screenText(game, "tSettingsCANCEL"));

    // Must come before the language table is assigned anew below: that overwrites the old ids, and
    // their sprites could then no longer be deleted.
    releaseSettingsRows(game, platform);
    for (const FixedText& t : plainTexts) drawRowText(game, platform, t.sprite, screenText(game, t.key), white);
    for (const FixedText& t : litTexts) drawRowText(game, platform, t.sprite, lit(screenText(game, t.key)), light);
    // One entry per language, its rows made when its name is first shown.
    game.kit.languageSprites.assign(game.languages.list.size(), LanguageSprites{});
    // Needs the table sized just above, since a language index beyond its end is ignored.
    makeShownSettingsRows(game, platform);
}

// Every call starts from the normal looks and then changes one item, so the previously highlighted
// row needs no undoing and need not be remembered.
void highlightSettings(GameState& game, int row) {
    auto& items = game.layout.lists.settings;
    const PendingSettings& p = game.pending;
    const ScreenKit& kit = game.kit;
    const int language = game.languages.current;
    const bool languageKnown = language >= 0 && static_cast<std::size_t>(language) < kit.languageSprites.size();
    const bool resolutionKnown =
        p.resolution >= 0 && static_cast<std::size_t>(p.resolution) < kit.resolutionSprites.size();
    // Indexed by the pending screen mode, 0 to 2, so the order here must follow the mode values
    // and not the sprite numbers.
    static const int modeNormal[3] = {spr::ValueFullscreen, spr::ValueWindowed, spr::ValueBorderless};
    static const int modeLit[3] = {spr::ValueFullscreenLit, spr::ValueWindowedLit, spr::ValueBorderlessLit};
    const bool modeKnown = p.screenMode >= 0 && p.screenMode <= 2;

    items[0].sprite = spr::LabelLanguage;
    items[1].sprite = languageKnown ? kit.languageSprites[static_cast<std::size_t>(language)].normal : -1;
    items[2].sprite = spr::LabelMusic;
    items[3].sprite = p.musicOn == 1 ? spr::ValueOn : spr::ValueOff;
    items[4].sprite = spr::LabelSoundFx;
    items[5].sprite = p.soundEffectsOn == 1 ? spr::ValueOn : spr::ValueOff;
    items[6].sprite = spr::LabelScreenMode;
    // With a mode outside 0 to 2 the item keeps the sprite it had.
    if (modeKnown) items[7].sprite = modeNormal[p.screenMode];
    items[8].sprite = spr::LabelResolution;
    items[9].sprite = resolutionKnown ? kit.resolutionSprites[static_cast<std::size_t>(p.resolution)].normal : -1;
    items[10].sprite = spr::SettingsOk;
    items[11].sprite = spr::SettingsCancel;

    // Rows 0 to 4 have a label and a value, so the value of a row is item 2 * row + 1: row 3
    // changes item 7. OK and CANCEL have no label and are items 10 and 11.
    switch (row) {
        case 0:
            if (languageKnown) items[1].sprite = kit.languageSprites[static_cast<std::size_t>(language)].highlighted;
            break;
        case 1: items[3].sprite = p.musicOn == 1 ? spr::ValueOnLit : spr::ValueOffLit; break;
        case 2: items[5].sprite = p.soundEffectsOn == 1 ? spr::ValueOnLit : spr::ValueOffLit; break;
        case 3:
            if (modeKnown) items[7].sprite = modeLit[p.screenMode];
            break;
        case 4:
            if (resolutionKnown)
                items[9].sprite = kit.resolutionSprites[static_cast<std::size_t>(p.resolution)].highlighted;
            break;
        case 5: items[10].sprite = spr::SettingsOkLit; break;
        case 6: items[11].sprite = spr::SettingsCancelLit; break;
        default: break;
    }
    // Has to follow the switch, so that grey replaces the highlighted sprite even when row 4 is
    // selected.
    if (p.screenMode != Windowed && resolutionKnown)
        items[9].sprite = kit.resolutionSprites[static_cast<std::size_t>(p.resolution)].grey;
}

}  // namespace qv
