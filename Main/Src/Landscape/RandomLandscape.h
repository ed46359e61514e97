// The procedural landscape generator: turns a land reference (type, seed, optional image file)
// into the finished, painted land of the current landscape. It builds a byte mask of the land,
// then paints it over many short ticks: the theme's texture under its colour gradient, shaded
// sides, a strip along top surfaces, at most one girder bridge, decoration objects or the two
// forts of a fort game. Every decision draws from the generator's own random source seeded
// with the reference's seed, so one seed gives the same land on every machine.
//
// One instance (an engine service created at start-up), behind the global pointer. The
// generator sits below the match: the land, the game flow's state, the network game, the
// camera and the level border are reached through hooks the game installs.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Data/ImageSet.h"
#include "VunksVUD/Data/LandRefData.h"
#include "XApp/Service.h"
#include "XBase/XRandom.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseLandscape;
class TeamData;
struct OutlineVariant;

class RandomLandscape : public Service {
  ZEL_DECLARE_CLASS(RandomLandscape, XServiceClass)

 public:
  enum State : uint32_t {
    kIdle = 0,
    kBuildingMask = 1,
    kPaddingOutMask = 2,
    kFillingInTexture = 3,
    kLeftRightEdges = 4,
    kBottomEdges = 5,
    kTopEdges = 6,
    kBridges = 7,
    kPlaceObjects = 8,
    kPlaceForts = 9,
    kAliasEdges = 10,
    kFinished = 11,
  };

  // Flag word.
  static constexpr uint32_t kFlagImagesReleased = 0x1;
  static constexpr uint32_t kFlagFortGame = 0x2;
  static constexpr uint32_t kOptionFortSideSwapped = 0x4;  // the first team's fort is on the right
  static constexpr uint32_t kFlagGeneratedMask = 0x8;

  // Object-image loading.
  enum ImageLoad : uint32_t { kImagesIdle, kImagesRequested, kImagesPending, kObjectImagesLoaded, kFortImagesLoaded, kImagesReady };

  // Teams of a fort game: a match has at most four.
  static constexpr uint32_t kMaxFortTeams = 4;
  // What the update returns after a step that must have a logic tick to itself (the mask's
  // heavy steps): the next step comes in the next tick.
  static constexpr uint32_t kNextTickMs = 20;
  // What every other update returns.
  static constexpr uint32_t kUpdateMs = 5;
  // Work per tick of the sliced states.
  static constexpr uint32_t kCopyRowsPerTick = 8;
  static constexpr uint32_t kTextureRowsPerTick = 12;
  static constexpr uint32_t kShadeRowsPerTick = 24;
  static constexpr uint32_t kTopColumnsPerTick = 32;
  static constexpr uint32_t kObjectAttempts = 501;
  // Random draws one surface search may make before it gives up (an all-air or all-land mask
  // has no surface to find).
  static constexpr uint32_t kSurfaceDraws = 64;
  static constexpr uint32_t kMaskBands = 64;

  // What the generator asks of the game above it. Until the game installs them the generator
  // works alone: no land (nothing is generated), the game flow never in game, no network game
  // and no network players, no camera and no level border.
  struct Hooks {
    BaseLandscape* (*getLandscape)();  // the match's land, or null
    bool (*isInGame)();                // the game flow is in its in-game state
    bool (*isNetworkGame)();           // the network service runs a game (its flag 7)
    void (*refitCamera)(const BaseLandscape& land);  // a new land mask is in place
    void (*setLevelBorder)(bool show);
    // The players of the network game who take part, walking its player list from the last
    // entry to the first: up to max of them, their ids and their slot numbers. None by default.
    uint32_t (*networkPlayers)(uint8_t* ids, uint16_t* slots, uint32_t max) = nullptr;
    // A network player's team record as a copy of its own, or null when the player has none;
    // and the store that sends a record back to the player's entry.
    ZelPtr<TeamData> (*getPlayerTeam)(uint16_t slot) = nullptr;
    void (*storePlayerTeam)(uint16_t slot, TeamData* team) = nullptr;
  };
  // A null entry installs that hook's default.
  static void SetHooks(const Hooks& hooks);
  // The installed hooks; each entry is always callable.
  static const Hooks& GetHooks();

  RandomLandscape();
  ~RandomLandscape() override;

  // Null while none exists.
  static RandomLandscape* GetInstance() { return s_Instance; }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  virtual void Initialize();
  virtual void Shutdown();

  void StartGeneration(LandRefData* ref, bool force);
  void Reset();
  void SetTheme(const char* name);
  void ReleaseImages();
  uint32_t NextRandom();

