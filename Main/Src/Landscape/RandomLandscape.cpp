#include "Landscape/RandomLandscape.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Landscape/BaseLandscape.h"
#include "Landscape/ThemeMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XLog.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(RandomLandscape, "RandomLandscape", CLSID_RandomLandscape, &g_VunksVUDUnit, 0);
XServiceClass RandomLandscape::s_Class(&s_RandomLandscape_Record, Service::StaticClass(),
                                       &ZelFactory<RandomLandscape>);

namespace {

constexpr const char* kStateNames[] = {
    "kIdle",     "kBuildingMask", "kPaddingOutMask", "kFillingInTexture", "kLeftRightEdges", "kBottomEdges",
    "kTopEdges", "kBridges",      "kPlaceObjects",   "kPlaceForts",       "kAliasEdges",     "kFinished"};
constexpr uint8_t kDefaultVariantCounts[7] = {0, 20, 18, 21, 0, 18, 0};
constexpr uint32_t kFortGameType = 1;
constexpr const char* kFortFolder = "common:/LandscapeHD/Forts/";

BaseLandscape* NoLandscape() { return nullptr; }
bool No() { return false; }
void NoRefit(const BaseLandscape&) {}
void NoBorder(bool) {}

RandomLandscape::Hooks g_Hooks = {&NoLandscape, &No, &No, &NoRefit, &NoBorder};

CommonGameData* Common() { return CommonGameData::GetInstance(); }
GameData* CurrentGame() { return Common() ? Common()->GetGameData() : nullptr; }
bool HighDefinition() { return CommonGameData::IsHighDefinition(); }

uint8_t SaturatedProduct(uint8_t value, float multiplier) {
  const float product = static_cast<float>(value) * multiplier;
  if (product >= 255.0f) return 255;
  if (product <= 0.0f) return 0;
  return static_cast<uint8_t>(product);
}

// Per channel trunc(d x f + s x (1 - f)), alpha 255.
uint32_t Blend(uint32_t pixel, const uint8_t* shadow, float f) {
  uint32_t out = 0xFF000000u;
  for (int c = 0; c < 3; ++c) {
    const float d = static_cast<float>((pixel >> (8 * c)) & 0xFF);
    const float v = d * f + static_cast<float>(shadow[c]) * (1.0f - f);
    out |= static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f)) << (8 * c);
  }
  return out;
}

// A fort name of the customisation catalogue, or null: fort names come from team records
// (and from peers in a network game) and become file paths.
const char* CatalogueFort(const XString& name) {
  for (const char* fort : CustomisationTables::kForts)
    if (name == fort) return fort;
  return nullptr;
}

}  // namespace

// ---- Banded masks ------------------------------------------------------------------------------

void RandomLandscape::BandedMask::Allocate(uint32_t width, uint32_t height) {
  Free();
  m_BandSize = std::max<uint32_t>(1, width * height / kMaskBands);
  for (uint32_t b = 0; b < kMaskBands; ++b) m_Bands.emplace_back(new uint8_t[m_BandSize]());
}

void RandomLandscape::BandedMask::Free() {
  m_Bands.clear();
  m_BandSize = 1;
}

void RandomLandscape::BandedMask::Fill(uint8_t value) {
  for (auto& band : m_Bands) std::memset(band.get(), value, m_BandSize);
}

void RandomLandscape::BandedMask::Invert() {
  for (auto& band : m_Bands)
    for (uint32_t i = 0; i < m_BandSize; ++i) band[i] = band[i] == 255 ? 0 : 255;
}

void RandomLandscape::BandedMask::CopyLand(const BandedMask& from) {
  if (from.m_BandSize != m_BandSize || from.m_Bands.size() != m_Bands.size()) return;
  for (size_t b = 0; b < m_Bands.size(); ++b)
    for (uint32_t i = 0; i < m_BandSize; ++i)
      if (from.m_Bands[b][i] == 255) m_Bands[b][i] = 255;
}

// ---- Life --------------------------------------------------------------------------------------

