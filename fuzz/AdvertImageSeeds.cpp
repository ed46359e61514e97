// Writes the seed inputs of AdvertImageFuzz into the folder given on the command line: a name
// byte (0 PNG, 1 JPEG, 2 TGA) and a small image of that kind, as the advert server serves them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "SeedFiles.h"

namespace {

// Encodes packed 8-bit RGBA rows (the zero row stride means width * 4 bytes each) through libpng's
// simplified API and puts name byte 0 in front, which AdvertImageFuzz maps to advert.png. A failed
// call gives an empty string without that byte.
std::string Png(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size needed; the second call writes the file and
  // sets size to the bytes used, to which out is then cut.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return std::string(1, '\0') + out;
}

std::string Jpeg(uint32_t width, uint32_t height) {
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  // The product is cut to a byte, so the pattern wraps: i = 37 gives 259, stored as 3.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, libjpeg allocates the memory itself; buffer and size are final
  // only after jpeg_finish_compress, and the caller must free the buffer.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Picks its defaults from in_color_space, so that must be set first.
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < height) {
    JSAMPROW row = rgb.data() + info.next_scanline * width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  free(buffer);
  return std::string(1, '\1') + out;
}

std::string Tga(uint16_t width, uint16_t height) {
  std::string file(18, '\0');
  // Type 2 is uncompressed true colour.
  file[2] = 2;
  file[7] = 32;
  file[12] = char(width & 0xFF);
  file[13] = char(width >> 8);
  file[14] = char(height & 0xFF);
  file[15] = char(height >> 8);
  file[16] = 32;
  // Bit 5 puts the first row at the top.
  file[17] = 0x20;
  // Tga(2, 2) gets 16 pixel bytes, 34 with the header.
  file.append(size_t(width) * height * 4, '\x80');
  return std::string(1, '\2') + file;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const bool ok = FuzzSeeds::Save(folder, "red-blue.png.bin", Png(2, 1, {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF})) &&
                  FuzzSeeds::Save(folder, "picture.jpg.bin", Jpeg(16, 8)) &&
                  FuzzSeeds::Save(folder, "picture.tga.bin", Tga(2, 2));
  return ok ? 0 : 1;
}
