/*
 * Builds one instance's private particle nodes and gives access to their arrays. Initialize clones
 * the descriptor's template shape and shader, puts a new particle set and the cloned font on the
 * shape and passes it to BuildGraph; Cleanup lets go of all three. Between the two, the accessors
 * reach the arrays through raw pointers that m_Shape keeps alive, and answer null, zero or
 * ZEL_E_FAIL while those pointers are null. SetNumParticles sizes the frame and position arrays,
 * while rotations and colours stay empty until they are first asked for.
 */
#include "Xrm/XParticleSetInstance.h"

#include "XS/XParticleSet.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XTexFont.h"
#include "Xrm/XParticleSetDescriptor.h"
#include "Xrm/XrmArrays.h"
#include "Xrm/XrmContainers.h"

// Counts the objects that exist, in use or not; s_Live counts those between a successful
// Initialize and their Cleanup.
uint32_t XParticleSetInstance::s_Constructed = 0;
uint32_t XParticleSetInstance::s_Live = 0;

namespace {
const XColor4f kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

XParticleSetInstance::XParticleSetInstance() { ++s_Constructed; }
XParticleSetInstance::~XParticleSetInstance() { --s_Constructed; }

ZelResult XParticleSetInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  XGraphBasedInstance::Initialize(descriptor, scene, realtime);
  // The type test has to come before the static_cast below, which checks nothing itself.
  if (descriptor->GetType() != kResourceTypeParticleSet || !descriptor->IsPrepared()) return ZEL_E_FAIL;
  auto* set = static_cast<XParticleSetDescriptor*>(descriptor);
  XShape* shape = set->GetShape();
  XTexFont* font = set->GetTemplateShader();
  if (!shape || !font) return ZEL_E_FAIL;
  ZelPtr<XContainer> copy(shape->Clone());
  ZelPtr<XContainer> shaderCopy(font->Clone());
  ZelPtr<XParticleSet> particles = XrmMake<XParticleSet>();
  XShape* own = XSCast<XShape>(copy.Get());
  XTexFont* ownFont = XSCast<XTexFont>(shaderCopy.Get());
  if (!own || !ownFont || !particles) return ZEL_E_FAIL;
  // Gives the cloned font its own frame table, so that SetNumFrames and the frame editors cannot
  // alter the template's.
  XrmOwn(ownFont->m_CharCoords);
  XrmOwn(ownFont->m_CharSizes);
  own->SetGeometry(particles.Get());
  own->SetShader(ownFont);
  // Only the shape is kept by a counted pointer. The local references to the particle set and font
  // end with this function, so the two raw pointers rely on the shape holding both nodes.
  m_Shape = own;
  m_Particles = particles.Get();
  m_Shader = ownFont;
  ResetTransform();
  const ZelResult r = BuildGraph(descriptor, false, own);
  if (r < 0) return r;
  // Set only once the graph is built, so a Cleanup after a failed Initialize does not lower
  // s_Live.
  m_Live = true;
  ++s_Live;
  return ZEL_OK;
}

ZelResult XParticleSetInstance::Cleanup() {
  const ZelResult r = CleanupToDescriptor();
  if (m_Live) {
    m_Live = false;
    --s_Live;
  }
  // The raw pointers are cleared before the shape is released, so they never outlast the nodes it
  // holds.
  m_Particles = nullptr;
  m_Shader = nullptr;
  m_Shape.Reset();
  return r;
}

ZelResult XParticleSetInstance::SetNumParticles(uint32_t n) {
  if (!m_Particles) return ZEL_E_FAIL;
  XParticleSet& p = *m_Particles;
  if (n == p.m_Frame.GetCount()) return ZEL_OK;
  float* frames = p.m_Frame.Edit(n);
  XCoord4f* positions = p.m_PositionSize.Edit(n);
  // Every particle is reset, not just the added ones: going from 10 to 12 clears all 12.
  for (uint32_t i = 0; i < n; ++i) {
    frames[i] = 0.0f;
    positions[i] = XCoord4f{0.0f, 0.0f, 0.0f, 0.0f};
  }
  // These arrays are either empty or one entry per particle. Emptying them drops the old length,
  // and the next GetRotations or GetColors refills them for the new count.
  if (p.m_Rotation.GetCount() != 0) p.m_Rotation.Edit(0);
  if (p.m_Color.GetCount() != 0) p.m_Color.Edit(0);
  return ZEL_OK;
}

uint32_t XParticleSetInstance::GetNumParticles() const { return m_Particles ? m_Particles->m_Frame.GetCount() : 0; }

ZelResult XParticleSetInstance::SetNumFrames(uint32_t n) {
  if (!m_Shader) return ZEL_E_FAIL;
  // Coordinates and sizes are parallel arrays and must change length together, since GetNumFrames
  // reads only the first.
  m_Shader->m_CharCoords.Edit(n);
  m_Shader->m_CharSizes.Edit(n);
  return ZEL_OK;
}

uint32_t XParticleSetInstance::GetNumFrames() const { return m_Shader ? m_Shader->m_CharCoords.GetCount() : 0; }

const XCoord4f* XParticleSetInstance::GetPositionSizes() const {
  return m_Particles ? m_Particles->m_PositionSize.GetData() : nullptr;
}
const float* XParticleSetInstance::GetFrames() const { return m_Particles ? m_Particles->m_Frame.GetData() : nullptr; }
const XCoord2f* XParticleSetInstance::GetFrameCoords() const {
  return m_Shader ? m_Shader->m_CharCoords.GetData() : nullptr;
}
const XVector2f* XParticleSetInstance::GetFrameSizes() const {
  return m_Shader ? m_Shader->m_CharSizes.GetData() : nullptr;
}

// Not const, because reading an empty array fills it. The length comes from the position array,
// which SetNumParticles keeps equal to the frame array.
const float* XParticleSetInstance::GetRotations() {
  if (!m_Particles) return nullptr;
  if (m_Particles->m_Rotation.GetCount() != 0) return m_Particles->m_Rotation.GetData();
  return XrmOwnFilled(m_Particles->m_Rotation, m_Particles->m_PositionSize.GetCount(), 0.0f);
}

const XColor4f* XParticleSetInstance::GetColors() {
  if (!m_Particles) return nullptr;
  if (m_Particles->m_Color.GetCount() != 0) return m_Particles->m_Color.GetData();
  return XrmOwnFilled(m_Particles->m_Color, m_Particles->m_PositionSize.GetCount(), kWhite);
}

XCoord4f* XParticleSetInstance::EditPositionSizes() { return m_Particles ? XrmOwn(m_Particles->m_PositionSize) : nullptr; }
float* XParticleSetInstance::EditFrames() { return m_Particles ? XrmOwn(m_Particles->m_Frame) : nullptr; }
float* XParticleSetInstance::EditRotations() {
  return m_Particles ? XrmOwnFilled(m_Particles->m_Rotation, GetNumParticles(), 0.0f) : nullptr;
}
XColor4f* XParticleSetInstance::EditColors() {
  return m_Particles ? XrmOwnFilled(m_Particles->m_Color, GetNumParticles(), kWhite) : nullptr;
}
XCoord2f* XParticleSetInstance::EditFrameCoords() { return m_Shader ? XrmOwn(m_Shader->m_CharCoords) : nullptr; }
XVector2f* XParticleSetInstance::EditFrameSizes() { return m_Shader ? XrmOwn(m_Shader->m_CharSizes) : nullptr; }
