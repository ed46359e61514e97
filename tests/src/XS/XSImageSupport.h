// Images for the pixel tests: made, laid out and filled in one call, and their bytes read back.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XS/XImage.h"
#include "XSTestClasses.h"

namespace XSTest {

using Bytes = std::vector<uint8_t>;

// An image of the format and size with its levels laid out; data fills Data from the start.
inline ZelPtr<XImage> MakeImage(ImageFormat format, uint16_t width, uint16_t height, uint16_t levels = 1,
                                const Bytes& data = {}) {
  ZelPtr<XImage> image = Make<XImage>();
  image->SetFormat(format);
  image->SetWidth(width);
  image->SetHeight(height);
  image->SetMipLevels(levels);
  image->AllocateMipLevels();
  if (!data.empty()) {
    uint8_t* out = image->m_Data.Edit(image->m_Data.GetCount());
    for (size_t i = 0; i < data.size() && i < image->m_Data.GetCount(); ++i) out[i] = data[i];
  }
  return image;
}

inline Bytes DataOf(const XImage* image) {
  return Bytes(image->m_Data.GetData(), image->m_Data.GetData() + image->m_Data.GetCount());
}

// The bytes of one level.
inline Bytes LevelOf(const XImage* image, uint32_t level) {
  const uint32_t begin = image->m_Offsets[level];
  const uint32_t end =
      level + 1 < image->m_Offsets.GetCount() ? image->m_Offsets[level + 1] : image->m_Data.GetCount();
  return Bytes(image->m_Data.GetData() + begin, image->m_Data.GetData() + end);
}

inline std::vector<uint32_t> StridesOf(const XImage* image) {
  return std::vector<uint32_t>(image->m_Strides.GetData(),
                               image->m_Strides.GetData() + image->m_Strides.GetCount());
}
inline std::vector<uint32_t> OffsetsOf(const XImage* image) {
  return std::vector<uint32_t>(image->m_Offsets.GetData(),
                               image->m_Offsets.GetData() + image->m_Offsets.GetCount());
}

}  // namespace XSTest
