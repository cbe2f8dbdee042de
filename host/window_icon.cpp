/*
 * Paints the icon pixel by pixel from a character map: 'N' gives opaque white, '#' a gradient
 * colour and '.' full transparency. Rows run from top to bottom, with four bytes per pixel in the
 * order red, green, blue, alpha.
 */
#include "host/window_icon.h"

#include <cstdint>

namespace nerova {

// A rounded tile with the brand's purple gradient and a white "N".
WindowIcon window_icon() {
    constexpr int kSize = 16;
    static constexpr const char* kShape[kSize] = {
        "..############..", ".##############.", "################", "################",
        "###NN######NN###", "###NNN#####NN###", "###NNNN####NN###", "###NN#NN###NN###",
        "###NN##NN##NN###", "###NN###NN#NN###", "###NN####NNNN###", "###NN#####NNN###",
        "###NN######NN###", "################", ".##############.", "..############..",
    };
    WindowIcon icon{kSize, kSize, {}};
    icon.rgba.reserve(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const char cell = kShape[y][x];
            // #8426ee at the top left to #c23dff at the bottom right.
            const int t = x + y;  // 0..30
            // The product comes before the division, as t / 30 alone would be 0 until the last
            // corner. At t = 15, red is 132 + 62 * 15 / 30 = 163.
            const auto blend = [t](int from, int to) { return static_cast<std::uint8_t>(from + (to - from) * t / 30); };
            if (cell == 'N') {
                icon.rgba.insert(icon.rgba.end(), {255, 255, 255, 255});
            } else if (cell == '#') {
                icon.rgba.insert(icon.rgba.end(), {blend(0x84, 0xc2), blend(0x26, 0x3d), blend(0xee, 0xff), 255});
            } else {
                icon.rgba.insert(icon.rgba.end(), {0, 0, 0, 0});
            }
        }
    }
    return icon;
}

}  // namespace nerova
