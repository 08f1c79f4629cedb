/*
 * Maps sound files to numbers and passes music, effect and volume requests on to the platform.
 * startMusic leaves a voice handle in AudioState, and the stop, pause and resume calls pair that
 * handle with a sound number, so they do nothing until a start has stored a nonzero one. The
 * volume lives in Settings, and each change to it is also sent to the platform at once.
 */
#include "audio/sounds.h"

namespace qv {

// A row's position is not its sound number: the second row holds number 14. Each number from 0 to
// 21 appears exactly once.
const std::array<SoundEntry, sound::Count> soundTable = {{
    {"music_brazen_desert.ogg", 0},
    {"ui_menu_button_click_24.ogg", 14},
    {"ui_button_simple_click_01.ogg", 15},
    {"collect_item_jingle_fail_01.ogg", 21},
    {"collectable_item_bonus_03.ogg", 20},
    {"collect_coin_04.ogg", 16},
    {"collect_item_10.ogg", 17},
    {"collect_item_07.ogg", 18},
    {"collect_item_18.ogg", 19},
    {"music_freedom_fighter.ogg", 2},
    {"music_gummy_meadows.ogg", 3},
    {"music_intestinal_garden.ogg", 4},
    {"music_lost_tech.ogg", 5},
    {"music_plodding_forward.ogg", 6},
    {"music_robo_outlands.ogg", 7},
    {"music_snowy_burrow.ogg", 8},
    {"music_tangled_labyrinth.ogg", 9},
    {"music_tropical_fruitbowl.ogg", 10},
    {"music_underwater_shenanigans.ogg", 11},
    {"music_vacant_factory.ogg", 12},
    {"music_zesty_exhuberance.ogg", 13},
    {"music_alkaline_hilltop.ogg", 1},
}};

void startMusic(Platform& platform, AudioState& audio, const Settings& settings, int n) {
    // The old handle is overwritten here, so stop a running track first or stopMusic can no longer
    // reach it.
    audio.musicVoice = platform.playSound(n, true, settings.soundVolume);
}

void stopMusic(Platform& platform, AudioState& audio, int n) {
    // A voice handle of 0 would stop every voice of the sound; there is no music voice yet then.
    if (audio.musicVoice != 0) platform.stopSound(n, audio.musicVoice);
}

void playEffect(Platform& platform, const Settings& settings, int n) {
    if (settings.soundEffectsOn == 0) return;
    platform.playSound(n, false, settings.soundVolume);
}

void pauseMusicIfPlaying(Platform& platform, const AudioState& audio, int n) {
    if (audio.musicVoice != 0 && platform.soundStatus(n, audio.musicVoice) == SoundStatus::Playing)
        platform.pauseSound(n, audio.musicVoice);
}

namespace {
void resumeMusicIfPaused(Platform& platform, const AudioState& audio, int n) {
    if (audio.musicVoice != 0 && platform.soundStatus(n, audio.musicVoice) == SoundStatus::Paused)
        platform.resumeSound(n, audio.musicVoice);
}
}  // namespace

void pauseAllMusic(Platform& platform, const AudioState& audio) {
    // AudioState does not record which track is playing, so all three candidates are tried. Before
    // the first level levelMusic is 0, the same as MenuMusic, and that number is checked twice.
    pauseMusicIfPlaying(platform, audio, sound::MenuMusic);
    pauseMusicIfPlaying(platform, audio, audio.levelMusic);
    pauseMusicIfPlaying(platform, audio, sound::GameCompleteMusic);
}

void resumeAllMusic(Platform& platform, const AudioState& audio) {
    resumeMusicIfPaused(platform, audio, sound::MenuMusic);
    resumeMusicIfPaused(platform, audio, audio.levelMusic);
    resumeMusicIfPaused(platform, audio, sound::GameCompleteMusic);
}

void volumeUp(Platform& platform, Settings& settings) {
    // The last step up goes from 99 to 100.
    if (settings.soundVolume > 99) return;
    ++settings.soundVolume;
    platform.setAllVolumes(settings.soundVolume);
}

void volumeDown(Platform& platform, Settings& settings) {
    if (settings.soundVolume <= 0) return;
    --settings.soundVolume;
    platform.setAllVolumes(settings.soundVolume);
}

}  // namespace qv
