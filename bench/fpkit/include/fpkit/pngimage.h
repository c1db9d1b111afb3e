#pragma once
// 8-bit grey PNG reading with the resolution the file declares.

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
