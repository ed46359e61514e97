// Reading and writing 8-bit RGB pictures as PNG files for the frame tests (rows top first, as
// PNG stores them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace XSOglTest {

struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3, top row first
};

// False with a reason in error when the file is missing or not an 8-bit RGB or RGBA PNG.
bool ReadPng(const std::string& path, Picture& out, std::string& error);
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace XSOglTest