  // The mask and its parts (the mask shapes), drawn whole.
  void SetupMask();
  // The same in steps: the mask type, variant and buffers chosen; then one polygon of the
  // variant drawn a call (false, nothing drawn, once all are). The steps draw the same random
  // numbers in the same order as the whole, so they give the same mask.
  void BeginMask();
  bool DrawNextMaskPolygon();
  // True when segments a-b and c-d cross strictly; the crossing point goes to out (x, y).
  static bool SegmentsCross(const float* a, const float* b, const float* c, const float* d, float* out);
  // The polygon fill from the seed (x, y) over a width x height byte mask in row order: the
  // run of free (zero) bytes of the seed's row through the seed, then row by row through a
  // queue of at most queueSize offers of a free byte above or below a filled run (a further
  // offer is dropped), each filled with 255, and with it the same bytes of mirror (when given).
  // The rows 0 and height - 1 are offered nothing. With rows given, rows[0] is lowered to the
  // first row the fill wrote and rows[1] raised to the one after the last.
  static void SpanFill(uint8_t* bytes, uint8_t* mirror, int32_t width, int32_t height, int32_t x, int32_t y,
                       uint32_t queueSize, int32_t* rows = nullptr);
  // Regenerations of one polygon's jitter before its last curve is taken as it stands.
  static constexpr uint32_t kMaxRegenerations = 8;
  uint32_t GetOutlinePointCount() const { return static_cast<uint32_t>(m_Outline.size() / 2); }
  uint16_t GetBottomMargin() const { return m_BottomMargin; }
  // Regenerations the last mask needed (test aid).
  uint32_t GetRegenerationCount() const { return m_Regenerations; }

  // The painting stages, each one slice of work.
  void FillTexture();
  void ShadeSideEdges();
  void DrawTopEdges();
  void BuildBridge();
  void PlaceObject();
  void PlaceForts();
  // The bridge the last bridge stage found, in mask coordinates (y upward): its left end and
  // length in columns and the outline row it hangs from; left -1 when none was found.
  struct BridgeSpan {
    int32_t left = -1;
    int32_t length = 0;
    int32_t row = 0;
  };
  const BridgeSpan& GetBridge() const { return m_Bridge; }
  // Test aid: the recorded outline points (x, y pairs in mask coordinates) the bridge stage
  // searches next.
  void SetOutline(std::vector<int32_t> points) { m_Outline = std::move(points); }
  // Test aids: the image sets the stages draw from (as loaded), the fort names taken from the
  // teams, the index of the next object image and the attempts the last object took.
  ImageSet& EditBaseSet() { return m_Base; }
  ImageSet& EditObjectSet() { return m_Objects; }
  ImageSet& EditFortSet(bool fortB) { return fortB ? m_FortB : m_FortA; }
  const XString& GetFortName(bool fortB) const { return fortB ? m_FortBName : m_FortAName; }
  uint32_t GetNextObject() const { return m_NextObject; }
  uint32_t GetLastObjectAttempts() const { return m_LastObjectAttempts; }
  // A random column and row on a top surface; false when none was found within kSurfaceDraws.
  bool FindSurfacePoint(int32_t& x, int32_t& row);

  uint32_t GetState() const { return m_State; }
  uint32_t GetProgress() const { return m_Progress; }
  int32_t GetPauseCount() const { return m_PauseCount; }
  void RaisePauseCount() { ++m_PauseCount; }
  void LowerPauseCount() {
    if (m_PauseCount > 0) --m_PauseCount;
  }
  uint32_t GetOptionFlags() const { return m_Flags; }
  void SetOptionFlags(uint32_t flags) { m_Flags = flags; }
  uint32_t GetMaskType() const { return m_MaskType; }
  uint32_t GetMaskVariant() const { return m_MaskVariant; }
  // Test aids: every draw answers 1; the variant drawn is replaced by this one (-1: none).
  void SetFixedRandom(bool on) { m_FixedRandom = on; }
  void SetForcedVariant(int32_t variant) { m_ForcedVariant = variant; }

  // The working mask's byte at (x, y) with y counted upward from the bottom row; 0 outside.
  uint8_t GetWorkingMask(int32_t x, int32_t y) const;
  // The primary generation mask (the shapes draw into it).
  uint8_t GetPrimaryMask(int32_t x, int32_t y) const;
  void SetPrimaryMask(int32_t x, int32_t y, uint8_t value);
  uint32_t GetMaskWidth() const { return m_MaskWidth; }
  uint32_t GetMaskHeight() const { return m_MaskHeight; }

