#pragma once
// Where every screen pixel lies seen from the screen's centre: its distance and its angle, and
// the angle's cosine and sine, so that the ripple transition walks the screen reading these
// tables in step with its pixels. Built once at start-up
// for the game's screen size, next to the sine tables, and handed to the transitions that
// need it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kovra {

class PolarTables {
public:
    /// The cosine and sine of a pixel's angle from the sine tables, divided by 256 (rounded
    /// down): −256..256.
    struct Direction {
        int16_t cosine;
        int16_t sine;
    };

    /// For a width × height screen; sizes below 1 give empty tables.
    PolarTables(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Integer part of the distance from pixel (col, row) to the centre (W / 2, H / 2).
    int32_t Distance(int col, int row) const { return distances_[Index(col, row)]; }
    /// The direction from the pixel towards the centre, 65,536 per turn.
    uint16_t Angle(int col, int row) const { return angles_[Index(col, row)]; }
    /// The largest distance in the table (that of the corners); −1 for empty tables.
    int32_t MostDistance() const { return mostDistance_; }
    /// Row `row` of the distances and of the directions, Width() entries.
    const int32_t* DistanceRow(int row) const { return &distances_[Index(0, row)]; }
    const Direction* DirectionRow(int row) const { return &directions_[Index(0, row)]; }

private:
    size_t Index(int col, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col);
    }

    int width_ = 0;
    int height_ = 0;
    int32_t mostDistance_ = -1;
    std::vector<int32_t> distances_;
    std::vector<uint16_t> angles_;
    std::vector<Direction> directions_;
};

}  // namespace kovra
