/*
 * Turns the bytes of an image set into colour and alpha planes, and a set back into bytes.
 * LoadImageSet reads a whole file into memory and passes it to ReadImageSet, which takes each
 * value through a bounded cursor; WriteImageSet produces the same layout. The complete flag is
 * raised last, and GetImage answers null until then.
 */
#include "VunksVUD/Data/ImageSet.h"

#include <cstring>

#include "XBase/XFile.h"
#include "XBase/XLog.h"

namespace {

// The bounded little-endian reader of a set's bytes.
class Bytes {
 public:
  Bytes(const uint8_t* p, size_t n) : m_P(p), m_Left(n) {}
  // Builds the value byte by byte, so the machine's byte order and alignment do not matter: 01 02
  // 00 00 reads as 513. On failure neither v nor the cursor changes.
  bool U32(uint32_t& v) {
    if (m_Left < 4) return false;
    v = static_cast<uint32_t>(m_P[0]) | static_cast<uint32_t>(m_P[1]) << 8 | static_cast<uint32_t>(m_P[2]) << 16 |
        static_cast<uint32_t>(m_P[3]) << 24;
    m_P += 4;
    m_Left -= 4;
    return true;
  }
  bool Plane(std::unique_ptr<uint8_t[]>& out, uint64_t n) {
    if (n > m_Left) return false;
    // An image without pixels still gets one byte, so its alpha pointer is non-null and GetImage
    // can tell it from an image that was not read.
    out.reset(new uint8_t[n ? n : 1]);
    std::memcpy(out.get(), m_P, n);
    m_P += n;
    m_Left -= n;
    return true;
  }
  size_t Left() const { return m_Left; }

 private:
  const uint8_t* m_P;
  size_t m_Left;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void ImageSet::Release() {
  images.clear();
  images.shrink_to_fit();
  count = 0;
  complete = false;
}

const ImageSetImage* ImageSet::GetImage(uint32_t n) const {
  return complete && n < images.size() && images[n].alpha ? &images[n] : nullptr;
}

bool ReadImageSet(const uint8_t* data, size_t size, ImageSet& out) {
  out.Release();
  // A null pointer counts as zero bytes, so the first U32 fails instead of reading through it.
  Bytes in(data, data ? size : 0);
  uint32_t count = 0;
  uint32_t alphaOnly = 0;
  if (!in.U32(count) || !in.U32(alphaOnly)) return false;
  // Every image takes at least its header: a count the file cannot hold is refused whole.
  if (count > in.Left() / ImageSet::kImageHeaderBytes) return false;
  // In a 40-byte file 32 bytes follow the two leading values, so a count above 32 / 16 = 2 does
  // not get this far.
  out.count = count;
  out.alphaOnly = alphaOnly;
  out.images.resize(count);
  for (ImageSetImage& image : out.images) {
    uint32_t ax = 0, ay = 0;
    if (!in.U32(image.width) || !in.U32(image.height) || !in.U32(ax) || !in.U32(ay)) return false;
    image.anchorX = static_cast<int32_t>(ax);
    image.anchorY = static_cast<int32_t>(ay);
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass the size check
    // below.
    const uint64_t pixels = uint64_t{image.width} * image.height;
    const uint64_t planes = pixels * (alphaOnly ? 1 : 4);
    if (planes > in.Left()) return false;  // checked before either plane is allocated
    if (!alphaOnly && !in.Plane(image.rgb, pixels * 3)) return false;
    if (!in.Plane(image.alpha, pixels)) return false;
  }
  out.complete = true;
  return true;
}

bool LoadImageSet(const char* path, ImageSet& out) {
  out.Release();
  XFile file;
  if (!path || file.Open(path, kXStorageRead) < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ImageSet: cannot open %s\n", path ? path : "(none)");
    return false;
  }
  XStreamStats stats;
  if (file.Stat(&stats) < 0) return false;
  std::vector<uint8_t> bytes(stats.size);
  uint32_t done = 0;
  // An empty file skips the read and is refused by ReadImageSet, which misses the count. A short
  // read is a failure too.
  if (stats.size && (file.Read(bytes.data(), stats.size, &done) < 0 || done != stats.size)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ImageSet: cannot read %s\n", path);
    return false;
  }
  if (!ReadImageSet(bytes.data(), bytes.size(), out)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ImageSet: %s is cut short or holds impossible sizes\n", path);
    return false;
  }
  return true;
}

std::vector<uint8_t> WriteImageSet(const ImageSet& set) {
  std::vector<uint8_t> out;
  // The count comes from the array, not from the count field, so it agrees with the records that
  // follow.
  PutU32(out, static_cast<uint32_t>(set.images.size()));
  PutU32(out, set.alphaOnly);
  for (const ImageSetImage& image : set.images) {
    PutU32(out, image.width);
    PutU32(out, image.height);
    PutU32(out, static_cast<uint32_t>(image.anchorX));
    PutU32(out, static_cast<uint32_t>(image.anchorY));
    const size_t pixels = size_t{image.width} * image.height;
    if (!set.alphaOnly) {
      // A missing plane is written as zeros at full length, because the reader derives plane sizes
      // from width and height alone.
      if (image.rgb)
        out.insert(out.end(), image.rgb.get(), image.rgb.get() + pixels * 3);
      else
        out.insert(out.end(), pixels * 3, 0);
    }
    if (image.alpha)
      out.insert(out.end(), image.alpha.get(), image.alpha.get() + pixels);
    else
      out.insert(out.end(), pixels, 0);
  }
  return out;
}