  // The resolution accessors: the high-definition or standard value of each size constant.
  static uint32_t GetMaskWidthForResolution();
  static uint32_t GetMaskHeightForResolution();
  static uint32_t GetBridgeGap();
  static uint32_t GetStandardStep();
  static uint32_t GetBridgeMargin();
  static uint32_t GetBridgeRows();

 private:
  // A byte mask of width x height split into 64 bands. The bands lie one after another in one
  // block, so that byte i of band b is byte b x band size + i of the mask, read without a
  // division.
  class BandedMask {
   public:
    void Allocate(uint32_t width, uint32_t height);
    void Free();
    bool IsAllocated() const { return !m_Bands.empty(); }
    void Fill(uint8_t value);
    void Invert();                          // 255 becomes 0 and 0 becomes 255
    uint8_t Get(uint32_t index) const { return m_Data[index]; }
    // The bytes in index order (Size() of them at least). A write through Data() is followed
    // by a Touch of the bytes written.
    uint8_t* Data() { return m_Data.get(); }
    const uint8_t* Data() const { return m_Data.get(); }
    void Set(uint32_t index, uint8_t value) {
      m_Data[index] = value;
      Touch(index, size_t{index} + 1);
    }
    // The bytes [from, to) may have been written: the block, once kept, has only the stretch
    // from the first such byte to the last cleared for its next mask.
    void Touch(size_t from, size_t to) {
      m_DirtyFrom = std::min(m_DirtyFrom, from);
      m_DirtyTo = std::max(m_DirtyTo, to);
    }
    uint32_t Size() const { return m_BandSize * kMaskBands; }

   private:
    struct Release {
      void operator()(uint8_t* p) const { std::free(p); }
    };
    using Block = std::unique_ptr<uint8_t[], Release>;
    // A block freed is kept for the next mask of its size (the generation's three masks are
    // made again for every land), so that a new land's masks are cleared bytes the process
    // holds already, not fresh pages the system must fault in and hand back one by one.
    struct KeptBlock {
      Block data;
      size_t bytes = 0;
      size_t dirtyFrom = 0, dirtyTo = 0;  // the stretch that may hold non-zero bytes
    };
    static constexpr size_t kKeptBlocks = 3;
    static inline std::vector<KeptBlock> s_Kept;
    Block m_Data;
    size_t m_Bytes = 0;
    size_t m_DirtyFrom = SIZE_MAX, m_DirtyTo = 0;  // none written
    std::vector<uint8_t*> m_Bands;
    uint32_t m_BandSize = 1;
  };

  // One polygon of the catalogue drawn into its mask.
  void DrawPolygon(const int16_t* vertices, uint32_t count, uint32_t polygon, int32_t ampX, int32_t ampY,
                   bool record);
  void JitterPoints(const int16_t* vertices, uint32_t count, int32_t ampX, int32_t ampY);
  void BuildControlPoints();
  bool Untangle();
  void Nudge(uint32_t point, float step, float x0, float y0, bool& exhausted);
  void Rasterise(BandedMask& mask, bool record);
  void FillPolygon(BandedMask& mask);
  static void SetLevelBorderHook(bool show);
  void EnterState(uint32_t state);
  // The first step of a new mask: the images released and the mask begun (BeginMask).
  void BuildMaskStep();
  void CopyMaskRows();
  void LoadObjectImages();
  // The teams of a network fort game, sorted and set against each other (stored back).
  void CollectNetworkTeams(std::vector<ZelPtr<TeamData>>& teams);
  void FindBridge();
  void DrawBridge(const ImageSetImage& girder);
  void FinishDecoration();
  void FindTops();
  // The tops of one row of the generated mask (above: the row over it, or air), in FindTops'
  // order, and their grouping once every row is in.
  void FindTopsInRow(uint32_t row, const uint8_t* mask, const uint8_t* above);
  void GroupTops();
  // The texture fill reads each row of the generated mask while it is at hand for the later
  // stages: its tops and the columns where land starts or ends along it.
  void NoteMaskRow(uint32_t row, const uint8_t* mask);
  // The rows noted so far are no longer the mask's (a new mask, or one changed).
  void ForgetMaskRows() { m_NotedRows = 0; }
  bool AllMaskRowsNoted() const { return m_NotedRows == m_FillHeight && m_NotedWidth == m_FillWidth; }
  bool MaskAtRow(int32_t x, int32_t row) const;  // the painting stages' mask, rows from the top
  // The generated mask's row of the painting stages (rows from the top) as MaskAtRow reads it,
  // one byte a column of the fill, non-zero for land; null when the stages read the land's
  // own mask, which their painting changes as they go, so that it is read a pixel at a time.
  const uint8_t* GeneratedMaskRow(int32_t row) const;
  // The working mask's bytes in row order (the primary mask's, or a copy's), null when none.
  const uint8_t* WorkingBytes() const;

