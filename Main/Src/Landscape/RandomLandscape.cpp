#include "Landscape/RandomLandscape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <new>
#include <string>
#include <vector>

#include "Landscape/BaseLandscape.h"
#include "Landscape/MaskRuns.h"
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

uint32_t NoPlayers(uint8_t*, uint16_t*, uint32_t) { return 0; }
ZelPtr<TeamData> NoTeam(uint16_t) { return ZelPtr<TeamData>(); }
void NoStore(uint16_t, TeamData*) {}

RandomLandscape::Hooks g_Hooks = {&NoLandscape, &No, &No, &NoRefit, &NoBorder, &NoPlayers, &NoTeam, &NoStore};

CommonGameData* Common() { return CommonGameData::GetInstance(); }
GameData* CurrentGame() { return Common() ? Common()->GetGameData() : nullptr; }
bool HighDefinition() { return CommonGameData::IsHighDefinition(); }

// Per channel trunc(d x f + s x (1 - f)), alpha 255: the blend's parts that do not depend on
// the pixel d, worked out once for a shadow s and weight f, then the blend of a pixel.
// The weights: s x (1 - f) for the three channels and 0, then f four times.
using BlendWeights = std::array<float, 8>;
BlendWeights PrepareBlend(const uint8_t* shadow, float f) {
  BlendWeights w{};
  for (int c = 0; c < 3; ++c) w[static_cast<size_t>(c)] = static_cast<float>(shadow[c]) * (1.0f - f);
  for (size_t c = 4; c < 8; ++c) w[c] = f;
  return w;
}
uint32_t Blend(uint32_t pixel, const BlendWeights& w) {
#if defined(__SSE2__)
  // The three channels a step, each by the same operations in the same order as one alone:
  // d x f and s x (1 - f), their sum, held to 0 to 255 and truncated.
  const __m128i zero = _mm_setzero_si128();
  const __m128i b = _mm_cvtsi32_si128(static_cast<int32_t>(pixel));
  const __m128 d = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(b, zero), zero));
  const __m128 sum = _mm_add_ps(_mm_mul_ps(d, _mm_loadu_ps(w.data() + 4)), _mm_loadu_ps(w.data()));
  const __m128i held = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(sum, _mm_setzero_ps()), _mm_set1_ps(255.0f)));
  const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(held, zero), zero);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(packed)) | 0xFF000000u;
#else
  uint32_t out = 0xFF000000u;
  for (int c = 0; c < 3; ++c) {
    const float d = static_cast<float>((pixel >> (8 * c)) & 0xFF);
    const float v = d * w[4] + w[static_cast<size_t>(c)];
    out |= static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f)) << (8 * c);
  }
  return out;
#endif
}
uint32_t Blend(uint32_t pixel, const uint8_t* shadow, float f) { return Blend(pixel, PrepareBlend(shadow, f)); }

}  // namespace

// ---- Banded masks ------------------------------------------------------------------------------

void RandomLandscape::BandedMask::Allocate(uint32_t width, uint32_t height) {
  Free();
  m_BandSize = std::max<uint32_t>(1, width * height / kMaskBands);
  // Room for every byte of the mask even where 64 bands of whole bytes fall short of it.
  const size_t bytes = std::max<size_t>(size_t{m_BandSize} * kMaskBands, size_t{width} * height);
  const auto kept = std::find_if(s_Kept.begin(), s_Kept.end(), [bytes](const KeptBlock& k) { return k.bytes == bytes; });
  if (kept != s_Kept.end()) {
    // Only the stretch its last mask may have written is cleared.
    m_Data = std::move(kept->data);
    if (kept->dirtyFrom < kept->dirtyTo) std::memset(m_Data.get() + kept->dirtyFrom, 0, kept->dirtyTo - kept->dirtyFrom);
    s_Kept.erase(kept);
  } else {
    // A fresh block is zeroed by the allocator: its pages are the system's zero pages until
    // written.
    m_Data.reset(static_cast<uint8_t*>(std::calloc(bytes, 1)));
    if (!m_Data) throw std::bad_alloc();
  }
  m_Bytes = bytes;
  m_DirtyFrom = SIZE_MAX;
  m_DirtyTo = 0;
  for (uint32_t b = 0; b < kMaskBands; ++b) m_Bands.push_back(m_Data.get() + size_t{b} * m_BandSize);
}

void RandomLandscape::BandedMask::Free() {
  m_Bands.clear();
  if (m_Data) {
    if (s_Kept.size() == kKeptBlocks) s_Kept.erase(s_Kept.begin());  // the oldest goes
    s_Kept.push_back({std::move(m_Data), m_Bytes, std::min(m_DirtyFrom, m_Bytes), std::min(m_DirtyTo, m_Bytes)});
  }
  m_Bytes = 0;
  m_DirtyFrom = SIZE_MAX;
  m_DirtyTo = 0;
  m_BandSize = 1;
}

void RandomLandscape::BandedMask::Fill(uint8_t value) {
  Touch(0, m_Bytes);
  for (uint8_t* band : m_Bands) std::memset(band, value, m_BandSize);
}

