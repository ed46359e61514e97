// The game's glyph rasteriser behind the engine's font interface. Every text the engine draws is
// laid out from one shared glyph page of 16 × 16 cells; the font manager fills it on demand with
// characters of the platform font "DidizBunchVunks01", each with a dark outline and a vertical
// gradient fill, measures each glyph's ink and kerning profile, and keeps the character map from
// 16-bit codes to cells. Codes of the private-use range can be given images (bitmap resources)
// instead, to put icons into texts. The cell size follows the display size; a resize across a
// size tier draws every held glyph again. The "Font Page" option shows the page as an overlay.
//
// One instance (GetInstance). The launch binds it to the engine's XFontManager with
// BindFontManager; from then on the engine reaches it through that interface. It is called from
// the logic thread and the main thread, always under the view's logic lock and the GL context
// lock, and takes no lock of its own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Xrm/XFontManager.h"

class GlyphRasteriser;
class XImage;
class XMultiTexFont;
class XMultiTexFontPage;

// An image glyph: the bitmap resource's name and where the image lies in its cell, offsets and
// scales in fractions of the cell.
struct CustomGlyphImage {
  std::string name;
  float xOffset = 0.0f, yOffset = 0.0f;
  float xScale = 1.0f, yScale = 1.0f;
  bool operator==(const CustomGlyphImage&) const = default;
};

// One cell of the page and the glyph it holds.
struct GlyphRecord {
  std::unique_ptr<CustomGlyphImage> image;  // the record's own copy; none for a font glyph
  float u = 0.0f, v = 0.0f;                 // the cell's texture origin, page units
  float width = 0.0f, height = 0.0f;        // the glyph's advance and height, page units
  uint32_t age = 1;                         // logic updates since the glyph was last drawn
  uint16_t character = 0;                   // 0: empty
  uint16_t cell = 0, page = 0;
  uint8_t leftProfile[2] = {0, 0};
  uint8_t rightProfile[2] = {0, 0};
  bool pinned = false;
};

class FontManager : public XFontManagerImp {
 public:
  // The platform font's name, which the runtime tree's alias file maps to an installed font.
  static constexpr const char* kFontName = "DidizBunchVunks01";
  static constexpr uint32_t kTierCount = 5;
  static constexpr uint32_t kCellsPerRow = 16;
  static constexpr uint32_t kCellsPerPage = 256;
  static constexpr uint32_t kMapEntries = 65536;
  static constexpr uint8_t kKernDepth = 2;
  static constexpr uint8_t kKernBands = 8;

  // The one instance, made on first use.
  static FontManager* GetInstance();
  ~FontManager() override;
  FontManager(const FontManager&) = delete;
  FontManager& operator=(const FontManager&) = delete;

  // The engine's font interface.
  void Initialise(XMultiTexFont* font) override;
  void Cleanup() override;
  void AddText(const uint16_t* codes) override;
  void AddChar(uint16_t code, XMultiTexFontPage* target) override;
  void MarkCharsUsed(const uint16_t* glyphs, uint32_t count) override;
  void EnsureChar(uint16_t code) override;
  void AgeChars() override;
  const uint16_t* GetCharacterMap() override;
  void DrawDebug() override;
  uint8_t GetKernColumnCount() override { return kKernDepth; }
  float GetKerningStep() override { return m_KerningStep; }
  uint8_t GetKernColumnCountAlt() override { return kKernDepth; }
  uint8_t GetKernBandCount() override { return kKernBands; }
  uint16_t ResetPages() override { return 1; }

  // Places the code (nothing before Initialise); an image is taken only for U+E000-U+F8FF and
  // kept in the registry, so that the glyph comes back with it whenever it is placed again. An
  // image for a code already on the page draws it there again; the same image again does
  // nothing. Codes outside the range are placed as characters.
  void AddCustomGlyph(uint16_t code, const CustomGlyphImage* image);
  // Keeps a record from replacement until UnpinAll.
  void PinGlyph(uint32_t index);
  void UnpinAll();
  // After a content resize: across a tier every held glyph is drawn again at the new cell size.
  void Rebuild();
  // The "Font Page" option.
  void TogglePagePreview();
  bool IsPagePreviewShown() const { return m_PreviewShown; }

