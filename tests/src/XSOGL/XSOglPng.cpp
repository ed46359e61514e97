/*
 * Loads and saves Picture values through libpng's simplified API, converting to plain RGB on the
 * way in and reporting failure as false.
 */
#include "XSOglPng.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace XSOglTest {

namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
}  // namespace

bool ReadPng(const std::string& path, Picture& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  out.width = image.width;
  out.height = image.height;
  // The size macro depends on the format, so the format is set first: 4 x 2 in RGB gives 24 bytes.
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  // A stride of 0 means tightly packed rows.
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width;
  image.height = picture.height;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

}  // namespace XSOglTest
