/*
 * Makes the lava's two textured shapes and two strips, and draws the body first and the surface
 * band over it.
 */
#include "VunksVUD/World/PCLava.h"

#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/MatchTheme.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(PCLava, "PCLava", CLSID_PCLava, &g_VunksVUDUnit, 0);
XEntityClass PCLava::s_Class(&s_PCLava_Record, BaseLava::StaticClass(), &ZelFactory<PCLava>);

PCLava::PCLava() = default;
PCLava::~PCLava() = default;

void PCLava::CreateGeometry() {
  // Themed bitmaps only for a theme the list knows.
  if (const ThemeMan::ThemeInfo* theme = FindMatchTheme()) {
    XString prefix;
    prefix.Format("%s_", theme->name);
    // Factors one and zero replace what is behind, so the lava is opaque.
    m_Shapes[kLavaBase].Create(prefix.c_str(), "LavaBase", kBlendFactorOne, kBlendFactorZero, kAddressModeRepeat);
    m_Shapes[kLavaGradientTop].Create(prefix.c_str(), "LavaGradientTop", kBlendFactorOne, kBlendFactorZero,
                                      kAddressModeRepeat);
  }
  // The strips are made even without a theme; the shapes then stay unmade and Draw shows nothing.
  m_Body.Create(kBodyVertices);
  m_Surface.Create(kSurfaceVertices);
  UpdateWaves(0.0f);
  BuildBodyStrip();
  BuildSurfaceStrip();
}

void PCLava::Draw(XActionBase* action, XCustomDraw*) {
  // Runs before the early return, so pending waves are handled even in frames that draw nothing.
  ShapePendingWaves();
  const RandomLandscape* generator = RandomLandscape::GetInstance();
  // Without a generator, or on a device that is not high-end, drawing does not wait.
  if (CommonGameData::IsHighEndDevice() && generator && generator->GetState() != RandomLandscape::kFinished) return;
  if (m_Shapes[kLavaBase].Apply(action)) LiquidSurface::DrawGeometry(action, m_Body);
  if (m_Shapes[kLavaGradientTop].Apply(action)) LiquidSurface::DrawGeometry(action, m_Surface);
}
