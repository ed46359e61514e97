// A live instance of a bitmap resource: not a graph of its own but one sprite slot of its
// descriptor's batch in its scene (one sprite-set node shared by every instance of the bitmap
// in that scene). Position, orientation, scale and visibility are written into the slot.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XResourceInstance.h"

class XImage;
class XShape;
class XSpriteSet;
class XTextureStage;

class XBitmapInstance : public XResourceInstance {
 public:
  XBitmapInstance();
  ~XBitmapInstance() override;

  uint32_t GetType() const override { return kResourceTypeBitmap; }
  const char* GetTypeName() const override { return "XBitmapInstance"; }
  // Takes the lowest free slot of the scene's batch (a new one when all are taken): at the
  // origin, enabled, frame 0, half the frame size as its size, white. 0x80000008 for a
  // descriptor that is not a prepared bitmap, 0x80000003 for a scene without a bin.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  ZelResult Update(float) override { return ZEL_OK; }
  // The slot is switched off and freed; the instance goes back to its descriptor.
  ZelResult Cleanup() override;
  ZelResult ApplyPosition(const XVector3& position) override;
  // The rotation about Z.
  ZelResult ApplyOrientation(const XVector3& angles) override;
  // The rotation, position and x and y scale a 2-D matrix holds (rows 0-2 the axes, row 3 the
  // translation).
  ZelResult ApplyMatrix(const XMatrix43& matrix) override;
  ZelResult ApplyScale(const XVector3& scale) override;
  ZelResult ApplyVisibility(bool visible) override;

  // The sprite's colour and frame; an unchanged value writes nothing.
  ZelResult SetColour(const uint8_t colour[4]);
  ZelResult SetColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  const uint8_t* GetColour() const { return m_Colour; }
  ZelResult SetFrame(uint8_t frame);
  uint8_t GetFrame() const { return m_Frame; }
  // The texture of the batch's shader (stage 0), or null when it has no stage.
  XImage* GetImage() const;
  XTextureStage* GetTextureStage() const;

  uint16_t GetSpriteIndex() const { return m_SpriteIndex; }
  XShape* GetBatchShape() const { return m_BatchShape.Get(); }
  // The batch's sprite-set node, or null.
  XSpriteSet* GetSpriteSet() const;

  static uint32_t GetConstructedCount() { return s_Constructed; }

 private:
  uint8_t m_Colour[4] = {255, 255, 255, 255};
  uint16_t m_SpriteIndex = 0;
  ZelPtr<XShape> m_BatchShape;
  uint8_t m_Frame = 0;

  static uint32_t s_Constructed;
};
