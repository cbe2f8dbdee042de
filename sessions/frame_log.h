#pragma once
// Frame times where the player already logs them: MangoHud's CSV logs
// ("<exe>_YYYY-MM-DD_HH-MM-SS.csv", a system preamble, then one row per
// frame with a "frametime" column in milliseconds). The figures are
// computed here from the frames, never taken from MangoHud's summary.

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace nerova {

struct FrameFigures {
    std::size_t frames = 0;
    double average_fps = 0;  // frames over the time they took
    // The frame rate of the slowest 1 % and 0.1 % of frames: 1000 over
    // the mean of their frame times.
    double low_1_percent_fps = 0;
    double low_0_1_percent_fps = 0;
};

// A log holding fewer frames is too short to say anything.
inline constexpr std::size_t kFewestFramesForFigures = 100;

// The log's text. A row cut short (the game still writing, or killed) is
// left out; an error when no "frametime" column is found or too few frames
// remain.
Result<FrameFigures> frame_figures_from_csv(std::string_view text);

// The local time the log's name says it started at, when `file_name` is
// `exe` + "_YYYY-MM-DD_HH-MM-SS.csv" (the summary file and other names: none).
std::optional<std::tm> frame_log_start(std::string_view file_name, std::string_view exe);

}  // namespace nerova