void RandomLandscape::BandedMask::Invert() {
  // Written without a branch (0 where the byte is 255, 255 elsewhere), so that the compiler
  // inverts many bytes a step.
  // The size is read once: a byte written could otherwise be the size itself.
  const uint32_t size = m_BandSize;
  Touch(0, m_Bytes);
  for (uint8_t* band : m_Bands) {
    uint8_t* __restrict bytes = band;
    for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(-static_cast<int>(bytes[i] != 255));
  }
}

// ---- Life --------------------------------------------------------------------------------------

void RandomLandscape::SetHooks(const Hooks& hooks) {
  g_Hooks.getLandscape = hooks.getLandscape ? hooks.getLandscape : &NoLandscape;
  g_Hooks.isInGame = hooks.isInGame ? hooks.isInGame : &No;
  g_Hooks.isNetworkGame = hooks.isNetworkGame ? hooks.isNetworkGame : &No;
  g_Hooks.refitCamera = hooks.refitCamera ? hooks.refitCamera : &NoRefit;
  g_Hooks.setLevelBorder = hooks.setLevelBorder ? hooks.setLevelBorder : &NoBorder;
  g_Hooks.networkPlayers = hooks.networkPlayers ? hooks.networkPlayers : &NoPlayers;
  g_Hooks.getPlayerTeam = hooks.getPlayerTeam ? hooks.getPlayerTeam : &NoTeam;
  g_Hooks.storePlayerTeam = hooks.storePlayerTeam ? hooks.storePlayerTeam : &NoStore;
}

const RandomLandscape::Hooks& RandomLandscape::GetHooks() { return g_Hooks; }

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
  ForgetMaskRows();
  ReleaseImages();
  m_MaskBegun = false;
  m_State = kIdle;
}

void RandomLandscape::ReleaseImages() {
  if (m_Flags & kFlagImagesReleased) return;
  m_Working.Free();
  m_WorkingIsPrimary = false;
  ForgetMaskRows();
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
    m_WorkingIsPrimary = false;
    m_MaskBegun = false;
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
  m_Bridge = BridgeSpan{};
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
      if (m_Progress == 0 && !WorkingBytes()) {
        // The mask is drawn in ticks of its own, so that no tick of the match's set-up holds
        // it all: its start, then each of its polygons, then the copy of its rows. Each such
        // step stands for the updates of its tick, whose rows are copied with the first ones:
        // the land is done on the same update as when the whole mask took one.
        if (!m_MaskBegun) {
          BuildMaskStep();
          m_MaskRowCredit = 0;
        } else if (!DrawNextMaskPolygon()) {
          m_MaskBegun = false;
        }
        if (m_MaskBegun) {
          m_MaskRowCredit += kCopyRowsPerTick * (kNextTickMs / kUpdateMs);
          return kNextTickMs;
        }
        // A mask of the fill's own size is the fill's mask as it stands: the painting stages
        // read the primary mask, which nothing changes from here on, rather than a copy.
        if (m_FillWidth == m_MaskWidth && m_FillHeight == m_MaskHeight && m_Primary.IsAllocated())
          m_WorkingIsPrimary = true;
        else
          m_Working.Allocate(m_FillWidth, m_FillHeight);
      }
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
  BeginMask();
  m_MaskBegun = true;
}