void RandomLandscape::SetHooks(const Hooks& hooks) {
  g_Hooks.getLandscape = hooks.getLandscape ? hooks.getLandscape : &NoLandscape;
  g_Hooks.isInGame = hooks.isInGame ? hooks.isInGame : &No;
  g_Hooks.isNetworkGame = hooks.isNetworkGame ? hooks.isNetworkGame : &No;
  g_Hooks.refitCamera = hooks.refitCamera ? hooks.refitCamera : &NoRefit;
  g_Hooks.setLevelBorder = hooks.setLevelBorder ? hooks.setLevelBorder : &NoBorder;
}

void RandomLandscape::SetLevelBorderHook(bool show) { g_Hooks.setLevelBorder(show); }

RandomLandscape::RandomLandscape() { s_Instance = this; }

RandomLandscape::~RandomLandscape() {
  Shutdown();
  if (s_Instance == this) s_Instance = nullptr;
}

void RandomLandscape::Initialize() {
  ReleaseImages();
  m_State = kIdle;
  m_Progress = 0;
  m_PauseCount = 0;
  m_Flags = 0;
  m_ImageLoad = kImagesIdle;
  m_NextObject = 0;
  m_MaskType = m_MaskVariant = 0;
  m_BottomMargin = 0;
  m_Ref = nullptr;
  m_Land = nullptr;
  std::memcpy(m_VariantCounts, kDefaultVariantCounts, sizeof m_VariantCounts);
}

void RandomLandscape::Shutdown() {
  ReleaseImages();
  m_Base.Release();
}

void RandomLandscape::Reset() {
  ReleaseImages();
  m_State = kIdle;
}

void RandomLandscape::ReleaseImages() {
  if (m_Flags & kFlagImagesReleased) return;
  m_Working.Free();
  m_Primary.Free();
  m_Secondary.Free();
  m_Outline.clear();
  m_Outline.shrink_to_fit();
  m_Objects.Release();
  m_FortA.Release();
  m_FortB.Release();
  m_Base.Release();
  m_ThemeName = XString();
  m_Flags |= kFlagImagesReleased;
}

void RandomLandscape::SetTheme(const char* name) {
  // Theme names come from the set-up (and from peers): only a theme of the list names a folder.
  const ThemeMan* themes = ThemeMan::GetInstance();
  const char* theme = nullptr;
  if (themes && name) {
    const int32_t index = themes->FindThemeIndex(name);
    if (index >= 0) theme = themes->GetThemeName(static_cast<uint32_t>(index));
  }
  if (!theme && themes && themes->GetNumThemes() > 0) {
    theme = themes->GetThemeName(0);
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "RandomLandscape: unknown theme \"%s\", using \"%s\"\n",
                name ? name : "", theme ? theme : "");
  }
  if (!theme) return;
  if (m_ThemeName == theme && !m_Base.IsEmpty()) return;
  m_ThemeName = theme;
  m_ThemeFolder = std::string("common:/LandscapeHD/") + theme + "/";
  m_Base.Release();
  const std::string path = m_ThemeFolder + "Base.Rux";
  if (!LoadImageSet(path.c_str(), m_Base))
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "RandomLandscape: no image set %s\n", path.c_str());
  m_Flags &= ~kFlagImagesReleased;
}

uint32_t RandomLandscape::NextRandom() {
  const uint32_t value = m_Random.Rand();
  return m_FixedRandom ? 1u : value;
}

uint32_t RandomLandscape::GetMaskWidthForResolution() { return HighDefinition() ? 2560 : 1280; }
uint32_t RandomLandscape::GetMaskHeightForResolution() { return HighDefinition() ? 1280 : 640; }
uint32_t RandomLandscape::GetBridgeGap() { return HighDefinition() ? 200 : 100; }
uint32_t RandomLandscape::GetStandardStep() { return HighDefinition() ? 40 : 20; }
uint32_t RandomLandscape::GetBridgeMargin() { return HighDefinition() ? 80 : 40; }
uint32_t RandomLandscape::GetBridgeRows() { return HighDefinition() ? 80 : 40; }

