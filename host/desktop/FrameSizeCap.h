#pragma once

namespace desktop {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The frame drawn for a window's drawing area: the area itself, or, when it
// holds more pixels than 1920 x 1080, the largest frame of its aspect that
// does not (the window's renderer scales it up).
PixelSize cappedFrameSize(PixelSize drawable);

} // namespace desktop
