#pragma once
// 8-bit grey PNG reading and writing with the resolution the file declares.

#include <cstdint>
#include <string>
#include <vector>

struct GreyPng {
    int width = 0;
    int height = 0;
    int dpi = 0; // 0 when the file declares none
    std::vector<std::uint8_t> pixels;
};

// False with `error` set when the file cannot be read.
bool readGreyPng(const std::string &path, GreyPng &out, std::string &error);

// Writes `image` (dpi 0: no resolution stored); false with `error` set on failure.
bool writeGreyPng(const std::string &path, const GreyPng &image, std::string &error);