void RandomLandscape::EnterState(uint32_t state) {
  m_State = state;
  m_Progress = 0;
  switch (state) {
    case kIdle:
    case kBuildingMask:
    case kPlaceObjects:
      return;
    case kPlaceForts:
      ZelLogText(kZelLogUnit, kZelLogInfo, "m_State kPlaceForts");
      return;
    default:
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "m_State %s\n", kStateNames[state]);
  }
}

// ---- Starting ----------------------------------------------------------------------------------

void RandomLandscape::StartGeneration(LandRefData* ref, bool force) {
  BaseLandscape* land = g_Hooks.getLandscape();
  if (!ref || !land) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "RandomLandscape::StartGeneration: no land or no reference\n");
    return;
  }
  m_Land = land;
  const bool withFile = !ref->GetLandscapeFile().IsEmpty();
  if (withFile) {
    ReleaseImages();
    m_State = kIdle;
    land->LoadLevel(ref->GetLandscapeFile().c_str(), "NewLandscape");
  } else {
    land->Create(static_cast<int32_t>(GetMaskWidthForResolution()), static_cast<int32_t>(GetMaskHeightForResolution()),
                 false);
  }
  const bool fortGame = Common() && Common()->GetSchemeGameType() == static_cast<int32_t>(kFortGameType);
  if (fortGame)
    m_Flags |= kFlagFortGame;
  else
    m_Flags &= ~kFlagFortGame;
  if (!force && !fortGame && m_Ref && m_Ref->GetLandscapeSeed() == ref->GetLandscapeSeed()) return;

  m_ImageLoad = kImagesIdle;
  m_Random.Seed(ref->GetLandscapeSeed());
  if (!withFile) {
    m_Working.Free();  // the next tick builds the mask afresh
    m_Flags |= kFlagGeneratedMask;
    EnterState(kBuildingMask);
  } else if (ref->GetLandscapeType() == kLandRefType_ImageFile) {
    EnterState(kFinished);
  } else {
    const GameData* game = CurrentGame();
    SetTheme(game ? game->GetThemeName().c_str() : nullptr);
    m_FillWidth = static_cast<uint32_t>(land->GetWidthInPixels());
    m_FillHeight = static_cast<uint32_t>(land->GetHeightInPixels());
    m_Flags &= ~kFlagGeneratedMask;
    // The image is its own mask: the decoration images are loaded now, as the surface search
    // reads the land's collision mask in this mode.
    m_ImageLoad = kImagesRequested;
    LoadObjectImages();
    EnterState(kFillingInTexture);
  }
  m_Progress = 0;
  ZelPtr<LandRefData> held(ref);
  m_Ref = held;
}

// ---- The tick ----------------------------------------------------------------------------------

uint32_t RandomLandscape::LogicUpdate(uint32_t) {
  if (!g_Hooks.isInGame()) return 1;
  if (m_PauseCount != 0 && !g_Hooks.isNetworkGame()) return 5;
  if (m_State != kIdle && m_State != kFinished && (!m_Land || m_Land != g_Hooks.getLandscape())) {
    // The land went away under a running generation (the match ended): nothing to paint.
    m_Land = nullptr;
    Reset();
    return 5;
  }
  switch (m_State) {
    case kBuildingMask:
      if (m_Progress == 0 && !m_Working.IsAllocated()) BuildMaskStep();
      CopyMaskRows();
      break;
    case kPaddingOutMask:
      EnterState(kFillingInTexture);
      break;
    case kFillingInTexture:
      if (m_Ref && m_Ref->GetLandscapeType() == kLandRefType_ImageFile) {
        EnterState(kFinished);
        break;
      }
      FillTexture();
      break;
    case kLeftRightEdges:
      ShadeSideEdges();
      break;
    case kBottomEdges:
      EnterState(kTopEdges);
      break;
    case kTopEdges:
      DrawTopEdges();
      break;
    case kBridges:
      BuildBridge();
      EnterState(kPlaceObjects);
      break;
    case kPlaceObjects:
      if (m_ImageLoad == kImagesReady) PlaceObject();
      break;
    case kPlaceForts:
      if (m_ImageLoad == kImagesReady) PlaceForts();
      break;
    case kAliasEdges:
      EnterState(kFinished);
      break;
    default:
      break;
  }
  return 5;
}

