// The keyboard as the game reads it, built from key and text events. The back-ends feed events in
// as they arrive (SDL events, or a test's script); the game takes a reading once per frame and
// asks about that reading until the next one, so every query in a frame sees the same keyboard.
#pragma once

#include <bitset>
#include <string>

#include "platform/platform.h"

namespace qv {

class InputState {
public:
    // Event side. Keys outside 0..key::Count-1 are ignored; a repeated press of a held key changes
    // nothing.
    void keyPressed(int key);
    void keyLifted(int key);
    // Text from the keyboard layout (UTF-8), dropped while text input is off.
    void textTyped(const std::string& utf8);
    void setTextInput(bool on);
    bool textInput() const { return textInput_; }

    // Reading side. read() takes the frame's reading: the keys held now, the keys released since
    // the previous read (a key pressed and let go between two reads counts as released, though it
    // was never seen held) and one typed character. Characters typed faster than one a frame wait
    // for the following reads rather than being lost.
    void read();
    bool down(int key) const;
    bool released(int key) const;
    bool anyDown() const { return heldRead_.any(); }
    const std::string& typedCharacter() const { return typedRead_; }

private:
    static bool valid(int key) { return key >= 0 && key < key::Count; }

    std::bitset<key::Count> held_;          // live, from events
    std::bitset<key::Count> releasedSince_; // lifted since the previous read
    std::string typedSince_;                // typed and not yet handed out
    bool textInput_ = true;

    std::bitset<key::Count> heldRead_;
    std::bitset<key::Count> releasedRead_;
    std::string typedRead_;
};

}  // namespace qv
