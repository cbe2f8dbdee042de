#include "app/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace nerova {
namespace {

constexpr int kLogicalDpi = 96;

// Rounded half away from zero, as Windows' MulDiv does.
int scaled(int logical, int dpi) {
    const std::int64_t product = std::int64_t{logical} * dpi;
    return static_cast<int>((product + kLogicalDpi / 2) / kLogicalDpi);
}

PixelSize outer_within(PixelSize inner, PixelSize frame, int dpi, PixelSize work_area) {
    const int width = scaled(inner.width, dpi) + frame.width;
    const int height = scaled(inner.height, dpi) + frame.height;
    // An unknown work area (zero) leaves the size as the interface asks.
    return {work_area.width > 0 ? std::min(width, work_area.width) : width,
            work_area.height > 0 ? std::min(height, work_area.height) : height};
}

}  // namespace

WindowFit fit_window(PixelSize inner, PixelSize min_inner, PixelSize frame, int dpi, PixelSize work_area) {
    if (dpi <= 0) dpi = kLogicalDpi;
    return {outer_within(inner, frame, dpi, work_area), outer_within(min_inner, frame, dpi, work_area)};
}

int keep_inside(int start, int length, int area_start, int area_length) {
    if (length >= area_length) return area_start;
    return std::clamp(start, area_start, area_start + area_length - length);
}

}  // namespace nerova
