// A live instance of a particle-set resource: its own copy of the template shape, with a
// particle-set node of its own (position and size, alpha, colour, frame and rotation per
// particle) and a texture font of its own holding the frame table, under a root group in a
// scene bin. It has no behaviour: whoever owns it writes the particles through the
// accessors (copy-on-write arrays: reading never copies, editing copies a shared array).
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XGraphBasedInstance.h"

class XParticleSet;
class XShape;
class XTexFont;

class XParticleSetInstance : public XGraphBasedInstance {
 public:
  XParticleSetInstance();
  ~XParticleSetInstance() override;

  uint32_t GetType() const override { return kResourceTypeParticleSet; }
  const char* GetTypeName() const override { return "XParticleSetInstance"; }
  // The root group in the scene bin over a copy of the template shape with a new particle
  // set and a copy of the shader with a frame table of its own. 0x80000008 for a descriptor
  // that is not a prepared particle set.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  ZelResult Update(float) override { return ZEL_OK; }
  ZelResult Cleanup() override;

  // A different count gives n particles, frame 0 and position and size 0, and no rotations or
  // colours; the same count changes nothing.
  ZelResult SetNumParticles(uint32_t n);
  uint32_t GetNumParticles() const;
  // The frame table gets n entries (the first ones kept).
  ZelResult SetNumFrames(uint32_t n);
  uint32_t GetNumFrames() const;

  const XCoord4f* GetPositionSizes() const;
  const float* GetFrames() const;
  const XCoord2f* GetFrameCoords() const;
  const XVector2f* GetFrameSizes() const;
  // The array; an empty one gets one entry per particle first (rotation 0, colour opaque
  // white). Null without particles.
  const float* GetRotations();
  const XColor4f* GetColors();

  // Writable, the array made this instance's own first; an empty rotation or colour array
  // gets one entry per particle (0, opaque white) first.
  XCoord4f* EditPositionSizes();
  float* EditRotations();
  XColor4f* EditColors();
  float* EditFrames();
  XCoord2f* EditFrameCoords();
  XVector2f* EditFrameSizes();

  XShape* GetShape() const { return m_Shape.Get(); }
  XParticleSet* GetParticleSet() const { return m_Particles; }
  XTexFont* GetShader() const { return m_Shader; }

  static uint32_t GetConstructedCount() { return s_Constructed; }
  static uint32_t GetLiveCount() { return s_Live; }

 private:
  ZelPtr<XShape> m_Shape;
  XParticleSet* m_Particles = nullptr;  // held through the shape
  XTexFont* m_Shader = nullptr;         // held through the shape
  bool m_Live = false;

  static uint32_t s_Constructed;
  static uint32_t s_Live;
};