void RandomLandscape::BuildMaskStep() {
  ReleaseImages();
  NextRandom();
  m_Flags &= ~kFlagImagesReleased;
  m_MaskWidth = GetMaskWidthForResolution();
  m_MaskHeight = GetMaskHeightForResolution();
  m_FillWidth = m_MaskWidth;
  m_FillHeight = m_MaskHeight;
  SetupMask();
  m_Working.Allocate(m_FillWidth, m_FillHeight);
}

void RandomLandscape::CopyMaskRows() {
  const uint32_t end = std::min(m_Progress + kCopyRowsPerTick, m_FillHeight);
  for (uint32_t row = m_Progress; row < end; ++row) {
    const uint32_t sy = row * m_MaskHeight / std::max<uint32_t>(1, m_FillHeight);
    for (uint32_t x = 0; x < m_FillWidth; ++x) {
      const uint32_t sx = x * m_MaskWidth / std::max<uint32_t>(1, m_FillWidth);
      m_Working.Set(x + m_FillWidth * row, m_Primary.IsAllocated() ? m_Primary.Get(sx + m_MaskWidth * sy) : 0);
    }
  }
  m_Progress = end;
  if (m_Progress < m_FillHeight) return;

  EnterState(kPaddingOutMask);
  const GameData* game = CurrentGame();
  const char* themeName = game ? game->GetThemeName().c_str() : "";
  if (const ThemeMan* themes = ThemeMan::GetInstance()) {
    if (const ThemeMan::ThemeInfo* theme = themes->FindThemeByName(themeName)) {
      std::memcpy(m_Shadow, theme->shadowColour, sizeof m_Shadow);
    }
  }
  m_ImageLoad = kImagesRequested;
  LoadObjectImages();
  if (m_Land) g_Hooks.refitCamera(*m_Land);
}

void RandomLandscape::LoadObjectImages() {
  if (m_ImageLoad != kImagesRequested && m_ImageLoad != kImagesPending) return;
  GameData* game = CurrentGame();
  const char* themeName = game ? game->GetThemeName().c_str() : nullptr;
  if (m_Flags & kFlagFortGame) {
    // The teams in play order (the network players' records are not read here yet).
    std::vector<const TeamData*> teams;
    if (game)
      for (uint32_t i = 0; i < game->m_Team.GetCount() && teams.size() < 4; ++i)
        if (const TeamData* team = DataElement<TeamData>(game->m_Team, i)) teams.push_back(team);
    m_FortAName = XString();
    m_FortBName = XString();
    if (!teams.empty()) {
      m_FirstAlliedGroup = teams[0]->GetAlliedGroup();
      m_FortAName = teams[0]->GetFort();
      for (size_t i = 1; i < teams.size(); ++i)
        if (teams[i]->GetAlliedGroup() != m_FirstAlliedGroup) {
          m_FortBName = teams[i]->GetFort();
          break;
        }
    }
    auto loadFort = [](const XString& name, ImageSet& set) {
      set.Release();
      if (name.IsEmpty()) return;
      const char* fort = CatalogueFort(name);
      if (!fort) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "RandomLandscape: unknown fort \"%s\" is not drawn\n",
                    name.c_str());
        return;
      }
      const std::string path = std::string(kFortFolder) + fort + ".Rux";
      if (!LoadImageSet(path.c_str(), set))
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "RandomLandscape: no image set %s\n", path.c_str());
    };
    loadFort(m_FortAName, m_FortA);
    loadFort(m_FortBName, m_FortB);
    SetTheme(themeName);
    m_ImageLoad = kFortImagesLoaded;
  } else {
    SetTheme(themeName);
    m_Objects.Release();
    if (!m_ThemeFolder.empty()) {
      const std::string path = m_ThemeFolder + "Objects01.Rux";
      if (!LoadImageSet(path.c_str(), m_Objects))
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "RandomLandscape: no image set %s\n", path.c_str());
    }
    if (CommonGameData* common = Common()) {
      common->LoadGirderShapes();
      common->LoadBoomerangShapes();
    }
    m_ImageLoad = kObjectImagesLoaded;
  }
  m_Flags &= ~kFlagImagesReleased;
  m_ImageLoad = kImagesReady;
}

