// The six clip regions of the front-end manager: scissor rectangles tied to fixed bands of
// eight scene bins, switched on before a band's first bin and off after its last, so that what
// a scrolling list moves outside its rectangle is neither drawn nor hit.
#include <cmath>

#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/XActionBase.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/IXRenderManager.h"
#include "XS/XActionHandlers.h"
#include "XS/XSIds.h"
#include "XS/XSceneFunc.h"
#include "XS/XScissorMode.h"

namespace {

// Region i: prep bin, cleanup bin. Group 0 (screens) is 0-2, group 1 (panels) 3-5.
struct ClipBand {
  uint8_t prepBin;
  uint8_t cleanupBin;
};
constexpr ClipBand kBands[FrontendMan::kClipRegionCount] = {{33, 40}, {41, 48}, {49, 56},
                                                            {65, 72}, {73, 80}, {81, 88}};
// A region's bin offset is its prep bin minus this.
constexpr int32_t kFirstFrontEndBin = 26;

template <class T>
T* Create(const _ZELGUID& clsid) {
  ZelIUnknown* made = ZelCreateInstance(clsid);
  return made ? static_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr;
}

// Run by the render action on the main thread, under the logic lock: they only read the modes.
ZelResult ApplyRegion(XActionBase* action, uint32_t region) {
  const FrontendMan* man = FrontendMan::GetInstance();
  XScissorMode* mode = man ? man->GetClipRegionMode(region) : nullptr;
  return mode ? XActionHandlers::Dispatch(action, mode) : ZEL_OK;
}
template <uint32_t Region>
ZelResult PrepRegion(XActionBase* action, XContainer*) {
  return ApplyRegion(action, Region);
}
ZelResult CleanUpRegion(XActionBase* action, XContainer*) {
  const FrontendMan* man = FrontendMan::GetInstance();
  XScissorMode* off = man ? man->GetScissorOffMode() : nullptr;
  return off ? XActionHandlers::Dispatch(action, off) : ZEL_OK;
}
constexpr XActionHandler kPrepFunctions[FrontendMan::kClipRegionCount] = {&PrepRegion<0>, &PrepRegion<1>,
                                                                          &PrepRegion<2>, &PrepRegion<3>,
                                                                          &PrepRegion<4>, &PrepRegion<5>};

XSceneFunc* MakeSceneFunction(XActionHandler function) {
  XSceneFunc* made = Create<XSceneFunc>(CLSID_XSceneFunc);
  if (made) {
    made->AddRef();
    made->SetFunction(reinterpret_cast<void*>(function));
  }
  return made;
}

uint32_t Truncated(float value) { return value > 0 ? static_cast<uint32_t>(value) : 0; }

// Along one axis: whether centre +- half meets low..high (touching counts), and the span
// trimmed to it, its low end first, then its high end.
bool Overlaps(float centre, float half, float low, float high) { return low <= centre + half && centre - half <= high; }
void TrimTo(float& centre, float& half, float low, float high) {
  const float d = ((centre - half) - low) / 2;
  if (d < 0) {
    half += d;
    centre -= d;
  }
  const float e = ((centre + half) - high) / 2;
  if (e > 0) {
    half -= e;
    centre -= e;
  }
}

}  // namespace

void FrontendMan::SetUpClipRegions() {
  IXRenderManager* renderer = GetRenderManager();
  if (!renderer) return;
  ReleaseClipRegions();
  m_ScissorOff = Create<XScissorMode>(CLSID_XScissorMode);
  if (m_ScissorOff) {
    m_ScissorOff->AddRef();
    m_ScissorOff->SetEnable(false);
  }
  for (uint32_t i = 0; i < kClipRegionCount; ++i) {
    ClipRegion& region = m_Clip[i];
    region.mode = Create<XScissorMode>(CLSID_XScissorMode);
    region.prepBin = kBands[i].prepBin;
    region.cleanupBin = kBands[i].cleanupBin;
    region.holders = 0;
    if (!region.mode) continue;
    region.mode->AddRef();
    // A placeholder rectangle until the list that takes the region sets its own.
    region.mode->SetEnable(true);
    region.mode->SetLeft(10);
    region.mode->SetBottom(10 * i);
    region.mode->SetWidth(10);
    region.mode->SetHeight(10);
    XSceneFunc* prep = MakeSceneFunction(kPrepFunctions[i]);
    XSceneFunc* cleanup = MakeSceneFunction(&CleanUpRegion);
    (void)renderer->SetScenePrepCallback(region.prepBin, prep);
    (void)renderer->SetSceneCleanupCallback(region.cleanupBin, cleanup);
    // The render manager keeps its own references.
    if (prep) prep->Release();
    if (cleanup) cleanup->Release();
  }
}

