// One cut-out clip: per frame and node a 2x2 matrix in the plane, a translation and a texture
// frame, in 16-bit fixed point: the matrix with 7 fraction bits, the translation divided by the
// clip's own TranslationScale (128 unless a clip moves a node 256 units or more). Frame 0 is the base block (8 values per
// node: a, b, c, d, tx, ty, tz, texture frame); each later frame is a block of FrameNodeSize
// values in which a node whose ActiveNodeElements value is not 0 keeps, from NodeOffsets[n],
// only the parts that change: a, b, c, d (bit 2), tx, ty, tz (bit 1), texture frame (bit 4).
#pragma once
#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

// Parts of a node's frame data.
inline constexpr uint32_t kPaperPartTranslation = 1;
inline constexpr uint32_t kPaperPartMatrix = 2;
inline constexpr uint32_t kPaperPartTextureFrame = 4;
// Values per node of the base block, and the fixed-point scale of the matrix values and of the
// translations of a clip stored without a scale of its own.
inline constexpr uint32_t kPaperBaseValuesPerNode = 8;
inline constexpr float kPaperFixedPointScale = 128.0f;

// The translation scale a clip needs so that its largest translation (in model units, either
// sign) fits 16 bits: today's 128 while it fits, else the largest power of two below it that
// holds it, so that whole units stay exact as long as they can.
float PaperTranslationScaleFor(float largestTranslation);

class XPaperClip : public XContainer {
  ZEL_DECLARE_CLASS(XPaperClip, XContainerClass)

 public:
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  uint32_t GetNumFrames() const { return m_NumFrames; }
  void SetNumFrames(uint32_t value) { m_NumFrames = value; }
  uint32_t GetFrameNodeSize() const { return m_FrameNodeSize; }
  void SetFrameNodeSize(uint32_t value) { m_FrameNodeSize = value; }
  // Stored translation values per model unit.
  float GetTranslationScale() const { return m_TranslationScale; }
  void SetTranslationScale(float value) { m_TranslationScale = value; }

  // Array fields, changed only through the engine's array operations.
  XMField<uint32_t> m_ActiveNodeElements;  // per node: the parts that change after frame 0
  XMField<uint32_t> m_NodeOffsets;         // per node: offset of its data in a frame block
  XMField<uint8_t> m_NodeOrder;            // entry k: the node drawn k-th
  XMField<int16_t> m_FrameData;

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Name;
  uint32_t m_NumFrames = 0;
  uint32_t m_FrameNodeSize = 0;  // values per frame block after frame 0
  float m_TranslationScale = kPaperFixedPointScale;  // clips stored before it was kept have 128
};
