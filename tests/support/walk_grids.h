#pragma once

#include <string_view>
#include <vector>

#include "base/random.h"

namespace Base {

/// A map of one byte a cell, x fastest: walkable ground crossed by roads every 50 cells, with square obstacles and a
/// few cells of the other walkable kinds scattered over it. The same seed gives the same map.
inline Bytes MakeWalkGrid(int width, int height, uint64_t seed) {
    constexpr uint8_t kObstacle = 0;
    constexpr uint8_t kWay = 1;
    constexpr uint8_t kRoad = 5;
    constexpr int kRoadSpacing = 50;
    constexpr int kObstacleSide = 6;
    Random random(seed);
    Bytes cells(static_cast<size_t>(width) * height, kWay);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x % kRoadSpacing == 0 || y % kRoadSpacing == 0) {
                cells[x + y * width] = kRoad;
            } else if (random.Range(0, 100) == 0) {
                cells[x + y * width] = static_cast<uint8_t>(random.Range(2, 12));
            }
        }
    }
    const int obstacleCount = width * height / 400;
    for (int i = 0; i < obstacleCount; ++i) {
        const int left = random.Range(0, width - kObstacleSide);
        const int bottom = random.Range(0, height - kObstacleSide);
        for (int y = bottom; y < bottom + kObstacleSide; ++y) {
            std::fill_n(cells.begin() + left + y * width, kObstacleSide, kObstacle);
        }
    }
    return cells;
}

/// A grid drawn as rows of text, the first row at y = 0. '#' is an obstacle, '.' a way and 'r' a road; a digit or one
/// of "abcdef" is that cell type in hexadecimal.
inline Bytes DrawWalkGrid(std::initializer_list<std::string_view> rows) {
    Bytes cells;
    for (const std::string_view row : rows) {
        for (const char cell : row) {
            if (cell == '#') {
                cells.push_back(0);
            } else if (cell == '.') {
                cells.push_back(1);
            } else if (cell == 'r') {
                cells.push_back(5);
            } else if (cell >= 'a' && cell <= 'f') {
                cells.push_back(static_cast<uint8_t>(cell - 'a' + 10));
            } else {
                cells.push_back(static_cast<uint8_t>(cell - '0'));
            }
        }
    }
    return cells;
}

}  // namespace Base
