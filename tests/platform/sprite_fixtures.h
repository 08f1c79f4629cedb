// Small pictures for the sprite, drawing and collision tests, made as PNG bytes by the content
// encoder so that loading runs through the real decoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/encoders/png_encoder.h"
#include "platform/platform.h"

namespace qvtest {

// A picture given as rows of characters: '.' transparent, '#' opaque white, 'k' opaque black, 'r' opaque red,
// 'g' opaque green, 'b' opaque blue, 'h' white at alpha 100 (below the solid threshold), 'H' white
// at alpha 200 (above it).
inline std::vector<std::uint8_t> pngFromRows(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    std::vector<std::uint8_t> rgba;
    for (const std::string& row : rows) {
        for (char c : row) {
            qv::Colour colour = 0;
            switch (c) {
                case '#': colour = qv::rgba(255, 255, 255); break;
                case 'k': colour = qv::rgba(0, 0, 0); break;
                case 'r': colour = qv::rgba(255, 0, 0); break;
                case 'g': colour = qv::rgba(0, 255, 0); break;
                case 'b': colour = qv::rgba(0, 0, 255); break;
                case 'h': colour = qv::rgba(255, 255, 255, 100); break;
                case 'H': colour = qv::rgba(255, 255, 255, 200); break;
                default: colour = qv::rgba(0, 0, 0, 0); break;
            }
            rgba.push_back(static_cast<std::uint8_t>(qv::colourRed(colour)));
            rgba.push_back(static_cast<std::uint8_t>(qv::colourGreen(colour)));
            rgba.push_back(static_cast<std::uint8_t>(qv::colourBlue(colour)));
            rgba.push_back(static_cast<std::uint8_t>(qv::colourAlpha(colour)));
        }
    }
    std::vector<std::uint8_t> png;
    qv::encodePng(rgba.data(), width, height, png);
    return png;
}

// A width x height PNG of one colour.
inline std::vector<std::uint8_t> plainPng(int width, int height, qv::Colour colour) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.push_back(static_cast<std::uint8_t>(qv::colourRed(colour)));
        rgba.push_back(static_cast<std::uint8_t>(qv::colourGreen(colour)));
        rgba.push_back(static_cast<std::uint8_t>(qv::colourBlue(colour)));
        rgba.push_back(static_cast<std::uint8_t>(qv::colourAlpha(colour)));
    }
    std::vector<std::uint8_t> png;
    qv::encodePng(rgba.data(), width, height, png);
    return png;
}

}  // namespace qvtest