// ---- Masks -------------------------------------------------------------------------------------

uint8_t RandomLandscape::GetWorkingMask(int32_t x, int32_t y) const {
  if (!m_Working.IsAllocated() || x < 0 || y < 0 || x >= static_cast<int32_t>(m_FillWidth) ||
      y >= static_cast<int32_t>(m_FillHeight))
    return 0;
  return m_Working.Get(static_cast<uint32_t>(x) + m_FillWidth * static_cast<uint32_t>(y));
}

uint8_t RandomLandscape::GetPrimaryMask(int32_t x, int32_t y) const {
  if (!m_Primary.IsAllocated() || x < 0 || y < 0 || x >= static_cast<int32_t>(m_MaskWidth) ||
      y >= static_cast<int32_t>(m_MaskHeight))
    return 0;
  return m_Primary.Get(static_cast<uint32_t>(x) + m_MaskWidth * static_cast<uint32_t>(y));
}

void RandomLandscape::SetPrimaryMask(int32_t x, int32_t y, uint8_t value) {
  if (!m_Primary.IsAllocated() || x < 0 || y < 0 || x >= static_cast<int32_t>(m_MaskWidth) ||
      y >= static_cast<int32_t>(m_MaskHeight))
    return;
  m_Primary.Set(static_cast<uint32_t>(x) + m_MaskWidth * static_cast<uint32_t>(y), value);
}

bool RandomLandscape::MaskAtRow(int32_t x, int32_t row) const {
  if (x < 0 || row < 0 || x >= static_cast<int32_t>(m_FillWidth) || row >= static_cast<int32_t>(m_FillHeight))
    return false;
  if (m_Flags & kFlagGeneratedMask) return GetWorkingMask(x, static_cast<int32_t>(m_FillHeight) - 1 - row) != 0;
  return m_Land && m_Land->IsLandAtPixel(x, row);
}

// ---- Painting ----------------------------------------------------------------------------------

void RandomLandscape::FillTexture() {
  const ThemeMan* themes = ThemeMan::GetInstance();
  const GameData* game = CurrentGame();
  const ThemeMan::ThemeInfo* theme = nullptr;
  if (themes && game) {
    const int32_t index = themes->FindThemeIndex(game->GetThemeName().c_str());
    if (index >= 0) theme = themes->GetThemeInfo(static_cast<uint32_t>(index));
  }
  const ImageSetImage* texture = m_Base.GetImage(0);
  const uint32_t end = std::min(m_Progress + kTextureRowsPerTick, m_FillHeight);
  for (uint32_t r = m_Progress; r < end; ++r) {
    float mul[3] = {1.0f, 1.0f, 1.0f};
    if (theme && theme->gradientCount > 0) {
      const float v = static_cast<float>(r) / static_cast<float>(m_FillHeight);
      const ThemeMan::GradientStop* stops = theme->gradient;
      const uint32_t n = std::min(theme->gradientCount, ThemeMan::kMaxGradientStops);
      if (v <= stops[0].position) {
        for (int c = 0; c < 3; ++c) mul[c] = stops[0].colour[c];
      } else if (v >= stops[n - 1].position) {
        for (int c = 0; c < 3; ++c) mul[c] = stops[n - 1].colour[c];
      } else {
        uint32_t k = 0;
        while (k + 1 < n && stops[k + 1].position <= v) ++k;
        const float span = stops[k + 1].position - stops[k].position;
        const float t = span > 0.0f ? (v - stops[k].position) / span : 0.0f;
        for (int c = 0; c < 3; ++c) mul[c] = stops[k].colour[c] + (stops[k + 1].colour[c] - stops[k].colour[c]) * t;
      }
    }
    for (uint32_t x = 0; x < m_FillWidth; ++x) {
      uint8_t rgb[3] = {255, 255, 255};
      if (texture && texture->rgb && texture->width && texture->height) {
        const uint32_t tx = x & (texture->width - 1), ty = r & (texture->height - 1);
        std::memcpy(rgb, &texture->rgb[(tx + ty * texture->width) * 3], 3);
      }
      uint32_t colour;
      if (MaskAtRow(static_cast<int32_t>(x), static_cast<int32_t>(r))) {
        colour = 0xFF000000u;
        for (int c = 0; c < 3; ++c) colour |= static_cast<uint32_t>(SaturatedProduct(rgb[c], mul[c])) << (8 * c);
      } else {
        colour = static_cast<uint32_t>(m_Shadow[0]) | (static_cast<uint32_t>(m_Shadow[1]) << 8) |
                 (static_cast<uint32_t>(m_Shadow[2]) << 16);
      }
      m_Land->SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(r), colour, true);
    }
    if (IXAudioMan* audio = IXAudioMan::GetInstance()) audio->Update(0);
  }
  m_Progress = end;
  if (m_Progress >= m_FillHeight) EnterState(kLeftRightEdges);
}

