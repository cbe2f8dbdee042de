#include "sessions/frame_log.h"

#include <string>

#include <gtest/gtest.h>

namespace nerova {
namespace {

constexpr const char* kPreamble =
    "os,cpu,gpu,ram,kernel,driver,cpuscheduler\n"
    "Debian GNU/Linux 13,AMD Ryzen 5 5600,AMD Radeon RX 6600,16000000,6.12.0,Mesa 25.0,none\n"
    "fps,frametime,cpu_load,gpu_load,elapsed\n";

// Rows of frames: `slow` frames of 50 ms first, then `fast` frames of 10 ms.
std::string log_of(int slow, int fast) {
    std::string text = kPreamble;
    long elapsed = 0;
    auto row = [&](double ms) {
        elapsed += static_cast<long>(ms * 1e6);
        text += std::to_string(1000.0 / ms) + "," + std::to_string(ms) + ",40,90," + std::to_string(elapsed) + "\n";
    };
    for (int i = 0; i < slow; ++i) row(50);
    for (int i = 0; i < fast; ++i) row(10);
    return text;
}

TEST(FrameLog, FiguresComputedFromTheFrames) {
    // 1000 frames: 10 of 50 ms and 990 of 10 ms, 10.4 s in all.
    auto figures = frame_figures_from_csv(log_of(10, 990));
    ASSERT_TRUE(figures.ok()) << figures.error();
    EXPECT_EQ(figures.value().frames, 1000U);
    EXPECT_NEAR(figures.value().average_fps, 1000.0 / 10.4, 1e-9);
    // The slowest 1 % are the ten 50 ms frames; the slowest 0.1 % one of them.
    EXPECT_NEAR(figures.value().low_1_percent_fps, 20.0, 1e-9);
    EXPECT_NEAR(figures.value().low_0_1_percent_fps, 20.0, 1e-9);

    // 200 frames: the slowest 1 % are two frames, one of 50 ms and one of 10 ms.
    auto mixed = frame_figures_from_csv(log_of(1, 199));
    ASSERT_TRUE(mixed.ok());
    EXPECT_NEAR(mixed.value().low_1_percent_fps, 1000.0 / 30.0, 1e-9);
    EXPECT_NEAR(mixed.value().low_0_1_percent_fps, 20.0, 1e-9);
}

TEST(FrameLog, RowsCutShortAreLeftOut) {
    // CRLF lines, a half-written last row and a row with a missing cell.
    std::string text = log_of(0, 150);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
    text += "100.0,10.0,40\n";
    text += "20.0,50";
    auto figures = frame_figures_from_csv(text);
    ASSERT_TRUE(figures.ok()) << figures.error();
    EXPECT_EQ(figures.value().frames, 150U);
    EXPECT_NEAR(figures.value().low_1_percent_fps, 100.0, 1e-6);
}

TEST(FrameLog, RefusedWithoutFramesToCount) {
    EXPECT_FALSE(frame_figures_from_csv("").ok());
    EXPECT_FALSE(frame_figures_from_csv("os,cpu\nDebian,x\nfps,cpu_load\n60,4\n").ok());
    EXPECT_FALSE(frame_figures_from_csv(log_of(0, static_cast<int>(kFewestFramesForFigures) - 1)).ok());
    // Frame times that are not positive numbers are not frames.
    std::string text = std::string(kPreamble);
    for (int i = 0; i < 200; ++i) text += "0,-1,0,0,0\n";
    EXPECT_FALSE(frame_figures_from_csv(text).ok());
}

TEST(FrameLog, StartTakenFromTheLogsOwnName) {
    auto start = frame_log_start("eldenring.exe_2026-12-18_21-05-09.csv", "eldenring.exe");
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->tm_year, 126);
    EXPECT_EQ(start->tm_mon, 11);
    EXPECT_EQ(start->tm_mday, 18);
    EXPECT_EQ(start->tm_hour, 21);
    EXPECT_EQ(start->tm_min, 5);
    EXPECT_EQ(start->tm_sec, 9);

    for (const char* other : {"eldenring.exe_2026-12-18_21-05-09_summary.csv", "cs2.exe_2026-12-18_21-05-09.csv",
                              "eldenring.exe_2026-13-18_21-05-09.csv", "eldenring.exe_2026-12-18 21-05-09.csv",
                              "eldenring.exe_2026-12-1x_21-05-09.csv", "eldenring.exe.csv"})
        EXPECT_FALSE(frame_log_start(other, "eldenring.exe").has_value()) << other;
}

}  // namespace
}  // namespace nerova
