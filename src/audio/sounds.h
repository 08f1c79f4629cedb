// The sound numbers and the music and effect operations the rest of the game calls. Music plays
// on one voice at a time (musicVoice), looped; effects are new voices on top of it. Every start
// uses the one volume setting, soundVolume.
#pragma once

#include <array>

#include "persistence/settings.h"
#include "platform/platform.h"

namespace qv {

namespace sound {
constexpr int MenuMusic = 0;
constexpr int GameCompleteMusic = 1;
constexpr int MenuMove = 14;       // the selection moves, or a setting's value changes
constexpr int Confirm = 15;        // a choice is confirmed
constexpr int Coin = 16;           // a coin or a diamond
constexpr int Key = 17;
constexpr int Heart = 18;          // an extra life
constexpr int Hurt = 19;           // a life lost
constexpr int LevelDone = 20;
constexpr int GameOverJingle = 21;
constexpr int Count = 22;
}  // namespace sound

struct SoundEntry {
    const char* entry;
    int number;
};

// The sounds in the order they are loaded.
extern const std::array<SoundEntry, sound::Count> soundTable;

struct AudioState {
    int musicVoice = 0;   // the voice playing the current music track
    int levelMusic = 0;   // music number of the level being played; 0 until the first level starts
};

// Music number n looped as a new voice at soundVolume, kept in musicVoice; only while the music
// switch is on (callers check nothing).
void startMusic(Platform& platform, AudioState& audio, const Settings& settings, int n);
// Stops music n on musicVoice.
void stopMusic(Platform& platform, AudioState& audio, int n);
// Effect n once as a new voice at soundVolume, unless sound effects are off.
void playEffect(Platform& platform, const Settings& settings, int n);
// Pause only what plays and resume only what is paused: the menu music, the level music and the
// game-complete music on musicVoice.
void pauseAllMusic(Platform& platform, const AudioState& audio);
void resumeAllMusic(Platform& platform, const AudioState& audio);
void pauseMusicIfPlaying(Platform& platform, const AudioState& audio, int n);
// The volume keys: one step per held frame, set on every voice at once.
void volumeUp(Platform& platform, Settings& settings);
void volumeDown(Platform& platform, Settings& settings);

}  // namespace qv
