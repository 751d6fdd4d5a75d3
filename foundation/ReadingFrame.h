#pragma once

// ReadingFrame: a page as a reader holds it to read text of one direction, turned by whole
// quarter turns so that that text runs left to right and its lines follow one another from
// top to bottom. Coordinates in a frame are points from the top-left corner of the turned
// page, y downward, like the page's own: the upright frame is the page itself.
//
// Quarter turns count the text's direction anticlockwise as the reader sees the page: 0
// upright, 1 reading from bottom to top (the reader turns the paper a quarter clockwise), 2
// upside down, 3 reading from top to bottom. Everything drawn on one page (strings, ruling
// lines) goes between the frames of that page through toPage and toFrame, exactly and
// both ways. A frame is a small value; nothing here fails.

#include <cstdint>

namespace sw {

class ReadingFrame {
public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
        bool operator==(const Point&) const = default;
    };
    // An axis-parallel box: left <= right and top <= bottom in the frame it is given in.
    struct Box {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
        bool operator==(const Box&) const = default;
    };

    // The upright frame of a page of unknown size (all that the upright frame needs).
    ReadingFrame() = default;
    // The frame of a page pageWidth x pageHeight points (as displayed, page rotation
    // applied) turned by quarterTurns (taken modulo 4).
    ReadingFrame(int quarterTurns, double pageWidth, double pageHeight);

    int quarterTurns() const { return turns; }
    bool isUpright() const { return turns == 0; }
    // The page's size, kept in single precision (every item of a page carries its frame).
    double pageWidth() const { return static_cast<double>(width_); }
    double pageHeight() const { return static_cast<double>(height_); }
    // The frame of the same page turned otherwise.
    ReadingFrame turnedTo(int quarterTurns) const;

    // A page point in this frame, and back.
    Point toFrame(Point onPage) const;
    Point toPage(Point inFrame) const;
    // A page vector (a displacement: no corner moves it) in this frame.
    Point vectorToFrame(Point onPage) const;
    // A page box in this frame, and back.
    Box toFrame(const Box& onPage) const;
    Box toPage(const Box& inFrame) const;
    // A box given in other's frame (of the same page), in this frame.
    Box fromFrame(const ReadingFrame& other, const Box& inOther) const;

    // Frames are equal when they turn the same page the same way.
    bool operator==(const ReadingFrame&) const = default;

private:
    float width_ = 0.0F;
    float height_ = 0.0F;
    std::uint8_t turns = 0;
};

} // namespace sw