void RandomLandscape::CopyMaskRows() {
  const uint32_t end = std::min(m_Progress + kCopyRowsPerTick + m_MaskRowCredit, m_FillHeight);
  m_MaskRowCredit = 0;
  const uint32_t fillWidth = std::max<uint32_t>(1, m_FillWidth);
  // The source column x * maskWidth / fillWidth, stepped without a division while the
  // products stay inside 32 bits.
  const bool stepped = uint64_t{m_FillWidth} * m_MaskWidth <= UINT32_MAX;
  // The primary mask itself: its rows are counted off at the same pace as a copy's.
  for (uint32_t row = m_WorkingIsPrimary ? end : m_Progress; row < end; ++row) {
    const uint32_t sy = row * m_MaskHeight / std::max<uint32_t>(1, m_FillHeight);
    if (m_FillWidth == m_MaskWidth && m_Primary.IsAllocated()) {
      // Of the same width: the source column is the column itself, and the row one copy.
      std::memcpy(m_Working.Data() + size_t{m_FillWidth} * row, m_Primary.Data() + size_t{m_MaskWidth} * sy,
                  m_FillWidth);
      m_Working.Touch(size_t{m_FillWidth} * row, size_t{m_FillWidth} * (row + 1));
      continue;
    }
    uint32_t sx = 0, remainder = 0;
    for (uint32_t x = 0; x < m_FillWidth; ++x) {
      if (!stepped) sx = x * m_MaskWidth / fillWidth;
      m_Working.Set(x + m_FillWidth * row, m_Primary.IsAllocated() ? m_Primary.Get(sx + m_MaskWidth * sy) : 0);
      if (stepped) {
        remainder += m_MaskWidth;
        while (remainder >= fillWidth) {
          remainder -= fillWidth;
          ++sx;
        }
      }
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
    std::vector<const TeamData*> teams;
    std::vector<ZelPtr<TeamData>> networkTeams;
    if (g_Hooks.isNetworkGame()) {
      CollectNetworkTeams(networkTeams);
      for (const ZelPtr<TeamData>& team : networkTeams) teams.push_back(team.Get());
    } else if (game) {
      for (uint32_t i = 0; i < game->m_Team.GetCount() && teams.size() < kMaxFortTeams; ++i)
        if (const TeamData* team = DataElement<TeamData>(game->m_Team, i)) teams.push_back(team);
    }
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
      // Fort names come from team records (and from peers in a network game): the path is
      // made from the catalogue's own name of the fort.
      const int32_t fort = FindFortIndex(name);
      if (fort < 0) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "RandomLandscape: unknown fort \"%.63s\" is not drawn\n",
                    name.c_str());
        return;
      }
      const std::string path = std::string(kFortFolder) + ::GetFortName(static_cast<uint32_t>(fort)).c_str() + ".Rux";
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

void RandomLandscape::CollectNetworkTeams(std::vector<ZelPtr<TeamData>>& teams) {
  uint8_t ids[kMaxFortTeams] = {};
  uint16_t slots[kMaxFortTeams] = {};
  const uint32_t n = std::min(g_Hooks.networkPlayers(ids, slots, kMaxFortTeams), kMaxFortTeams);
  // Highest id first; players of equal id keep their order.
  for (uint32_t pass = 0; pass + 1 < n; ++pass)
    for (uint32_t k = 0; k + 1 < n - pass; ++k)
      if (ids[k] < ids[k + 1]) {
        std::swap(ids[k], ids[k + 1]);
        std::swap(slots[k], slots[k + 1]);
      }
  // The players face each other in turn: the 1st, 3rd... ally as group 1, the others as 2.
  for (uint32_t k = 0; k < n; ++k) {
    ZelPtr<TeamData> team = g_Hooks.getPlayerTeam(slots[k]);
    if (!team) continue;
    team->SetAlliedGroup(k % 2 == 0 ? 1 : 2);
    g_Hooks.storePlayerTeam(slots[k], team.Get());
    teams.push_back(team);
  }
}

// ---- Masks -------------------------------------------------------------------------------------

const uint8_t* RandomLandscape::WorkingBytes() const {
  if (m_WorkingIsPrimary) return m_Primary.Data();
  return m_Working.IsAllocated() ? m_Working.Data() : nullptr;
}

uint8_t RandomLandscape::GetWorkingMask(int32_t x, int32_t y) const {
  const uint8_t* const bytes = WorkingBytes();
  if (!bytes || x < 0 || y < 0 || x >= static_cast<int32_t>(m_FillWidth) || y >= static_cast<int32_t>(m_FillHeight))
    return 0;
  return bytes[static_cast<uint32_t>(x) + m_FillWidth * static_cast<uint32_t>(y)];
}

uint8_t RandomLandscape::GetPrimaryMask(int32_t x, int32_t y) const {
  if (!m_Primary.IsAllocated() || x < 0 || y < 0 || x >= static_cast<int32_t>(m_MaskWidth) ||
      y >= static_cast<int32_t>(m_MaskHeight))
    return 0;
  return m_Primary.Get(static_cast<uint32_t>(x) + m_MaskWidth * static_cast<uint32_t>(y));
}

void RandomLandscape::SetPrimaryMask(int32_t x, int32_t y, uint8_t value) {
  ForgetMaskRows();
  if (!m_Primary.IsAllocated() || x < 0 || y < 0 || x >= static_cast<int32_t>(m_MaskWidth) ||
      y >= static_cast<int32_t>(m_MaskHeight))
    return;
  m_Primary.Set(static_cast<uint32_t>(x) + m_MaskWidth * static_cast<uint32_t>(y), value);
}

// Read once a pixel by the painting stages, which all lie in this file: built into each loop.
[[gnu::always_inline]] inline bool RandomLandscape::MaskAtRow(int32_t x, int32_t row) const {
  if (x < 0 || row < 0 || x >= static_cast<int32_t>(m_FillWidth) || row >= static_cast<int32_t>(m_FillHeight))
    return false;
  if (m_Flags & kFlagGeneratedMask) {
    const uint8_t* const bytes = WorkingBytes();
    return bytes && bytes[static_cast<uint32_t>(x) + m_FillWidth * (m_FillHeight - 1 - static_cast<uint32_t>(row))] != 0;
  }
  return m_Land && m_Land->IsLandAtPixel(x, row);
}

const uint8_t* RandomLandscape::GeneratedMaskRow(int32_t row) const {
  const uint8_t* const bytes = WorkingBytes();
  if (!(m_Flags & kFlagGeneratedMask) || !bytes || row < 0 || row >= static_cast<int32_t>(m_FillHeight)) return nullptr;
  return bytes + size_t{m_FillWidth} * (m_FillHeight - 1 - static_cast<uint32_t>(row));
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
  // The sound is kept going row by row; its manager is found once.
  IXAudioMan* const audio = IXAudioMan::GetInstance();
  const uint32_t end = std::min(m_Progress + kTextureRowsPerTick, m_FillHeight);
  if (m_Progress == 0) ForgetMaskRows();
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
    const uint32_t shadow = static_cast<uint32_t>(m_Shadow[0]) | (static_cast<uint32_t>(m_Shadow[1]) << 8) |
                            (static_cast<uint32_t>(m_Shadow[2]) << 16);
    const bool textured = texture && texture->rgb && texture->width && texture->height;
    const uint8_t* textureRow = textured ? &texture->rgb[(r & (texture->height - 1)) * texture->width * 3] : nullptr;
    // Column x takes the texel x & columnMask of the row (untextured, one white texel): the
    // land colour of each texel the row's columns take, worked out once. Each channel value v
    // gives trunc(v x the channel's multiplier), the product held to 0 to 255 before it is
    // truncated.
    const uint32_t columnMask = textureRow ? texture->width - 1 : 0;
    const uint32_t texels = std::min(m_FillWidth, columnMask + 1);
    m_Texels.resize(texels);
    auto texel = [textureRow](uint32_t t) {
      std::array<uint8_t, 3> rgb = {255, 255, 255};
      if (textureRow) std::memcpy(rgb.data(), &textureRow[t * 3], 3);
      return rgb;
    };
#if defined(__SSE2__)
    // Fewer texels than channel values: each texel's three products are worked out at once,
    // by the same operations as the table's (below). A multiplier that is not finite takes
    // the table, whose clamps treat a product that is not a number their own way.
    if (texels < 256 && std::isfinite(mul[0]) && std::isfinite(mul[1]) && std::isfinite(mul[2])) {
      const __m128i zero = _mm_setzero_si128();
      const __m128 m = _mm_setr_ps(mul[0], mul[1], mul[2], 0.0f);
      const __m128 low = _mm_setzero_ps(), high = _mm_set1_ps(255.0f);
      for (uint32_t t = 0; t < texels; ++t) {
        const std::array<uint8_t, 3> rgb = texel(t);
        const int32_t bytes = rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
        const __m128 v = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero));
        const __m128 product = _mm_min_ps(high, _mm_max_ps(low, _mm_mul_ps(v, m)));
        const __m128i held = _mm_cvttps_epi32(product);
        m_Texels[t] = 0xFF000000u |
                      static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(held, zero), zero)));
      }
    } else
