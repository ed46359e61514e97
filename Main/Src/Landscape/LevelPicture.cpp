/*
 * Reads a PNG file into memory and decodes it through libpng's simplified interface into pixels
 * the object owns. Load limits the byte count and passes the bytes to Decode, which checks the
 * dimensions before it allocates pixels. Both empty the object first, and the members are set only
 * after a complete read, so a failure leaves an empty picture and a reason in error.
 */
#include "Landscape/LevelPicture.h"

#include <png.h>

#include <cstdio>
#include <cstring>

void LevelPicture::Free() {
  m_Width = 0;
  m_Height = 0;
  m_Pixels.clear();
  m_Pixels.shrink_to_fit();
}

bool LevelPicture::Decode(const uint8_t* data, size_t size, uint32_t maxTiles, XString& error) {
  Free();
  if (data == nullptr || size == 0) {
    error = "empty level picture";
    return false;
  }
  // The simplified reader reports every failure through its result and message; it never
  // reads outside the given bytes.
  png_image image;
  // libpng wants the structure zeroed and its version set before the read begins.
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error.Format("not a readable PNG (%s)", image.message);
    png_image_free(&image);
    return false;
  }
  const uint32_t width = image.width, height = image.height;
  if (width == 0 || height == 0 || width % kTileSize != 0 || height % kTileSize != 0) {
    error.Format("picture of %u x %u pixels is not a whole number of %u-pixel tiles", width,
                 height, kTileSize);
    png_image_free(&image);
    return false;
  }
  // Multiplied in 64 bits, so that a huge picture cannot wrap to a small count and pass the limit.
  // A 2560 x 1280 picture needs 20 * 10 = 200 tiles.
  const uint64_t tiles = uint64_t{width / kTileSize} * (height / kTileSize);
  if (tiles > maxTiles) {
    error.Format("picture of %u x %u pixels needs %llu tiles, the land holds %u", width, height,
                 static_cast<unsigned long long>(tiles), maxTiles);
    png_image_free(&image);
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE and the finishing read, which both go by it; libpng converts
  // other colour layouts to it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(static_cast<size_t>(PNG_IMAGE_SIZE(image)));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error.Format("damaged PNG (%s)", image.message);
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  m_Width = width;
  m_Height = height;
  m_Pixels = std::move(pixels);
  return true;
}

bool LevelPicture::Load(const char* path, uint32_t maxTiles, XString& error) {
  Free();
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) {
    error = "cannot open the level picture";
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got;
  bool tooLarge = false;
  while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
    if (bytes.size() + got > kMaxFileBytes) {
      tooLarge = true;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // A read of zero bytes means either the end or an error, and ferror can tell them apart only
  // while the file is open.
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (tooLarge) {
    error = "level picture file too large";
    return false;
  }
  if (readError) {
    error = "cannot read the level picture";
    return false;
  }
  return Decode(bytes.data(), bytes.size(), maxTiles, error);
}
