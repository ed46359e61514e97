/*
 * Turns a finished advert download into the one TGA file the client names and reports the outcome
 * to that client. The suggested name arrives first and is held in m_SuggestedName until the data
 * or a failure follows; its extension picks the decoder. PNG and JPEG are decoded to RGBA rows and
 * rebuilt as a TGA, while a TGA is checked by its header and passed on. The bytes then replace the
 * old file through a temporary one. Without a client nothing is stored or reported.
 */
#include "VunksiPhoneZIZ/Classes/DownloadResponse.h"

// libjpeg's header needs size_t and FILE declared before it.
#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "XBase/XLog.h"

namespace {

// The suffix must be given in lower case, because just the text is folded. "AD.PNG" against ".png"
// compares from index 6 - 4 = 2. The cast matters: tolower is undefined for negative char values
// other than EOF.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
  }
  return true;
}

bool DecodePng(const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) return false;
  // The begin call has read the header but no pixels, so the sides are checked before pixel memory
  // is reserved. At the limit of 4096 by 4096 the buffer takes 64 MiB.
  if (image.width == 0 || image.height == 0 || image.width > DownloadResponse::kMaxSide ||
      image.height > DownloadResponse::kMaxSide) {
    png_image_free(&image);
    return false;
  }
  // Straight (not premultiplied) 8-bit red, green, blue, alpha.
  image.format = PNG_FORMAT_RGBA;
  // The size macro works from image.format, so the format has to be set first. The stride of 0
  // passed below means rows packed without gaps, which is what this size allows for.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = image.width;
  height = image.height;
  rgba = std::move(pixels);
  return true;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, and OnJpegError
// casts that pointer to the whole struct to reach the jump buffer.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg's default handler ends the process, and a replacement must not return to the library, so
// this one jumps back to the setjmp in DecodeJpegInto.
void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

// Silences warnings and traces. Damage that libjpeg merely warns about therefore still yields an
// image.
void OnJpegMessage(j_common_ptr, int) {}

// Kept apart from the vectors: a longjmp must not cross objects with destructors.
bool DecodeJpegInto(jpeg_decompress_struct& info, JpegError& error, const uint8_t* bytes, size_t size,
                    uint8_t* (*grow)(void*, size_t), void* target, uint32_t& width, uint32_t& height) {
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.emit_message = OnJpegMessage;
  // Set before the decoder is created, since the library calls below can raise an error. On such
  // an error control comes back here with 1, and the decoder's memory is released.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > DownloadResponse::kMaxSide ||
      info.image_height > DownloadResponse::kMaxSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Must follow the header read, which sets the default colour space, and precede the start of
  // decompression. This libjpeg-turbo format fills alpha with 255, so a JPEG gets the same
  // four-byte layout as a PNG.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 4;
  uint8_t* pixels = grow(target, stride * info.output_height);
  // jpeg_read_scanlines advances output_scanline, which both moves the row pointer and ends the
  // loop. A 100 pixel wide image has a stride of 400, so row 2 starts at byte 800.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  width = info.output_width;
  height = info.output_height;
  jpeg_destroy_decompress(&info);
  return true;
}

uint8_t* GrowVector(void* target, size_t size) {
  auto* v = static_cast<std::vector<uint8_t>*>(target);
  v->assign(size, 0);
  return v->data();
}

bool DecodeJpeg(const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) {
  if (size == 0) return false;
  jpeg_decompress_struct info;
  JpegError error;
  std::vector<uint8_t> pixels;
  uint32_t w = 0, h = 0;
  if (!DecodeJpegInto(info, error, bytes, size, GrowVector, &pixels, w, h)) return false;
  rgba = std::move(pixels);
  width = w;
  height = h;
  return true;
}

// Only printable characters of a text that came from outside go into the log.
std::string Printable(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 300)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  return out;
}

}  // namespace

DownloadResponse& DownloadResponse::theInstance() {
  static DownloadResponse response;
  return response;
}

DownloadResponse::Kind DownloadResponse::KindOfName(std::string_view name) {
  if (EndsWithNoCase(name, ".png")) return Kind::kPng;
  if (EndsWithNoCase(name, ".jpg") || EndsWithNoCase(name, ".jpeg")) return Kind::kJpeg;
  if (EndsWithNoCase(name, ".tga")) return Kind::kTga;
  return Kind::kOther;
}