#endif
    {
      // The row's colour of every channel value, worked out once for the row's multipliers
      // (clamped before it is truncated, so that the compiler works out many values a step).
      uint32_t shaded[3][256];
      for (int c = 0; c < 3; ++c) {
        const float m = mul[c];
        const int shift = 8 * c;
        for (int32_t v = 0; v < 256; ++v) {
          const float product = std::min(std::max(static_cast<float>(v) * m, 0.0f), 255.0f);
          shaded[c][v] = static_cast<uint32_t>(static_cast<int32_t>(product)) << shift;
        }
      }
      for (uint32_t t = 0; t < texels; ++t) {
        const std::array<uint8_t, 3> rgb = texel(t);
        m_Texels[t] = 0xFF000000u | shaded[0][rgb[0]] | shaded[1][rgb[1]] | shaded[2][rgb[2]];
      }
    }
    auto colourAt = [&](uint32_t x, bool land) { return land ? m_Texels[x & columnMask] : shadow; };
    if (const uint8_t* mask = GeneratedMaskRow(static_cast<int32_t>(r))) {
      // The whole row into the land at once, each colour chosen straight into the land: the
      // land colours (of a texture whose width is a power of two, its texels side by side
      // again and again) where the mask has land, the shadow elsewhere. The land colours are
      // opaque and the shadow clear, so the land's mask follows the generated mask.
      m_Land->SetPixelRowMasked(static_cast<int32_t>(r), mask, m_Texels.data(), columnMask, shadow,
                                static_cast<int32_t>(m_FillWidth), true);
      if (r == m_NotedRows) NoteMaskRow(r, mask);
    } else {
      for (uint32_t x = 0; x < m_FillWidth; ++x)
        m_Land->SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(r),
                         colourAt(x, MaskAtRow(static_cast<int32_t>(x), static_cast<int32_t>(r))), true);
    }
    if (audio) audio->Update(0);
  }
  m_Progress = end;
  if (m_Progress >= m_FillHeight) EnterState(kLeftRightEdges);
}