void RandomLandscape::ShadeSideEdges() {
  const uint32_t end = std::min(m_Progress + kShadeRowsPerTick, m_FillHeight);
  const int32_t width = static_cast<int32_t>(m_FillWidth);
  auto shade = [&](int32_t x, int32_t r, float f) {
    if (x < 0 || x >= width) return;
    const uint32_t pixel = m_Land->GetPixel(x, r);
    if ((pixel >> 24) == 0) return;
    m_Land->SetPixel(x, r, Blend(pixel, m_Shadow, f), true);
  };
  for (uint32_t ur = m_Progress; ur < end; ++ur) {
    const int32_t r = static_cast<int32_t>(ur);
    bool previous = false;
    for (int32_t x = 0; x < width; ++x) {
      const bool land = MaskAtRow(x, r);
      if (land == previous) continue;
      if (previous)
        for (int32_t k = -16; k <= -1; ++k) shade(x + k, r, 1.0f - 0.05625f * static_cast<float>(k + 16));
      else
        for (int32_t k = 0; k <= 9; ++k) shade(x + k, r, 0.1f + 0.09f * static_cast<float>(k));
      previous = land;
    }
  }
  m_Progress = end;
  if (m_Progress >= m_FillHeight) EnterState(kBottomEdges);
}

void RandomLandscape::DrawTopEdges() {
  const ImageSetImage* strip = m_Base.GetImage(1);
  const uint32_t end = std::min(m_Progress + kTopColumnsPerTick, m_FillWidth);
  if (strip && strip->alpha && strip->width && strip->height) {
    const int32_t sh = static_cast<int32_t>(strip->height);
    for (uint32_t ux = m_Progress; ux < end; ++ux) {
      const int32_t x = static_cast<int32_t>(ux);
      bool previous = false;
      for (int32_t r = 0; r < static_cast<int32_t>(m_FillHeight); ++r) {
        const bool land = MaskAtRow(x, r);
        if (land && !previous) {
          for (int32_t k = 0; k < sh; ++k) {
            const uint32_t sx = ux & (strip->width - 1);
            const uint32_t sy = static_cast<uint32_t>(sh - 1 - k);
            const uint8_t a = strip->alpha[sx + sy * strip->width];
            const int32_t row = r + sh / 2 - k;
            if (a <= 16 || row < 0 || row >= m_Land->GetHeightInPixels()) continue;
            const uint8_t* src = strip->rgb ? &strip->rgb[(sx + sy * strip->width) * 3] : nullptr;
            const uint8_t colour[3] = {src ? src[0] : uint8_t(255), src ? src[1] : uint8_t(255),
                                       src ? src[2] : uint8_t(255)};
            m_Land->SetPixel(x, row, Blend(m_Land->GetPixel(x, row), colour, 1.0f - a / 255.0f), true);
          }
        }
        previous = land;
      }
    }
  }
  m_Progress = end;
  if (m_Progress < m_FillWidth) return;
  m_NextObject = NextRandom();
  EnterState((m_Flags & kFlagFortGame) ? kPlaceForts : kBridges);
}

void RandomLandscape::BuildBridge() {
  if (CommonGameData* common = Common()) common->LoadGirderShapes();
  // The bridge search runs over the recorded outline; none is recorded yet.
  m_Outline.clear();
}

