/*
 * Decodes a TGA stream into a newly allocated image that the caller releases with FreeTgaImage.
 * ReadTgaImage checks the footer and header, picks the pixel format, bounds the size and then
 * fills one row at a time through ReadRaw or ReadRle. A Spill carries the rest of a packet from
 * one row to the next. Failures go through Fail, which records the text that GetTgaError returns.
 * Verbosity, byte total and last error are plain globals shared by all calls, so reads should run
 * one at a time.
 */
#include "XS/TgaReader.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "XBase/IXStream.h"

namespace {

// The format's constants.
constexpr uint32_t kHeaderBytes = 18;
constexpr uint32_t kFooterBytes = 26;
constexpr uint32_t kMaxPacketElements = 128;
constexpr uint8_t kRightToLeft = 0x10;  // descriptor bit 4
constexpr uint8_t kTopToBottom = 0x20;  // descriptor bit 5
constexpr uint8_t kTypeTrueColor = 2, kTypeGrey = 3, kTypeRleTrueColor = 10, kTypeRleGrey = 11;
// The most pixel bytes one image may take: what the engine's arrays can hold.
constexpr uint64_t kMaxPixelBytes = 0x7FFF0000u;

// Reader state shared by every call: the verbosity, the pixel bytes read so far and the text
// of the last failure.
int g_Verbosity = 0;
uint64_t g_ByteTotal = 0;
std::string g_Error;

void Verbose(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Verbose(int level, const char* format, ...) {
  if (g_Verbosity < level) return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}

// Stores the message as the last error and prints it when verbose; always null.
TgaImage* Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 511 characters is cut off. Trailing newlines are stripped because the print adds its
// own. The null result lets the reader fail with a single return statement.
TgaImage* Fail(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  g_Error = text;
  while (!g_Error.empty() && g_Error.back() == '\n') g_Error.pop_back();
  if (g_Verbosity >= 1) std::printf("%s\n", g_Error.c_str());
  return nullptr;
}

// Reads through the stream, counting what it got.
struct Input {
  IXStream* stream;
  // The stream's result code is ignored and only the byte count matters, so an error shows up as a
  // short read. The minimum keeps the count within the buffer even if the stream reports more.
  uint32_t Read(void* buffer, uint32_t count) {
    uint32_t done = 0;
    (void)stream->Read(buffer, count, &done);
    return std::min(done, count);
  }
  bool ReadAll(void* buffer, uint32_t count) { return Read(buffer, count) == count; }
  uint32_t Position() {
    uint32_t at = 0;
    return stream->Seek(0, 1, &at) >= 0 ? at : 0;
  }
  // A failed Stat gives 0, which leaves no remaining bytes and makes the size check in
  // ReadTgaImage refuse the image.
  uint32_t Size() {
    XStreamStats stats;
    return stream->Stat(&stats) >= 0 ? stats.size : 0;
  }
};

// Run-length state kept across rows: packets may run past the end of a row.
struct Spill {
  // Elements from read up to fill are decoded but not yet delivered; read equal to fill means
  // nothing is pending.
  std::vector<uint8_t> elements;
  uint32_t fill = 0;
  uint32_t read = 0;
};

// Reads n elements of c bytes into out, decoding packets; the whole elements read.
uint32_t ReadRle(Input& in, uint8_t* out, uint32_t n, uint32_t c, Spill& spill) {
  uint32_t got = 0;
  uint32_t bytes = 0;
  // Leftovers come first. With rows of 10 pixels, a 16-pixel packet at the start of row 0 leaves
  // fill 16 and read 10, so row 1 opens with the remaining 6.
  while (got < n && spill.read < spill.fill) {
    std::memcpy(out + size_t{got} * c, &spill.elements[size_t{spill.read} * c], c);
    ++got;
    ++spill.read;
  }
  // Getting here with room left in the row means the spill is used up, so a new packet may
  // overwrite it.
  while (got < n) {
    uint8_t count = 0;
    if (in.Read(&count, 1) != 1) {
      Verbose(1, "TGA: hit EOF while looking for count\n");
      return got;
    }
    bytes += 1;
    // The low seven bits hold the length minus one and the top bit marks a repeat: 0x83 is one
    // element repeated 4 times, 0x03 is 4 raw elements, and 0x7F gives the maximum of 128.
    const uint32_t k = (count & 0x7F) + 1u;
    const bool repeated = (count & 0x80) != 0;
    Verbose(3, "TGA: %s packet %d/%d\n", repeated ? "RLE" : "raw", static_cast<int>(k),
            static_cast<int>(n - got));
    // A packet that fits goes straight into the row; a longer one through the spill buffer.
    const bool fits = k <= n - got;
    uint8_t* to = out + size_t{got} * c;
    if (!fits) {
      // Sized for the longest packet, so any k fits; later calls with the same c do not resize it.
      spill.elements.resize(size_t{kMaxPacketElements} * c);
      to = spill.elements.data();
    }
    uint32_t decoded = 0;
    if (repeated) {
      // A repeat packet stores a single element, which the loop below copies into the other k - 1
      // places.
      if (!in.ReadAll(to, c)) {
        Verbose(1, "TGA: EOF while reading %d/%lu element RLE packet\n", 0, static_cast<unsigned long>(k));
        return got;
      }
      for (uint32_t i = 1; i < k; ++i) std::memcpy(to + size_t{i} * c, to, c);
      decoded = k;
      bytes += c;
    } else {
      const uint32_t read = in.Read(to, k * c);
      bytes += read;
      // The division drops a partly read last element.
      decoded = read / c;
      if (decoded < k) {
        Verbose(1, "TGA: EOF while reading %d/%lu element raw packet\n", static_cast<int>(decoded),
                static_cast<unsigned long>(k));
        // Here decoded is below k, and k is at most the room left, so the row comes back short and
        // the caller fails.
        if (fits) return got + decoded;
        spill.fill = decoded;
        spill.read = 0;
        // A cut-off packet can still complete the row: with 4 places left and 6 of 10 elements
        // read, 4 are delivered and 2 wait for the next row.
        const uint32_t take = std::min(decoded, n - got);
        std::memcpy(out + size_t{got} * c, spill.elements.data(), size_t{take} * c);
        spill.read = take;
        return got + take;
      }
    }
    if (fits) {
      got += decoded;
    } else {
      spill.fill = decoded;
      // The packet was longer than the room left, so this fills the row exactly and leaves at
      // least one element pending.
      const uint32_t take = n - got;
      std::memcpy(out + size_t{got} * c, spill.elements.data(), size_t{take} * c);
      spill.read = take;
      got += take;
    }
  }
  g_ByteTotal += bytes;
  Verbose(2, "TGA: rle_fread %lu/%d (total %d)\n", static_cast<unsigned long>(got), static_cast<int>(n),
          static_cast<int>(g_ByteTotal));
  return got;
}

// Returns whole elements; a short read gives less than n, which the caller treats as an error.
uint32_t ReadRaw(Input& in, uint8_t* out, uint32_t n, uint32_t c) {
  const uint32_t read = in.Read(out, n * c);
  g_ByteTotal += read;
  Verbose(2, "TGA: std_fread %lu (total %d)\n", static_cast<unsigned long>(read / c),
          static_cast<int>(g_ByteTotal));
  return read / c;
}

void ReverseElements(uint8_t* row, uint32_t n, uint32_t c) {
  // n must be at least 1, since n - 1 would wrap for 0; the caller asks for at least 2.
  for (uint32_t a = 0, b = n - 1; a < b; ++a, --b)
    for (uint32_t k = 0; k < c; ++k) std::swap(row[size_t{a} * c + k], row[size_t{b} * c + k]);
}

// Low byte first, whatever the host's byte order: 0x00 0x04 gives 1024.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

TgaImage* ReadTgaImage(IXStream* stream, const char* displayName, bool flip) {
  const char* name = displayName ? displayName : "";
  if (!stream) return Fail("TGA: Cannot read footer from \"%s\"", name);
  Input in{stream};
  uint8_t footer[kFooterBytes];
  // The footer is read before the header, so the stream must support seeking from its end and hold
  // at least 26 bytes.
  if (stream->Seek(-static_cast<int32_t>(kFooterBytes), 2, nullptr) < 0 || !in.ReadAll(footer, kFooterBytes))
    return Fail("TGA: Cannot read footer from \"%s\"", name);
  // The signature only selects the message; both kinds are decoded the same way.
  Verbose(1, std::memcmp(footer + 8, "TRUEVISION-XFILE", 16) == 0 ? "TGA: found New TGA\n"
                                                                  : "TGA: found Original TGA\n");

  uint8_t header[kHeaderBytes];
  if (stream->Seek(0, 0, nullptr) < 0 || !in.ReadAll(header, kHeaderBytes))
    return Fail("TGA: Cannot read header from \"%s\"", name);
  const uint8_t idLength = header[0], colorMapType = header[1], imageType = header[2];
  const int width = U16(header + 12), height = U16(header + 14);
  const uint8_t bits = header[16], descriptor = header[17];
  Verbose(1, "TGA: idLength=%d, colorMapType=%d\n", idLength, colorMapType);

  // The ID is read only to be printed, otherwise it is skipped. Its length is one byte, at most
  // 255, so it fits the buffer; it has no terminator, hence the explicit print length.
  if (g_Verbosity >= 1 && idLength != 0) {
    char id[256];
    if (in.ReadAll(id, idLength)) {
      std::printf("TGA: ID field: \"%.*s\"\n", static_cast<int>(idLength), id);
    } else {
      std::printf("TGA: Cannot read ID field in \"%s\"\n", name);
    }
  } else if (idLength != 0 && stream->Seek(idLength, 1, nullptr) < 0) {
    return Fail("TGA: Cannot skip ID field in \"%s\"", name);
  }

  Verbose(1, "TGA: width=%d, height=%d, bpp=%d\n", width, height, bits);
  if (width == 0 || height == 0 || bits == 0)
    return Fail("TGA: width, height, or bpp is zero in \"%s\"", name);
  const bool rightToLeft = (descriptor & kRightToLeft) != 0;
  const bool topToBottom = (descriptor & kTopToBottom) != 0;
  if (rightToLeft) Verbose(1, "TGA: horizontal reversed\n");
  if (!topToBottom) Verbose(1, "TGA: vertical reversed\n");
  if (flip) Verbose(1, "TGA: vertical flip requested\n");

  uint32_t components = 0, format = 0;
  bool rle = false;
  switch (imageType) {
    case kTypeRleTrueColor:
      rle = true;
      Verbose(1, "TGA: run-length encoded\n");
      [[fallthrough]];
    case kTypeTrueColor:
      if (bits == 32) {
        components = 4;
        format = kTgaBgra;
        Verbose(1, "TGA: %d bit color image with alpha channel\n", bits);
      } else if (bits == 24) {
        components = 3;
        format = kTgaBgr;
        Verbose(1, "TGA: %d bit color image\n", bits);
      } else {
        return Fail("TGA: channel sizes other than 8 bits are unimplemented");
      }
      break;
    case kTypeRleGrey:
      rle = true;
      Verbose(1, "TGA: run-length encoded\n");
      [[fallthrough]];
    case kTypeGrey:
      Verbose(1, "TGA: %d bit grayscale image\n", bits);
      if (bits != 8) return Fail("TGA: channel sizes other than 8 bits are unimplemented");
      components = 1;
      format = kTgaLuminance;
      break;
    default:
      return Fail("TGA: unrecognized image type %d", imageType);
  }
  if (colorMapType != 0) return Fail("TGA: non-indexed image has invalid color map type %d", colorMapType);

  // The header's size must be one the rest of the stream can supply: raw data holds every
  // byte, a run-length packet of 1 + components bytes at most 128 pixels.
  const uint64_t pixels = uint64_t(width) * uint64_t(height);
  const uint64_t bytes = pixels * components;
  const uint32_t size = in.Size(), at = in.Position();
  const uint64_t remaining = size > at ? size - at : 0;
  // This is an upper bound. With 1000 bytes left and 3 components, raw data can supply 333 pixels,
  // while run-length data can supply 1000 / 4 * 128 = 32000.
  const uint64_t supplied = rle ? remaining / (1 + components) * kMaxPacketElements : remaining / components;
  if (pixels > supplied || bytes > kMaxPixelBytes)
    return Fail("TGA: %dx%d pixels cannot come from the %lu bytes left in \"%s\"", width, height,
                static_cast<unsigned long>(remaining), name);

  auto* image = new TgaImage;
  image->width = width;
  image->height = height;
  image->components = static_cast<int>(components);
  image->format = format;
  image->colorMapEntrySize = header[7];
  image->pixels = new uint8_t[bytes];
  const uint32_t rowBytes = static_cast<uint32_t>(width) * components;
  // Declared outside the row loop so that pending elements survive from row to row, and made
  // afresh for each image.
  Spill spill;
  for (int i = 0; i < height; ++i) {
    // Rows stored top to bottom land from the end, so that row 0 is the bottom of the picture;
    // a flip puts the top first instead.
    const int row = topToBottom != flip ? height - 1 - i : i;
    // For 4 rows stored top to bottom without a flip, the first one read lands in row 3; with a
    // flip it lands in row 0.
    uint8_t* out = image->pixels + size_t(row) * rowBytes;
    const uint32_t n = static_cast<uint32_t>(width);
    const uint32_t got = rle ? ReadRle(in, out, n, components, spill) : ReadRaw(in, out, n, components);
    if (got != n) {
      Verbose(1, "TGA: error reading (ftell == %u, width=%d)\n", in.Position(), width);
      FreeTgaImage(image);
      return Fail("TGA: error reading pixel data from \"%s\"", name);
    }
    // Reversal touches only the finished row, so elements waiting in the spill keep their file
    // order.
    if (rightToLeft && width >= 2) ReverseElements(out, n, components);
  }
  uint8_t extra = 0;
  // Probing one more byte affects only the message; a footer after the pixels also counts as
  // extra.
  if (in.Read(&extra, 1) == 1) Verbose(1, "TGA: too much input data, ignoring extra...\n");
  return image;
}

void FreeTgaImage(TgaImage* image) {
  if (!image) return;
  delete[] image->pixels;
  delete[] image->colorMap;
  delete image;
}

int SetTgaVerbosity(int level) {
  g_Verbosity = level;
  return g_Verbosity;
}

// The pointer refers to the stored string, so copy the text before another read can fail and
// replace it. A successful read does not clear it; the null result is what signals failure.
const char* GetTgaError() { return g_Error.c_str(); }