void RandomLandscape::ShadeSideEdges() {
  const uint32_t end = std::min(m_Progress + kShadeRowsPerTick, m_FillHeight);
  const int32_t width = static_cast<int32_t>(m_FillWidth);
  // A ramp's weight at step k: rising over the ten columns from where land starts, falling
  // over the sixteen before it ends.
  auto rising = [](int32_t k) { return 0.1f + 0.09f * static_cast<float>(k); };
  auto falling = [](int32_t k) { return 1.0f - 0.05625f * static_cast<float>(k + 16); };
  auto shade = [&](int32_t x, int32_t r, float f) {
    if (x < 0 || x >= width) return;
    const uint32_t pixel = m_Land->GetPixel(x, r);
    if ((pixel >> 24) == 0) return;
    m_Land->SetPixel(x, r, Blend(pixel, m_Shadow, f), true);
  };
  // One ramp over the generated mask's row at the change at x (falling before land ends,
  // rising where it starts): the pixels of its columns that hold land (those the texture fill
  // made opaque; the shading leaves air alone) are read, shaded in turn and written back at
  // once, from the ramp's first land column to its last. A ramp spans at most two chunks, each
  // holding one of those two columns, so the same chunks are marked as by one pixel at a time.
  uint32_t ramp[16];
  // The ramps' weights over the shadow, worked out once.
  BlendWeights risingWeights[10], fallingWeights[16];
  for (int32_t k = 0; k < 10; ++k) risingWeights[k] = PrepareBlend(m_Shadow, rising(k));
  for (int32_t k = -16; k < 0; ++k) fallingWeights[k + 16] = PrepareBlend(m_Shadow, falling(k));
  auto paintRamp = [&](int32_t first, int32_t last, int32_t x, int32_t r, bool fall) {
    if (first > last) return;
    const int32_t count = last - first + 1;
    m_Land->GetImageRow(first, r, ramp, count);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t k = first + i - x;
      if ((ramp[i] >> 24) != 0) ramp[i] = Blend(ramp[i], fall ? fallingWeights[k + 16] : risingWeights[k]);
    }
    m_Land->SetPixelRow(first, r, ramp, count, true);
  };
  auto shadeRamp = [&](const uint8_t* mask, int32_t x, int32_t r, bool fall) {
    int32_t first = std::max(x + (fall ? -16 : 0), 0), last = std::min(x + (fall ? -1 : 9), width - 1);
    while (first <= last && mask[first] == 0) ++first;
    while (last >= first && mask[last] == 0) --last;
    paintRamp(first, last, x, r, fall);
  };
  const bool noted = AllMaskRowsNoted();
  for (uint32_t ur = m_Progress; ur < end; ++ur) {
    const int32_t r = static_cast<int32_t>(ur);
    const uint8_t* mask = GeneratedMaskRow(r);
    bool previous = false;
    if (mask && noted) {
      // The row's changes as the texture fill noted them, in turn rising and falling: the land
      // runs from each even one to the next (the last to the row's end). A ramp's first and
      // last land columns come from the runs it meets, without the mask read again.
      const uint32_t* const changes = m_Changes.data() + m_ChangeStart[ur];
      const int32_t n = static_cast<int32_t>(m_ChangeStart[ur + 1] - m_ChangeStart[ur]);
      auto at = [changes](int32_t k) { return static_cast<int32_t>(changes[k]); };
      auto runEnd = [&](int32_t k) { return k + 1 < n ? at(k + 1) : width; };
      for (int32_t k = 0; k < n; ++k) {
        const int32_t x = at(k);
        if (k % 2 == 0) {
          // Rising from x (land) to the last land column at most nine on.
          const int32_t hi = std::min(x + 9, width - 1);
          int32_t last = std::min(hi, runEnd(k) - 1);
          for (int32_t j = k + 2; j < n && at(j) <= hi; j += 2) last = std::min(hi, runEnd(j) - 1);
          paintRamp(x, last, x, r, false);
        } else {
          // Falling from the first land column at most sixteen back to x - 1 (land).
          const int32_t lo = std::max(x - 16, 0);
          int32_t first = std::max(lo, at(k - 1));
          for (int32_t j = k - 2; j >= 1 && at(j) > lo; j -= 2) first = std::max(lo, at(j - 1));
          paintRamp(first, x - 1, x, r, true);
        }
      }
      continue;
    }
    for (int32_t x = 0; x < width; ++x) {
      // The generated mask is passed over to its next change (the shading leaves it alone).
      if (mask) x = MaskRuns::NextOf(mask, x, width, !previous);
      if (x >= width) break;
      const bool land = mask ? mask[x] != 0 : MaskAtRow(x, r);
      if (land == previous) continue;
      if (mask)
        shadeRamp(mask, x, r, previous);
      else if (previous)
        for (int32_t k = -16; k <= -1; ++k) shade(x + k, r, falling(k));
      else
        for (int32_t k = 0; k <= 9; ++k) shade(x + k, r, rising(k));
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
    // The strip painted down column x from the top of land that starts at row r.
    auto paint = [&](uint32_t ux, int32_t r) {
      const int32_t x = static_cast<int32_t>(ux);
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
    };
    const int32_t height = static_cast<int32_t>(m_FillHeight);
    if (GeneratedMaskRow(0)) {
      // The generated mask, which the painting leaves alone, is read once, row by row, on the
      // first tick: the tops of every tick's columns in the order a tick paints them, row by
      // row and across each row. Each column is painted at its tops in the same order, and no
      // column's painting touches another's pixels.
      // A top's pixels under the strip are read down its column at once, blended and written
      // back a chunk at a time, from the chunk's first pixel the strip paints to its last, so
      // that the same chunks are marked as by one pixel at a time. The pixels between that the
      // strip leaves alone are written back as they were: every pixel's mask bit already
      // follows its alpha (the texture fill set them all, and the painting keeps to the rule).
      if (m_Progress == 0 && !AllMaskRowsNoted()) FindTops();
      // The strip's weights, worked out once a stage for each of its pixels the strip paints.
      if (m_Progress == 0 || m_StripWeightsOf != strip->alpha.get() ||
          m_StripWeights.size() != size_t{strip->width} * strip->height) {
        m_StripWeightsOf = strip->alpha.get();
        m_StripWeights.resize(size_t{strip->width} * strip->height);
        for (size_t i = 0; i < m_StripWeights.size(); ++i) {
          const uint8_t a = strip->alpha[i];
          if (a <= 16) continue;
          const uint8_t* src = strip->rgb ? &strip->rgb[i * 3] : nullptr;
          const uint8_t colour[3] = {src ? src[0] : uint8_t(255), src ? src[1] : uint8_t(255),
                                     src ? src[2] : uint8_t(255)};
          m_StripWeights[i] = PrepareBlend(colour, 1.0f - a / 255.0f);
        }
      }
      const int32_t landHeight = m_Land->GetHeightInPixels();
      m_Column.resize(static_cast<size_t>(sh));
      m_Painted.resize(static_cast<size_t>(sh));
      auto paintColumn = [&](uint32_t ux, int32_t r) {
        const int32_t x = static_cast<int32_t>(ux);
        const uint32_t sx = ux & (strip->width - 1);
        // Row r + sh / 2 - k takes strip row sh - 1 - k.
        const int32_t lo = std::max(r + sh / 2 - (sh - 1), 0), hi = std::min(r + sh / 2, landHeight - 1);
        if (lo > hi) return;
        uint32_t* const column = m_Column.data();
        uint8_t* const painted = m_Painted.data();
        m_Land->GetImageColumn(x, lo, column, hi - lo + 1);
        for (int32_t row = lo; row <= hi; ++row) {
          const uint32_t sy = static_cast<uint32_t>(sh - 1 - (r + sh / 2 - row));
          const uint8_t a = strip->alpha[sx + sy * strip->width];
          painted[row - lo] = a > 16;
          if (a <= 16) continue;
          column[row - lo] = Blend(column[row - lo], m_StripWeights[sx + sy * strip->width]);
        }
        for (int32_t from = lo; from <= hi;) {
          const int32_t to = std::min((from | (BaseLandscape::kChunkHeight - 1)), hi);
          int32_t first = from, last = to;
          while (first <= last && !painted[first - lo]) ++first;
          while (last >= first && !painted[last - lo]) --last;
          if (first <= last) m_Land->SetPixelColumn(x, first, column + (first - lo), last - first + 1, true);
          from = to + 1;
        }
      };
      const uint32_t group = m_Progress / kTopColumnsPerTick;
      if (group + 1 < m_TopStart.size())
        for (uint32_t t = m_TopStart[group]; t < m_TopStart[group + 1]; ++t)
          if (m_Tops[t].column >= m_Progress && m_Tops[t].column < end) paintColumn(m_Tops[t].column, m_Tops[t].row);
    } else {
      for (uint32_t ux = m_Progress; ux < end; ++ux) {
        bool previous = false;
        for (int32_t r = 0; r < height; ++r) {
          const bool land = MaskAtRow(static_cast<int32_t>(ux), r);
          if (land && !previous) paint(ux, r);
          previous = land;
        }
      }
    }
  }
  m_Progress = end;
  if (m_Progress < m_FillWidth) return;
  m_NextObject = NextRandom();
  EnterState((m_Flags & kFlagFortGame) ? kPlaceForts : kBridges);
}