bool DownloadResponse::DecodeImage(Kind kind, const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba,
                                   uint32_t& width, uint32_t& height) {
  if (!bytes || size == 0) return false;
  if (kind == Kind::kPng) return DecodePng(bytes, size, rgba, width, height);
  if (kind == Kind::kJpeg) return DecodeJpeg(bytes, size, rgba, width, height);
  return false;
}

std::vector<uint8_t> DownloadResponse::MakeTga(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height) {
  std::vector<uint8_t> file(18 + static_cast<size_t>(width) * height * 4, 0);
  file[2] = 2;   // uncompressed true colour
  file[7] = 32;  // colour-map entry size
  // Sides are stored low byte first in 16 bits, enough for kMaxSide. A width of 300 becomes 44 and
  // 1, which ImageFileBytes would read back as 44 | 1 << 8 = 300.
  file[12] = static_cast<uint8_t>(width);
  file[13] = static_cast<uint8_t>(width >> 8);
  file[14] = static_cast<uint8_t>(height);
  file[15] = static_cast<uint8_t>(height >> 8);
  file[16] = 32;    // bits per pixel
  file[17] = 0x20;  // rows from the top
  const size_t pixels = static_cast<size_t>(width) * height;
  // The second condition stops at the end of a short rgba, leaving the remaining pixels zero.
  // Pixel 1 moves from rgba[4..7] to file[22..25] with red and blue exchanged.
  for (size_t i = 0; i < pixels && i * 4 + 3 < rgba.size(); ++i) {
    uint8_t* out = &file[18 + i * 4];
    out[0] = rgba[i * 4 + 2];
    out[1] = rgba[i * 4 + 1];
    out[2] = rgba[i * 4 + 0];
    out[3] = rgba[i * 4 + 3];
  }
  return file;
}

bool DownloadResponse::WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return false;
  std::error_code error;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // Tested after the flush, so a full disk is noticed while the old file is still in place. The
    // enclosing scope closes the stream before the rename.
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

bool DownloadResponse::ImageFileBytes(Kind kind, std::vector<uint8_t> data, std::vector<uint8_t>& file) {
  if (kind == Kind::kPng || kind == Kind::kJpeg) {
    std::vector<uint8_t> rgba;
    uint32_t width = 0, height = 0;
    if (!DecodeImage(kind, data.data(), data.size(), rgba, width, height)) return false;
    file = MakeTga(rgba, width, height);
    return true;
  }
  if (kind == Kind::kTga) {
    // Stored as it came, once its header's sides are within the limit.
    if (data.size() < 18) return false;
    const uint32_t width = data[12] | data[13] << 8;
    const uint32_t height = data[14] | data[15] << 8;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    file = std::move(data);
    return true;
  }
  return false;
}

void DownloadResponse::didReceiveFilename(const std::string& name) { m_SuggestedName = name; }

void DownloadResponse::didReceiveData(std::vector<uint8_t> data) {
  if (!m_Client) return;
  m_Client->setAdServerState(0);
  const Kind kind = KindOfName(m_SuggestedName);
  // Cleared once the kind is known, so a later response cannot inherit this extension.
  m_SuggestedName.clear();
  std::vector<uint8_t> file;
  if (!ImageFileBytes(kind, std::move(data), file)) {
    if (kind != Kind::kOther) ZelLogText(kZelLogUnit, kZelLogWarning, "Advert image not stored: it does not decode\n");
    m_Client->setImageFileSaved(false);
    return;
  }
  // Whatever the server named the file, it goes to the one advert image file.
  if (!WriteFileAtomically(m_Client->ImageFilePath(), file)) {
    ZelLogText(kZelLogUnit, kZelLogWarning,
               kind == Kind::kTga ? "tga file write failed :(\n" : "Advert image file could not be written\n");
    m_Client->setImageFileSaved(false);
    return;
  }
  m_Client->setImageFileSaved(true);
}

void DownloadResponse::dataDownloadFailed(const std::string& reason) {
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "Advert image download failed: %s\n", Printable(reason).c_str());
  m_SuggestedName.clear();
  if (!m_Client) return;
  m_Client->ForgetAdvert();
  m_Client->setAdServerState(0);
  m_Client->setAdServerState(5);
}

void DownloadResponse::dataDownloadAtPercent(double) {}
