#pragma once
// The main window's start and smallest sizes on one monitor: the interface's
// sizes scaled to the monitor, never larger than its work area, so nothing
// hides under the taskbar on a laptop screen.

namespace nerova {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct WindowFit {
    PixelSize start;
    PixelSize minimum;
    bool operator==(const WindowFit&) const = default;
};

// `inner` and `min_inner` are client sizes in logical pixels, `frame` what
// the borders and title add in physical pixels at `dpi`, `work_area` the
// monitor's work area in physical pixels. Both sizes are outer sizes.
WindowFit fit_window(PixelSize inner, PixelSize min_inner, PixelSize frame, int dpi, PixelSize work_area);

// The start of a span of `length` moved as little as possible to lie within
// the area from `area_start` (`area_length` long); its start when too long.
int keep_inside(int start, int length, int area_start, int area_length);

}  // namespace nerova