  // Null for an index not below the record count.
  const GlyphRecord* GetGlyph(uint32_t index) const;
  // The record the map names for the code (null before Initialise).
  const GlyphRecord* GetGlyphForCharacter(uint16_t code) const;
  void SetTier(uint32_t tier);
  // The tier rule; stores the size as the display size read.
  uint32_t SelectTier(float width, float height);

  // The tier rule alone: the largest tier whose cell fits at least 10 times into the larger
  // side (a width of 0 counts as 480).
  static uint32_t TierFor(float width, float height);
  static uint16_t TierCellSize(uint32_t tier);
  static uint16_t TierPageSize(uint32_t tier);

  bool IsInitialised() const { return m_Initialised; }
  uint32_t GetTier() const { return m_Tier; }
  uint16_t GetCellSize() const { return m_CellSize; }
  uint16_t GetPageSize() const { return m_PageWidth; }
  uint16_t GetGlyphCount() const { return static_cast<uint16_t>(m_Records.size()); }
  int16_t GetLeftPad() const { return m_LeftPad; }
  int16_t GetTopPad() const { return m_TopPad; }
  uint8_t GetKerningSlabWidth() const { return m_SlabWidth; }
  uint16_t GetFontSize() const { return m_FontSize; }
  // The gradient entry of a cell row as displayed (0 the top): r, g, b, a.
  const uint8_t* GetGradient(uint32_t row) const;
  // The page image (null before Initialise) and the platform font in use (null when none).
  XImage* GetPageImage() const { return m_Image; }
  XMultiTexFontPage* GetPage() const { return m_Page; }
  const GlyphRasteriser* GetRasteriser() const;
  // Glyphs drawn (font and image glyphs) and preview uploads since the instance was made.
  uint64_t GetGlyphsDrawn() const { return m_GlyphsDrawn; }
  uint64_t GetPreviewUploads() const { return m_PreviewUploads; }

 private:
  // The pending logic updates added to every record's age. Const: the ages then read are
  // those the records had all along.
  void CatchUpAges() const;
  FontManager();

  void ComputeGeometry();
  void CreatePage();
  void SizeFont();
  // The record index placed or found, or -1 when the code gets no glyph.
  int32_t PlaceGlyph(uint16_t code, const CustomGlyphImage* image, bool pin);
  // The record that holds the code, or -1.
  int32_t HeldBy(uint16_t code) const;
  // The record a new glyph takes: the first unpinned record of the highest age above 0, or the
  // last record when there is none.
  int32_t OldestRecord();
  void RenderCharacter(GlyphRecord& record);
  // The drawn-glyph store: a font glyph's cell pixels and measures, as drawn at a geometry and
  // font (the key), copied into a cell in place of drawing the glyph again (a page filled anew
  // after a cleanup or a rebuild draws the same glyphs). CopyDrawnGlyph is false when the store
  // does not hold the code at today's key.
  std::string DrawnKey() const;
  std::string m_DrawnKey;  // DrawnKey() of the page in use, made by Initialise
  bool CopyDrawnGlyph(const std::string& key, GlyphRecord& record);
  void KeepDrawnGlyph(const std::string& key, const GlyphRecord& record, int32_t leftInk);
  bool RenderCustomGlyph(GlyphRecord& record);
  void MeasureGlyph(GlyphRecord& record, float clampedWidth, int32_t* leftInk);
  void ApplyGradient(const GlyphRecord& record);
  void ClearCell(const GlyphRecord& record);
  void WritePageArrays(const GlyphRecord& record, float uOffset);
  void ReleasePages(bool full);
  // The registered image of a code, or null.
  const CustomGlyphImage* RegisteredImage(uint16_t code) const;
  // The first buffer row (bottom as displayed) and column of a record's cell.
  uint32_t CellRow(const GlyphRecord& record) const;
  uint32_t CellColumn(const GlyphRecord& record) const;

