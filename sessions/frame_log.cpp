/*
 * Computes frame rates from a CSV log of frame times and reads the start time out of the log's
 * file name. frame_figures_from_csv skips lines until one has a "frametime" cell, then collects
 * that column from the complete rows below it and derives the average and the two low figures.
 * frame_log_start works on the name alone and accepts one exact shape. Both refuse input that does
 * not fit rather than return a partial result.
 */
#include "sessions/frame_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

namespace nerova {
namespace {

// Without this, a carriage return would stick to the last cell, which would then neither equal
// "frametime" nor parse as a number.
std::string_view trim_line_end(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

// The column's index in a header row, if it is one.
std::optional<std::size_t> column_index(std::string_view header, std::string_view name) {
    std::size_t index = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t comma = header.find(',', at);
        std::string_view cell =
            header.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        // The whole cell must match: in "fps,frametime,cpu_load" the name "frametime" gives 1,
        // while a cell such as "frametime_ms" would not count.
        if (cell == name) return index;
        if (comma == std::string_view::npos) return std::nullopt;
        at = comma + 1;
        ++index;
    }
}

// The cell at `index` as a positive, finite number; none when the row is
// cut before it or the cell is not one.
std::optional<double> number_cell(std::string_view row, std::size_t index) {
    std::size_t at = 0;
    // Each pass moves just beyond one comma, so after `index` passes `at` is the first character
    // of the wanted cell.
    for (std::size_t i = 0; i < index; ++i) {
        at = row.find(',', at);
        if (at == std::string_view::npos) return std::nullopt;
        ++at;
    }
    std::size_t end = row.find(',', at);
    std::string_view cell = row.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    double value = 0;
    auto [stop, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The number must fill the cell, so "16.6x" is refused. Refusing zero and below keeps the
    // later divisions by summed times valid.
    if (error != std::errc{} || stop != cell.data() + cell.size() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// 1000 over the mean of the slowest `share` of frames (at least one).
double low_fps(std::vector<double> sorted_slowest_first, double share) {
    // Rounded up: 250 frames at 1 % give 3 frames, and at 0.1 % they give 1.
    auto count = static_cast<std::size_t>(std::ceil(static_cast<double>(sorted_slowest_first.size()) * share));
    count = std::max<std::size_t>(count, 1);
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += sorted_slowest_first[i];
    return 1000.0 / (sum / static_cast<double>(count));
}

bool digits(std::string_view text) {
    // all_of is true for an empty text, hence the separate check.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives 0 when nothing can be read, so callers check the text with digits first.
int number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

Result<FrameFigures> frame_figures_from_csv(std::string_view text) {
    std::optional<std::size_t> frametime_column;
    std::size_t columns = 0;
    std::vector<double> frame_ms;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        const bool whole_line = end != std::string_view::npos;
        if (!whole_line) end = text.size();
        std::string_view line = trim_line_end(text.substr(at, end - at));
        // After an unfinished last line this lies one past the end of the text, which ends the
        // loop.
        at = end + 1;
        if (!frametime_column) {
            frametime_column = column_index(line, "frametime");
            // Recounted on each line until the header is found, so the value that remains is the
            // header's own number of columns.
            columns = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
            continue;
        }
        // The last line without its line feed may be cut anywhere.
        if (!whole_line) break;
        // A row with another number of cells is cut or garbled, and its frametime cell could
        // belong to another column.
        if (static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1 != columns) continue;
        if (auto ms = number_cell(line, *frametime_column)) frame_ms.push_back(*ms);
    }
    if (!frametime_column) return failure(std::string("Journal d’images sans colonne frametime."));
    if (frame_ms.size() < kFewestFramesForFigures) return failure(std::string("Trop peu d’images dans le journal."));

    double total_ms = 0;
    for (double ms : frame_ms) total_ms += ms;
    FrameFigures figures;
    figures.frames = frame_ms.size();
    // Frames over total time, not the mean of each frame's rate: 100 frames of 10 ms and 100 of 30
    // ms take 4000 ms and give 50 fps.
    figures.average_fps = 1000.0 * static_cast<double>(frame_ms.size()) / total_ms;
    // low_fps reads from the front of the list, so the longest frame times must come first.
    std::sort(frame_ms.begin(), frame_ms.end(), std::greater<>());
    figures.low_1_percent_fps = low_fps(frame_ms, 0.01);
    figures.low_0_1_percent_fps = low_fps(frame_ms, 0.001);
    return figures;
}

std::optional<std::tm> frame_log_start(std::string_view file_name, std::string_view exe) {
    // exe _ YYYY-MM-DD _ HH-MM-SS .csv
    constexpr std::size_t kStampLength = 1 + 10 + 1 + 8 + 4;
    // Once the length matches, the stamp is exactly 24 characters long, so the fixed positions
    // used below all exist.
    if (file_name.size() != exe.size() + kStampLength || file_name.substr(0, exe.size()) != exe) return std::nullopt;
    std::string_view stamp = file_name.substr(exe.size());
    // Positions in "_2024-05-17_21-03-48.csv": underscores at 0 and 11, hyphens at 5, 8, 14 and
    // 17, and the extension from 20.
    if (stamp[0] != '_' || stamp[11] != '_' || stamp.substr(20) != ".csv" || stamp[5] != '-' || stamp[8] != '-' ||
        stamp[14] != '-' || stamp[17] != '-')
        return std::nullopt;
    const std::string_view parts[] = {stamp.substr(1, 4),  stamp.substr(6, 2),  stamp.substr(9, 2),
                                      stamp.substr(12, 2), stamp.substr(15, 2), stamp.substr(18, 2)};
    if (!std::all_of(std::begin(parts), std::end(parts), digits)) return std::nullopt;
    std::tm start{};
    // std::tm counts years from 1900 and months from 0, so 2024-05 is stored as 124 and 4.
    start.tm_year = number(parts[0]) - 1900;
    start.tm_mon = number(parts[1]) - 1;
    start.tm_mday = number(parts[2]);
    start.tm_hour = number(parts[3]);
    start.tm_min = number(parts[4]);
    start.tm_sec = number(parts[5]);
    // A negative value leaves it to mktime to work out whether daylight saving time applied.
    start.tm_isdst = -1;
    // The parts hold digits only, so hours, minutes and seconds need no lower bound. A second of
    // 60 is allowed, as std::tm does for leap seconds.
    if (start.tm_mon < 0 || start.tm_mon > 11 || start.tm_mday < 1 || start.tm_mday > 31 || start.tm_hour > 23 ||
        start.tm_min > 59 || start.tm_sec > 60)
        return std::nullopt;
    return start;
}

}  // namespace nerova
