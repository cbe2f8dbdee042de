/*
 * Checks how fit_window sizes a window for a screen's scale and work area, and how keep_inside
 * places a span along one axis. The inner sizes are logical pixels at 96 dpi, while frame, work
 * area and results are the screen's own pixels.
 */
#include "app/window_fit.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

constexpr PixelSize kInner{1280, 820};
constexpr PixelSize kMinInner{1050, 700};

struct ScreenCase {
    const char* screen;
    int dpi;
    PixelSize frame;      // WS_OVERLAPPEDWINDOW's borders and title at that scale
    PixelSize work_area;  // the screen less a taskbar of 48 logical pixels
    WindowFit fit;
};

class FitWindow : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FitWindow, StaysWithinTheWorkArea) {
    const ScreenCase& c = GetParam();
    SCOPED_TRACE(c.screen);
    const WindowFit fit = fit_window(kInner, kMinInner, c.frame, c.dpi, c.work_area);
    EXPECT_EQ(fit, c.fit);
    // A work area of 0 by 0 means unknown, and the computed size then stays uncut.
    if (c.work_area.height > 0) {
        EXPECT_LE(fit.start.height, c.work_area.height);
    }
    EXPECT_LE(fit.minimum.height, fit.start.height);
    EXPECT_LE(fit.minimum.width, fit.start.width);
}

// At 125 %, 820 becomes 1025, and with the frame's 48 that is 1073, cut to the 1020 available. The
// minimum width of 1050 becomes 1312.5, rounded up to 1313, plus 20 is 1333.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitWindow,
    ::testing::Values(ScreenCase{"1920x1080 at 100 %", 96, {16, 39}, {1920, 1032}, {{1296, 859}, {1066, 739}}},
                      ScreenCase{"1920x1080 at 125 %", 120, {20, 48}, {1920, 1020}, {{1620, 1020}, {1333, 923}}},
                      ScreenCase{"1920x1080 at 150 %", 144, {24, 58}, {1920, 1008}, {{1920, 1008}, {1599, 1008}}},
                      ScreenCase{"1366x768 at 100 %", 96, {16, 39}, {1366, 720}, {{1296, 720}, {1066, 720}}},
                      ScreenCase{"2560x1440 at 200 %", 192, {32, 78}, {2560, 1344}, {{2560, 1344}, {2132, 1344}}},
                      ScreenCase{"work area unknown", 96, {16, 39}, {0, 0}, {{1296, 859}, {1066, 739}}}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) { return "Screen" + std::to_string(param.index); });

struct SpanCase {
    int start;
    int length;
    int area_start;
    int area_length;
    int placed;
};

class KeepInside : public ::testing::TestWithParam<SpanCase> {};

TEST_P(KeepInside, MovesAsLittleAsPossible) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(keep_inside(c.start, c.length, c.area_start, c.area_length), c.placed);
}

// A span that ends too far out moves back until the ends meet: the last area ends at 1920 + 1024 =
// 2944, so a length of 900 starts at 2044. A span too early moves to the area's start.
INSTANTIATE_TEST_SUITE_P(Spans, KeepInside,
                         ::testing::Values(SpanCase{100, 500, 0, 1000, 100}, SpanCase{700, 500, 0, 1000, 500},
                                           SpanCase{-50, 500, 0, 1000, 0}, SpanCase{200, 1008, 0, 1008, 0},
                                           SpanCase{300, 900, 1920, 1024, 1920},
                                           SpanCase{2500, 900, 1920, 1024, 2044}));

}  // namespace
}  // namespace nerova