  bool m_Initialised = false;
  bool m_PreloadLatin1 = true;
  bool m_Preloaded = false;
  int16_t m_DisplayWidth = 0, m_DisplayHeight = 0;
  uint16_t m_PageWidth = 0, m_PageHeight = 0;
  uint16_t m_CellSize = 0;
  float m_MaxGlyphHeight = 0.0f;
  // Code -> record, kMapEntries of them while initialised (zeroed at once when made, where a
  // vector would fill them one by one in an unoptimised build).
  std::unique_ptr<uint16_t[]> m_CharacterMap;
  std::vector<GlyphRecord> m_Records;
  // Logic updates not yet added to the records' ages: every update ages every record, so the
  // ages are brought up to date only when something reads or sets one (CatchUpAges).
  mutable uint32_t m_PendingAge = 0;
  // The age and record of the last oldest-record choice (age 0: not known), so that glyphs placed
  // one after another (a fresh page's preload, a rebuild) each look on from the last choice
  // instead of through every record. Only ageing all records, or lowering an age or pinning one,
  // keeps it; whatever else raises an age or lets a record go forgets it.
  mutable uint32_t m_OldestAge = 0;
  size_t m_OldestFrom = 0;
  uint16_t m_FontSize = 20;
  uint16_t m_CellsPerPage = 0, m_CellsPerRow = 0;
  uint32_t m_Tier = 1;
  float m_FitMargin = 0.17f;
  int16_t m_LeftPad = 0, m_TopPad = 0;
  float m_InversePageHeight = 0.0f;
  uint8_t m_SlabWidth = 0, m_BandHeight = 0;
  float m_KerningFactor = 0.04f;
  float m_KerningStep = 0.0f;

  XMultiTexFont* m_Font = nullptr;  // the font of the first Initialise (held by its descriptor)
  XMultiTexFontPage* m_Page = nullptr;
  XImage* m_Image = nullptr;
  uint8_t* m_Pixels = nullptr;
  std::vector<uint8_t> m_Gradient;
  // The platform font, kept open across cleanups, the alias file it was opened with, and the
  // pixel size found for each cell size (with the width limit it was found for).
  std::unique_ptr<GlyphRasteriser> m_Rasteriser;
  std::string m_RasteriserAlias;
  std::unordered_map<uint16_t, std::pair<float, uint16_t>> m_FontSizes;
  std::unordered_map<uint16_t, CustomGlyphImage> m_Images;

  // A font glyph as drawn in its cell: the cell's rows bottom first, and its measures.
  struct DrawnGlyph {
    std::vector<uint8_t> pixels;
    float width = 0.0f, height = 0.0f;
    int32_t leftInk = 0;
    uint8_t leftProfile[2] = {0, 0};
    uint8_t rightProfile[2] = {0, 0};
  };
  // The store holds glyphs of cells up to this size, this many at most for each key (the cell
  // and page sizes, pads, kerning slabs, gradient, font file and pixel size they were drawn at;
  // 4 MiB at 64-pixel cells), kept across cleanups; it is emptied when a key more than this many
  // would come in.
  static constexpr uint16_t kMostDrawnCell = 64;
  static constexpr size_t kMostDrawnGlyphs = 256;
  static constexpr size_t kMostDrawnKeys = 4;
  std::unordered_map<std::string, std::unordered_map<uint16_t, DrawnGlyph>> m_Drawn;

  bool m_PreviewShown = false, m_PreviewOutOfDate = false;
  uint32_t m_PreviewTexture = 0;
  uint64_t m_GlyphsDrawn = 0, m_PreviewUploads = 0;
};

// Makes the instance and binds it to the engine's font interface: the launch's font binding,
// which the harnesses that start the game without the shell call too.
void BindFontManager();