  static inline RandomLandscape* s_Instance = nullptr;

  uint32_t m_State = kIdle;
  uint32_t m_Progress = 0;
  int32_t m_PauseCount = 0;
  XRandom m_Random{0};
  bool m_FixedRandom = false;
  int32_t m_ForcedVariant = -1;
  uint32_t m_MaskWidth = 0, m_MaskHeight = 0;
  uint32_t m_FillWidth = 0, m_FillHeight = 0;
  BandedMask m_Working, m_Primary, m_Secondary;
  // The painting stages read the primary mask as their working mask (of the same size).
  bool m_WorkingIsPrimary = false;
  std::vector<int32_t> m_Outline;  // x, y pairs of the recorded outline
  uint16_t m_BottomMargin = 0;
  BridgeSpan m_Bridge;
  uint32_t m_MaskType = 0, m_MaskVariant = 0;
  // The mask being drawn in steps: its outline variant, the next polygon, whether the outline
  // is recorded, and whether the steps have begun.
  const OutlineVariant* m_MaskOutline = nullptr;
  uint32_t m_MaskPolygon = 0;
  bool m_MaskRecord = false;
  bool m_MaskBegun = false;
  // Rows the mask's copy owes for the updates its heavy steps stood for.
  uint32_t m_MaskRowCredit = 0;
  // Mask workspace: points and Bezier control points (x, y pairs), the nudge direction, the
  // last rasterised pixel.
  std::vector<float> m_Points, m_Control;
  // The bytes a polygon drawn into the secondary mask rasterised, made land in the primary
  // mask once the polygon is filled.
  std::vector<uint32_t> m_Rasterised;
  // Rasterising workspace: the curve parameters stepped over, and a curve's pixels at them
  // (all the columns, then all the rows).
  std::vector<float> m_CurveSteps;
  std::vector<int32_t> m_CurvePixels;
  // Painting workspace, kept from tick to tick: the land colours of the texels a row takes
  // (the texture fill), and a row of air above the top row (the top edges).
  std::vector<uint32_t> m_Texels;
  std::vector<uint8_t> m_AirRow;
  // The top edges' workspace: a column of the land under the strip, and which of its pixels
  // the strip paints.
  std::vector<uint32_t> m_Column;
  std::vector<uint8_t> m_Painted;
  // The blend weights of each of the strip's pixels it paints (the blend's parts that do not
  // depend on the land's pixel), and the strip's alphas they were worked out from.
  std::vector<std::array<float, 8>> m_StripWeights;
  const uint8_t* m_StripWeightsOf = nullptr;
  // The tops of the generated mask's land (a land byte under air, or in the top row), found
  // on the top edges' first tick: grouped by the tick whose columns hold them (group g from
  // m_TopStart[g] to m_TopStart[g + 1]), each group row by row and across each row.
  struct Top {
    uint32_t column;
    int32_t row;
  };
  std::vector<Top> m_Tops;
  std::vector<uint32_t> m_TopStart;
  // The rows of the generated mask the texture fill noted (from the top, of m_NotedWidth
  // columns), and along each the columns where land starts or ends, in order (row r's from
  // m_ChangeStart[r] to m_ChangeStart[r + 1]).
  uint32_t m_NotedRows = 0, m_NotedWidth = 0;
  std::vector<uint32_t> m_Changes, m_ChangeStart;
  // The land bits of the row being noted and of the one above it, 32 columns a word.
  std::vector<uint32_t> m_RowBits, m_AboveBits;
  uint32_t m_NudgeState = 2;
  int32_t m_LastPixel[2] = {-1, -1};
  uint32_t m_Regenerations = 0;
  uint8_t m_VariantCounts[7] = {};
  ImageSet m_Base, m_Objects, m_FortA, m_FortB;
  std::string m_ThemeFolder;
  XString m_ThemeName;
  XString m_FortAName, m_FortBName;
  uint32_t m_FirstAlliedGroup = 0;
  uint8_t m_Shadow[4] = {};
  uint32_t m_Flags = 0;
  uint32_t m_ImageLoad = kImagesIdle;
  uint32_t m_NextObject = 0;
  uint32_t m_LastObjectAttempts = 0;
  ZelPtr<LandRefData> m_Ref;
  BaseLandscape* m_Land = nullptr;
};
