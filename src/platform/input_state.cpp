#include "platform/input_state.h"

#include <algorithm>

namespace qv {

namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte, so a
// broken sequence is handed out byte by byte instead of swallowing what follows).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void InputState::keyPressed(int key) {
    if (valid(key)) held_.set(static_cast<std::size_t>(key));
}

void InputState::keyLifted(int key) {
    if (!valid(key)) return;
    held_.reset(static_cast<std::size_t>(key));
    releasedSince_.set(static_cast<std::size_t>(key));
}

void InputState::textTyped(const std::string& utf8) {
    if (textInput_) typedSince_ += utf8;
}

void InputState::setTextInput(bool on) {
    textInput_ = on;
    if (!on) typedSince_.clear();
}

void InputState::read() {
    heldRead_ = held_;
    releasedRead_ = releasedSince_;
    releasedSince_.reset();
    typedRead_.clear();
    if (!typedSince_.empty()) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(typedSince_[0])), typedSince_.size());
        typedRead_ = typedSince_.substr(0, n);
        typedSince_.erase(0, n);
    }
}

bool InputState::down(int key) const { return valid(key) && heldRead_.test(static_cast<std::size_t>(key)); }

bool InputState::released(int key) const {
    return valid(key) && releasedRead_.test(static_cast<std::size_t>(key));
}

}  // namespace qv