bool RandomLandscape::FindSurfacePoint(int32_t& x, int32_t& row) {
  const int32_t fw = static_cast<int32_t>(m_FillWidth), fh = static_cast<int32_t>(m_FillHeight);
  if (fw <= 0 || fh <= 0) return false;
  for (uint32_t draw = 0; draw < kSurfaceDraws; ++draw) {
    int32_t px = static_cast<int32_t>(NextRandom() % m_FillWidth);
    int32_t r = static_cast<int32_t>(NextRandom() % m_FillHeight);
    if (MaskAtRow(px, r)) {
      while (r > 0 && MaskAtRow(px, r)) --r;
      if (MaskAtRow(px, r)) continue;  // reached row 0 in land
    } else {
      while (r < fh - 1 && !MaskAtRow(px, r)) ++r;
      if (!MaskAtRow(px, r)) continue;  // reached the bottom in air
    }
    x = px;
    row = r;
    return true;
  }
  return false;
}

void RandomLandscape::PlaceObject() {
  const uint32_t wanted = m_Ref ? m_Ref->GetNumLandscapeObjects() : 0;
  if (wanted == 0) {
    FinishDecoration();
    return;
  }
  const uint32_t count = m_Objects.complete ? m_Objects.count : 0;
  if (count > 0) {
    const ImageSetImage* image = m_Objects.GetImage(m_NextObject % count);
    for (uint32_t attempt = 0; image && image->alpha && attempt < kObjectAttempts; ++attempt) {
      int32_t x = 0, r = 0;
      if (!FindSurfacePoint(x, r)) continue;
      const int32_t w = static_cast<int32_t>(image->width), h = static_cast<int32_t>(image->height);
      const int32_t tenth = static_cast<int32_t>(0.1f * static_cast<float>(h));
      const int32_t left = x - image->anchorX, top = r + tenth - image->anchorY + 8;
      if (!(m_Land->GetFlags() & BaseLandscape::LandClosed) &&
          (left < 0 || top < 0 || left + w >= m_Land->GetWidthInPixels() || top + h >= m_Land->GetHeightInPixels()))
        continue;
      const int32_t checkRows = std::min(image->anchorY - 28 - tenth, h);
      if (checkRows > 0 && m_Land->ShapeTouchesLand(left, top, w, checkRows, image->alpha.get())) continue;
      m_Land->BlitImage(left, top, image->rgb.get(), image->alpha.get(), w, h, w, nullptr, true, false, 0);
      break;
    }
  }
  ++m_NextObject;
  ++m_Progress;
  if (m_Progress >= wanted) FinishDecoration();
}

void RandomLandscape::PlaceForts() {
  const uint32_t seed = m_Ref ? m_Ref->GetLandscapeSeed() : 0;
  const bool odd = (seed & 1u) != 0;
  if (odd)
    m_Flags |= kOptionFortSideSwapped;
  else
    m_Flags &= ~kOptionFortSideSwapped;
  const int32_t y = HighDefinition() ? 148 : 74;
  const int32_t leftX = HighDefinition() ? 256 : 128, rightX = HighDefinition() ? 1540 : 770;
  auto stamp = [&](const ImageSet& set, int32_t x, bool mirrored) {
    const ImageSetImage* image = set.GetImage(0);
    if (!image || !image->alpha) return;
    const int32_t w = static_cast<int32_t>(image->width), h = static_cast<int32_t>(image->height);
    if (mirrored)
      m_Land->BlitImageMirrored(x, y, image->rgb.get(), image->alpha.get(), w, h, w, nullptr, true, false, 0);
    else
      m_Land->BlitImage(x, y, image->rgb.get(), image->alpha.get(), w, h, w, nullptr, true, false, 0);
  };
  stamp(m_FortA, odd ? rightX : leftX, odd);
  stamp(m_FortB, odd ? leftX : rightX, !odd);
  FinishDecoration();
}

void RandomLandscape::FinishDecoration() {
  ReleaseImages();
  m_Land->CopyToVRAM();
  EnterState(kAliasEdges);
}