void RandomLandscape::FindTops() {
  m_Tops.clear();
  m_TopStart.assign((m_FillWidth + kTopColumnsPerTick - 1) / kTopColumnsPerTick + 1, 0);
  m_AirRow.assign(m_FillWidth, 0);
  const uint8_t* above = m_AirRow.data();
  for (uint32_t r = 0; r < m_FillHeight; ++r) {
    const uint8_t* mask = GeneratedMaskRow(static_cast<int32_t>(r));
    FindTopsInRow(r, mask, above);
    above = mask;
  }
  GroupTops();
}

void RandomLandscape::FindTopsInRow(uint32_t r, const uint8_t* mask, const uint8_t* above) {
  const uint32_t width = m_FillWidth;
  auto top = [&](uint32_t column) {
    m_Tops.push_back({column, static_cast<int32_t>(r)});
    ++m_TopStart[column / kTopColumnsPerTick + 1];
  };
  // Sixteen columns a step, across the row.
  uint32_t i = 0;
  for (; i + 16 <= width; i += 16)
    for (uint32_t bits = MaskRuns::LandUnderAir16(mask + i, above + i); bits != 0; bits &= bits - 1)
      top(i + static_cast<uint32_t>(std::countr_zero(bits)));
  for (; i < width; ++i)
    if (mask[i] != 0 && above[i] == 0) top(i);
}