void FrontendMan::RemoveClipRegionFunctions() {
  IXRenderManager* renderer = GetRenderManager();
  if (!renderer) return;
  for (const ClipRegion& region : m_Clip) {
    if (!region.mode) continue;
    (void)renderer->SetScenePrepCallback(region.prepBin, nullptr);
    (void)renderer->SetSceneCleanupCallback(region.cleanupBin, nullptr);
  }
}

void FrontendMan::ReleaseClipRegions() {
  for (ClipRegion& region : m_Clip) {
    if (region.mode) region.mode->Release();
    region.mode = nullptr;
    region.holders = 0;
  }
  if (m_ScissorOff) m_ScissorOff->Release();
  m_ScissorOff = nullptr;
}

bool FrontendMan::IsValidClipRegion(uint32_t region, const char* operation) const {
  if (region < kClipRegionCount) return true;
  ZelLogPrint(kZelLogUnit, kZelLogError, "FrontendMan::%s: no clip region %u\n", operation, region);
  return false;
}

XScissorMode* FrontendMan::GetClipRegionMode(uint32_t region) const {
  return region < kClipRegionCount ? m_Clip[region].mode : nullptr;
}

XScissorMode* FrontendMan::GetScissorOffMode() const { return m_ScissorOff; }

uint8_t FrontendMan::GetClipRegionPrepBin(uint32_t region) const {
  return region < kClipRegionCount ? kBands[region].prepBin : 0;
}

uint8_t FrontendMan::GetClipRegionCleanupBin(uint32_t region) const {
  return region < kClipRegionCount ? kBands[region].cleanupBin : 0;
}

uint32_t FrontendMan::AllocateClipRegion(uint8_t group) {
  const uint32_t first = group != 0 ? 3 : 0;
  for (uint32_t i = first; i < first + 3; ++i)
    if (m_Clip[i].holders == 0) {
      m_Clip[i].holders = 1;
      return i;
    }
  // All three held: the first is shared, and both lists draw with the rectangle set last.
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontendMan: a fourth list of group %u shares clip region %u\n",
              static_cast<uint32_t>(group != 0 ? 1 : 0), first);
  ++m_Clip[first].holders;
  return first;
}

void FrontendMan::FreeClipRegion(uint32_t region) {
  if (!IsValidClipRegion(region, "FreeClipRegion")) return;
  if (m_Clip[region].holders > 0) --m_Clip[region].holders;
}

int32_t FrontendMan::GetClipRegionBinOffset(uint32_t region) const {
  if (!IsValidClipRegion(region, "GetClipRegionBinOffset")) return 0;
  return static_cast<int32_t>(kBands[region].prepBin) - kFirstFrontEndBin;
}

void FrontendMan::SetClipRegionRect(uint32_t region, float centreX, float centreY, float width, float height) {
  if (!IsValidClipRegion(region, "SetClipRegionRect")) return;
  XScissorMode* mode = m_Clip[region].mode;
  if (!mode) return;
  float left = GetHalfDisplayWidth() + centreX - width / 2;
  float bottom = GetHalfDisplayHeight() + centreY - height / 2;
  if (left < 0) {
    width += left;
    left = 0;
  }
  if (bottom < 0) {
    height += bottom;
    bottom = 0;
  }
  // A list further off the display than its own size has nothing left to show.
  mode->SetLeft(Truncated(left));
  mode->SetBottom(Truncated(bottom));
  mode->SetWidth(Truncated(width));
  mode->SetHeight(Truncated(height));
}

bool FrontendMan::ClipToRegion(uint32_t region, float& centreX, float& centreY, float& halfX, float& halfY,
                               float offsetX, float offsetY) const {
  if (!IsValidClipRegion(region, "ClipToRegion")) return false;
  const XScissorMode* mode = m_Clip[region].mode;
  if (!mode) return true;  // a region without a mode clips nothing
  const float hw = static_cast<float>(mode->GetWidth()) / 2;
  const float hh = static_cast<float>(mode->GetHeight()) / 2;
  const float cx = static_cast<float>(mode->GetLeft()) + hw - GetHalfDisplayWidth() - offsetX;
  const float cy = static_cast<float>(mode->GetBottom()) + hh - GetHalfDisplayHeight() - offsetY;
  if (!Overlaps(centreX, halfX, cx - hw, cx + hw) || !Overlaps(centreY, halfY, cy - hh, cy + hh)) return false;
  TrimTo(centreX, halfX, cx - hw, cx + hw);
  TrimTo(centreY, halfY, cy - hh, cy + hh);
  return true;
}
