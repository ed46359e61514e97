// A live instance of a sprite-set resource: its own copy of the descriptor's template shape,
// whose geometry is a sprite-set node of its own (per-sprite position, size, colour, rotation,
// frame and enable arrays) and whose shader is a texture font of its own (the frame table:
// texture origin and size per frame), under a root group in a scene bin. The arrays are the
// engine's copy-on-write arrays: Get… accessors never copy (the rotation, size and colour
// getters fill an empty array with the defaults once), Edit… accessors copy only a shared
// array and set the node's changed mark.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XGraphBasedInstance.h"

class XImage;
class XShape;
class XSpriteSet;
class XTexFont;
class XTextureStage;

class XSpriteSetInstance : public XGraphBasedInstance {
 public:
  static constexpr uint32_t kHiddenNodeFlag = 0x04000000;

  XSpriteSetInstance();
  ~XSpriteSetInstance() override;

  uint32_t GetType() const override { return kResourceTypeSpriteSet; }
  const char* GetTypeName() const override { return "XSpriteSetInstance"; }
  // The root group in the scene bin over a copy of the template shape with a new, empty
  // sprite-set node of the template's kind and a copy of the shader with a frame table of its
  // own. 0x80000008 for a descriptor that is not a prepared sprite set.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  ZelResult Update(float) override { return ZEL_OK; }
  // The graph leaves its scene bin, the instance goes back to its pool, the shape is dropped.
  ZelResult Cleanup() override;

  // n sprites at the origin, frame 0, enabled, default size, colour and rotation; the node is
  // hidden exactly while there are none. The same count again changes nothing.
  ZelResult SetNumSprites(uint32_t n);
  // The frame table gets n entries (the first ones kept, new ones unset).
  ZelResult SetNumFrames(uint32_t n);
  uint32_t GetNumSprites() const;
  uint32_t GetNumFrames() const;

  // Read-only: nothing allocated, nothing marked.
  const XCoord3f* GetPositions() const;
  const uint8_t* GetFrameNumbers() const;
  const uint8_t* GetEnables() const;
  const XCoord2f* GetFrameCoords() const;
  const XVector2f* GetFrameSizes() const;
  // The array, or with sprites and an empty array n default values made first (rotation 0,
  // size (1, 1), opaque white) and the changed mark set; null without sprites.
  const float* GetRotations();
  const XVector2f* GetSizes();
  const XColor4ub* GetColors();

  // Writable, the array made this instance's own first; the changed mark is set.
  XCoord3f* EditPositions();
  uint8_t* EditFrameNumbers();
  uint8_t* EditEnables();
  // As above; an empty array gets n entries without values first (the caller writes them
  // all); null without sprites.
  float* EditRotations();
  XVector2f* EditSizes();
  XColor4ub* EditColors();
  // The frame table made this instance's own; the changed mark is not touched.
  XCoord2f* EditFrameCoords();
  XVector2f* EditFrameSizes();

  // The plane of a plane-aligned set (no class check, nothing marked).
  ZelResult SetPlaneAxes(const XVector3& x, const XVector3& y);
  ZelResult SetPlaneXAxis(const XVector3& x);
  ZelResult SetPlaneYAxis(const XVector3& y);

  // The shader's first texture stage, or null.
  XTextureStage* GetTextureStage() const;
  // The image of the first texture stage (null when there is none).
  XImage* GetTexture() const;
  // Width and height of that image (0, 0 without one).
  void GetTextureSize(uint32_t* width, uint32_t* height) const;

  XShape* GetShape() const { return m_Shape.Get(); }
  XSpriteSet* GetSpriteSet() const { return m_Sprites; }
  XTexFont* GetShader() const { return m_Shader; }

  // Instance objects constructed, and instances live (initialised, not cleaned up).
  static uint32_t GetConstructedCount() { return s_Constructed; }
  static uint32_t GetLiveCount() { return s_Live; }

 private:
  void MarkChanged();

  ZelPtr<XShape> m_Shape;
  XSpriteSet* m_Sprites = nullptr;  // the shape's geometry, held through the shape
  XTexFont* m_Shader = nullptr;     // the shape's shader, held through the shape
  bool m_Live = false;

  static uint32_t s_Constructed;
  static uint32_t s_Live;
};