void RandomLandscape::GroupTops() {
  // Grouped by the tick that paints them, each group still row by row and across each row.
  const uint32_t groups = static_cast<uint32_t>(m_TopStart.size() - 1);
  for (uint32_t g = 0; g < groups; ++g) m_TopStart[g + 1] += m_TopStart[g];
  std::vector<uint32_t> next(m_TopStart.begin(), m_TopStart.end() - 1);
  std::vector<Top> grouped(m_Tops.size());
  for (const Top& top : m_Tops) grouped[next[top.column / kTopColumnsPerTick]++] = top;
  m_Tops = std::move(grouped);
}

void RandomLandscape::NoteMaskRow(uint32_t r, const uint8_t* mask) {
  const uint32_t width = m_FillWidth, words = (width + 31) / 32;
  if (r == 0) {
    m_NotedWidth = width;
    m_Tops.clear();
    m_TopStart.assign((width + kTopColumnsPerTick - 1) / kTopColumnsPerTick + 1, 0);
    m_Changes.clear();
    m_ChangeStart.assign(1, 0);
    m_AboveBits.assign(words, 0);  // air over the top row
  }
  // The row's land bits, 32 columns a word; then its tops (land under air) and the columns
  // where the land bit differs from the one before (air before column 0), across the row.
  m_RowBits.resize(words);
  for (uint32_t w = 0, i = 0; w < words; ++w, i += 32) {
    uint32_t bits = 0;
    if (i + 32 <= width)
      bits = MaskRuns::SetBits32(mask + i);
    else
      for (uint32_t k = i; k < width; ++k) bits |= static_cast<uint32_t>(mask[k] != 0) << (k - i);
    m_RowBits[w] = bits;
  }
  for (uint32_t w = 0; w < words; ++w)
    for (uint32_t tops = m_RowBits[w] & ~m_AboveBits[w]; tops != 0; tops &= tops - 1) {
      const uint32_t column = 32 * w + static_cast<uint32_t>(std::countr_zero(tops));
      m_Tops.push_back({column, static_cast<int32_t>(r)});
      ++m_TopStart[column / kTopColumnsPerTick + 1];
    }
  uint32_t before = 0;
  for (uint32_t w = 0, i = 0; w < words; ++w, i += 32) {
    const uint32_t bits = m_RowBits[w];
    uint32_t changes = bits ^ ((bits << 1) | before);
    if (width - i < 32) changes &= (1u << (width - i)) - 1;  // none past the row's end
    for (; changes != 0; changes &= changes - 1) m_Changes.push_back(i + static_cast<uint32_t>(std::countr_zero(changes)));
    before = bits >> 31;
  }
  m_RowBits.swap(m_AboveBits);
  m_ChangeStart.push_back(static_cast<uint32_t>(m_Changes.size()));
  m_NotedRows = r + 1;
  if (m_NotedRows == m_FillHeight) GroupTops();
}

void RandomLandscape::BuildBridge() {
  CommonGameData* common = Common();
  if (common) common->LoadGirderShapes();
  m_Bridge = BridgeSpan{};
  if (!m_Outline.empty() && m_Primary.IsAllocated() && !(m_Flags & kFlagFortGame)) FindBridge();
  m_Outline.clear();
  if (m_Bridge.left < 0 || !common || !m_Land) return;
  if (const ImageSetImage* girder = common->GetGirderShapes().GetImage(0)) DrawBridge(*girder);
}

