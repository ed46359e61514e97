/*
 * Makes the water's themed shapes and its two strips, and draws them in separate front and back
 * passes. Both passes use the same body strip under different shapes, so one rewrite of its
 * vertices changes both.
 */
#include "VunksVUD/World/PCWater.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/MatchTheme.h"
#include "XBase/XString.h"
#include "XSOGL/Xgl.h"

ZEL_CLASS_RECORD(PCWater, "PCWater", CLSID_PCWater, &g_VunksVUDUnit, 0);
XEntityClass PCWater::s_Class(&s_PCWater_Record, BaseWater::StaticClass(), &ZelFactory<PCWater>);

namespace {

// False when any link to the land's data is missing, which leaves blending on.
bool IsImageFileLandscape() {
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  const LandRefData* land = game ? game->GetLandRef() : nullptr;
  return land && land->GetLandscapeType() == kLandRefType_ImageFile;
}

}  // namespace

PCWater::PCWater() = default;
PCWater::~PCWater() = default;

void PCWater::CreateGeometry() {
  // Themed bitmaps only for a theme the list knows: nothing named after an unknown name.
  if (const ThemeMan::ThemeInfo* theme = FindMatchTheme()) {
    XString prefix;
    prefix.Format("%s_", theme->name);
    // The rows must stay in the order of the shape enum, because the loop below uses the row
    // number as the shape's index. The last row multiplies what is behind by the texture: 0.8
    // under a texel of 0.5 becomes 0.4.
    const struct {
      const char* name;
      BlendFactor source, dest;
    } shapes[kNumShapes] = {{"WaterFront", kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha},
                            {"WaterBack", kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha},
                            {"WaterTop1", kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha},
                            {"WaterMultiply", kBlendFactorZero, kBlendFactorSrcColor}};
    for (uint32_t i = 0; i < kNumShapes; ++i)
      m_Shapes[i].Create(prefix.c_str(), shapes[i].name, shapes[i].source, shapes[i].dest, kAddressModeClamp);
  }
  m_Body.Create(kBodyVertices);
  m_Surface.Create(kSurfaceVertices);
  UpdateWaves(0.0f);
  BuildBodyStrip();
  BuildSurfaceStrip();
}

void PCWater::RenderWaterFront(XActionBase* action) {
  const bool imageFile = IsImageFileLandscape();
  if (m_Shapes[kWaterFront].Apply(action)) {
    // Must follow Apply, which sends the shape's blend state; the water then covers what is behind
    // it.
    if (imageFile) XglDisable(kXglBlend);
    LiquidSurface::DrawGeometry(action, m_Body);
  }
  if (m_Shapes[kWaterTop1].Apply(action)) {
    // Switched off again here because the second shape's Apply has sent its own blend state in
    // between.
    if (imageFile) XglDisable(kXglBlend);
    LiquidSurface::DrawGeometry(action, m_Surface);
  }
}

void PCWater::RenderWaterBack(XActionBase* action) {
  // An unmade shape skips the strip too, so it is not drawn with the state of whatever came
  // before.
  if (m_Shapes[kWaterBack].Apply(action)) LiquidSurface::DrawGeometry(action, m_Body);
}