void RandomLandscape::FindBridge() {
  const int32_t w = static_cast<int32_t>(m_MaskWidth), h = static_cast<int32_t>(m_MaskHeight);
  const int32_t margin = static_cast<int32_t>(GetBridgeMargin()), gap = static_cast<int32_t>(GetBridgeGap());
  const int32_t rows = static_cast<int32_t>(GetBridgeRows());
  auto land = [&](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < w && y < h && m_Primary.Get(static_cast<uint32_t>(x + w * y)) != 0;
  };
  auto full = [&](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < w && y < h && m_Primary.Get(static_cast<uint32_t>(x + w * y)) == 255;
  };
  // The first land after x on row y, at most the last column (eight columns a step).
  auto nextLand = [&](int32_t x, int32_t y) {
    if (y < 0 || y >= h || x + 1 >= w - 1) return w - 1;
    return MaskRuns::NextOf(m_Primary.Data() + static_cast<size_t>(w) * static_cast<size_t>(y), x + 1, w - 1, true);
  };
  // Rows y - 33 to y - 2 of column c (below the point) are all land: a support to rest on.
  auto supports = [&](int32_t c, int32_t y) {
    for (int32_t r = y - 33; r <= y - 2; ++r)
      if (!land(c, r)) return false;
    return true;
  };
  // More than 24 % of the span's columns (x0, end] have full land within the rows - 1 rows
  // from first on, a step apart. The band is read a row at a time, each row across the span.
  std::vector<uint8_t> landed;
  auto crowded = [&](int32_t x0, int32_t end, int32_t first, int32_t step) {
    const int32_t left = std::max(x0 + 1, 0), right = std::min(end, w - 1);
    if (left > right) return false;
    landed.assign(static_cast<size_t>(right - left + 1), 0);
    uint8_t* __restrict const any = landed.data();
    for (int32_t k = 0, r = first; k < rows - 1; ++k, r += step) {
      if (r < 0 || r >= h) continue;
      const uint8_t* __restrict const row = m_Primary.Data() + static_cast<size_t>(w) * static_cast<size_t>(r) + left;
      for (int32_t i = 0; i <= right - left; ++i) any[i] |= static_cast<uint8_t>(row[i] == 255);
    }
    uint32_t count = 0;
    for (const uint8_t a : landed) count += a;
    // The count only grows, so this is the test the columns met one by one would end on.
    return static_cast<float>(count) / static_cast<float>(end - x0) > 0.24f;
  };
  for (size_t i = 0; i + 1 < m_Outline.size(); i += 2) {
    const int32_t x0 = m_Outline[i], y = m_Outline[i + 1];
    if (y < margin + static_cast<int32_t>(m_BottomMargin) || y > h - margin) continue;
    const int32_t right = nextLand(x0, y);
    if (right - 1 - x0 < gap) continue;
    int32_t c = x0;
    while (c >= 0 && !supports(c, y) && land(c, y)) --c;
    if (c < 0 || !supports(c, y)) continue;
    const int32_t n = x0 - c;
    const int32_t end = std::min(right - 1, nextLand(x0, y - 33) - 1);
    if (end - x0 < gap) continue;
    c = end + 1;
    while (c <= w - 1 && !supports(c, y) && land(c, y)) ++c;
    if (c > w - 1 || !supports(c, y)) continue;
    const int32_t m = c - end - 1;
    if (!full(end + 1, y) || end + 1 == w - 1) continue;
    if (crowded(x0, end, y - 1, -1) || crowded(x0, end, y + 1, 1)) continue;
    m_Bridge.left = x0 - n;
    m_Bridge.length = end + m - m_Bridge.left;
    m_Bridge.row = y;
    return;
  }
}

void RandomLandscape::DrawBridge(const ImageSetImage& girder) {
  if (!girder.alpha || !girder.rgb || girder.width == 0 || girder.height == 0) return;
  const int32_t w = static_cast<int32_t>(girder.width), h = static_cast<int32_t>(girder.height);
  const int32_t pitch = HighDefinition() ? 104 : 52, trim = HighDefinition() ? 12 : 6;
  const float tiles = static_cast<float>(m_Bridge.length) / static_cast<float>(pitch);
  const int32_t whole = static_cast<int32_t>(tiles);
  const float fraction = tiles - static_cast<float>(whole);
  const int32_t top = static_cast<int32_t>(m_FillHeight) + 15 - m_Bridge.row - h / 2;
  // The girder's pixel at index over the land's pixel at (x, row), where there is no land yet.
  auto put = [&](int32_t x, int32_t row, int32_t index, uint32_t alpha) {
    if (index < 0 || index >= w * h) return;
    const uint8_t a = girder.alpha[static_cast<size_t>(index)];
    if (a == 0 || x < 0 || row < 0 || x >= m_Land->GetWidthInPixels() || row >= m_Land->GetHeightInPixels() ||
        m_Land->IsLandAtPixel(x, row))
      return;
    const uint32_t pixel = m_Land->GetPixel(x, row);
    const float f = static_cast<float>(a) / 255.0f;
    uint32_t out = alpha << 24;
    for (int c = 0; c < 3; ++c) {
      const float d = static_cast<float>((pixel >> (8 * c)) & 0xFF);
      const float g = static_cast<float>(girder.rgb[static_cast<size_t>(index) * 3 + static_cast<size_t>(c)]);
      out |= static_cast<uint32_t>(std::clamp(d * (1.0f - f) + g * f, 0.0f, 255.0f)) << (8 * c);
    }
    m_Land->SetPixel(x, row, out, true);
  };
  for (int32_t i = 0; i < h; ++i) {
    const int32_t row = top + i;
    for (int32_t t = 0; t < whole; ++t)
      for (int32_t c = 0; c < w - trim; ++c) put(m_Bridge.left - trim + t * pitch + c, row, i * w + c, 254);
    if (fraction > 0.0f)
      for (int32_t c = trim; static_cast<float>(c) < static_cast<float>(w) * fraction + static_cast<float>(trim); ++c)
        put(m_Bridge.left + whole * pitch + c - trim, row, i * w + c, 255);
  }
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
  const uint32_t count = m_Objects.complete ? static_cast<uint32_t>(m_Objects.images.size()) : 0;
  m_LastObjectAttempts = 0;
  if (count > 0) {
    const ImageSetImage* image = m_Objects.GetImage(m_NextObject % count);
    for (uint32_t attempt = 0; image && image->alpha && attempt < kObjectAttempts; ++attempt) {
      ++m_LastObjectAttempts;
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
