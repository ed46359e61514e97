/*
 * Draws glyphs on demand into the fixed cells of one texture page and tells the engine's font page
 * where each one lies. Initialise chooses the cell size from the display, lays out the page and
 * sizes the platform font; until it succeeds, requests for text do nothing. New codes go through
 * PlaceGlyph, which takes over an old cell and renders a character or a copied picture there. Both
 * renderers finish in WritePageArrays, which updates the page arrays and the code-to-cell map.
 * Rebuild repeats the layout when the display calls for another tier.
 */
#include "VunksVUD/Ui/FontManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/GlyphRasteriser.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XImage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XTextureMap.h"
#include "XSOGL/Xgl.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {

// Cell edge in pixels for each tier. TierFor searches from the large end, so the sizes must stay
// in ascending order.
constexpr uint16_t kTierCells[FontManager::kTierCount] = {16, 32, 64, 128, 256};
// The scene bin of the bitmap instances an image glyph is copied from.
constexpr uint8_t kImageSceneBin = 255;
// The code the font is sized by when the font has it: a full-width ideograph.
constexpr uint16_t kSizeReference = 0xF914;
constexpr uint16_t kNoGlyphCode = 0xFFFF;

bool IsPrivateUse(uint16_t code) { return code >= 0xE000 && code <= 0xF8FF; }

// The preload: the printable ASCII and Latin-1 codes.
template <typename Visit>
void ForEachPreloadCode(Visit visit) {
  // 93 codes here and 94 in the next loop, 187 in all; 32, 126, 160 and 255 are left out.
  for (uint16_t code = 33; code <= 125; ++code) visit(code);
  for (uint16_t code = 161; code <= 254; ++code) visit(code);
}

std::unique_ptr<FontManager>& Instance() {
  // A function-local static is built at the first call and destroyed in reverse order of
  // construction, which the order of calls in GetInstance depends on.
  static std::unique_ptr<FontManager> instance;
  return instance;
}

// The gradient's stops: position as a fraction of the cell, colour components 0..1.
struct Stop {
  float at, r, g, b, a;
};
// Positions must ascend, since ComputeGeometry walks them to find the stop below a row.
constexpr Stop kStops[] = {{0.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                           {0.5f, 0.92f, 0.92f, 0.96f, 1.0f},
                           {0.94f, 0.5f, 0.5f, 0.62f, 1.0f},
                           {1.0f, 0.5f, 0.5f, 0.62f, 1.0f}};

}  // namespace

// ---- Instance -----------------------------------------------------------------------------------

FontManager* FontManager::GetInstance() {
  // The engine's interface object first, so that it outlives this one at the end of the process.
  XFontManager::GetInstance();
  std::unique_ptr<FontManager>& instance = Instance();
  if (!instance) instance.reset(new FontManager());
  return instance.get();
}

FontManager::FontManager() = default;

FontManager::~FontManager() {
  XFontManager* fonts = XFontManager::GetInstance();
  // Clears the engine's pointer only while it still names this object, so an implementation bound
  // later stays in place.
  if (fonts->GetImplementation() == this) fonts->SetImplementation(nullptr);
  ZelLogText(kZelLogUnit, kZelLogInfo, "FontManager cleanup\n");
  ReleasePages(true);
}

void BindFontManager() { XFontManager::GetInstance()->SetImplementation(FontManager::GetInstance()); }

// ---- Tiers and geometry -------------------------------------------------------------------------

uint16_t FontManager::TierCellSize(uint32_t tier) { return kTierCells[std::min(tier, kTierCount - 1)]; }
uint16_t FontManager::TierPageSize(uint32_t tier) {
  return static_cast<uint16_t>(TierCellSize(tier) * kCellsPerRow);
}

// Picks the largest cell that goes at least ten times into the longer side, by integer division.
// For 1024 x 768, 1024 / 256 = 4 and 1024 / 128 = 8 are too few, and 1024 / 64 = 16 passes, giving
// tier 2. A side below 160 passes no test and ends at tier 0. A width of 0 counts as 480.
uint32_t FontManager::TierFor(float width, float height) {
  const int32_t w = static_cast<int32_t>(width == 0.0f ? 480.0f : width);
  const int32_t larger = std::max(w, static_cast<int32_t>(height));
  for (uint32_t tier = kTierCount; tier-- > 0;)
    if (larger / kTierCells[tier] >= 10) return tier;
  return 0;
}

void FontManager::SetTier(uint32_t tier) { m_Tier = std::min(tier, kTierCount - 1); }

uint32_t FontManager::SelectTier(float width, float height) {
  m_DisplayWidth = static_cast<int16_t>(width);
  m_DisplayHeight = static_cast<int16_t>(height);
  SetTier(TierFor(width, height));
  return m_Tier;
}

// Derives the page measures from m_Tier, so the tier has to be set first. With 64-pixel cells the
// left pad is int(3.2) = 3 and the top pad -3; with 16-pixel cells 0.8 truncates to 0, so the left
// pad is raised to 1 and the top pad stays 0.
void FontManager::ComputeGeometry() {
  m_CellSize = TierCellSize(m_Tier);
  m_PageWidth = m_PageHeight = TierPageSize(m_Tier);
  m_CellsPerRow = static_cast<uint16_t>(m_PageWidth / m_CellSize);
  m_CellsPerPage = static_cast<uint16_t>(m_CellsPerRow * m_CellsPerRow);
  const float cell = static_cast<float>(m_CellSize);
  m_LeftPad = static_cast<int16_t>(std::max(1, static_cast<int32_t>(0.05f * cell)));
  m_TopPad = static_cast<int16_t>(-0.05f * cell);
  m_MaxGlyphHeight = (cell - 1.0f) / static_cast<float>(m_PageHeight);
  // The slab width and band height are stored in 8 bits, so neither may reach 256, even at the
  // 256-pixel cell.
  m_SlabWidth = static_cast<uint8_t>(cell * m_KerningFactor);
  m_BandHeight = static_cast<uint8_t>(m_CellSize / kKernBands);
  m_KerningStep = (static_cast<float>(m_SlabWidth) + 0.5f) / static_cast<float>(m_PageWidth);
  m_InversePageHeight = 1.0f / static_cast<float>(m_PageHeight);
  // The table has one entry per cell row and is built only when empty. ReleasePages clears it;
  // otherwise a new cell size would keep a table of the old length.
  if (!m_Gradient.empty()) return;
  // Each channel runs from the stop at or below the row to the next one; the sum is computed in
  // floating point and then truncated.
  m_Gradient.assign(size_t{m_CellSize} * 4, 0);
  int32_t at[4];
  uint8_t colour[4][4];
  for (int s = 0; s < 4; ++s) {
    at[s] = static_cast<int32_t>(kStops[s].at * cell);
    const float c[4] = {kStops[s].r, kStops[s].g, kStops[s].b, kStops[s].a};
    for (int k = 0; k < 4; ++k) colour[s][k] = static_cast<uint8_t>(c[k] * 255.0f);
  }
  // For 64-pixel cells the stops fall on rows 0, 32, 60 and 64. Row 16 lies between the first two:
  // red is 255 + (234 - 255) x 16 / 32 = 244.5, stored as 244. s ends at 2 at most, so s + 1 stays
  // within the four stops.
  for (int32_t k = 0; k < m_CellSize; ++k) {
    int s = 0;
    while (s < 2 && at[s + 1] <= k) ++s;
    const float length = static_cast<float>(at[s + 1] - at[s]);
    for (int c = 0; c < 4; ++c) {
      const float difference = static_cast<float>(colour[s + 1][c]) - static_cast<float>(colour[s][c]);
      const float value =
          static_cast<float>(colour[s][c]) + (length > 0.0f ? difference * static_cast<float>(k - at[s]) / length : 0.0f);
      m_Gradient[size_t(k) * 4 + size_t(c)] = static_cast<uint8_t>(value);
    }
  }
}

const uint8_t* FontManager::GetGradient(uint32_t row) const {
  return row < m_Gradient.size() / 4 ? m_Gradient.data() + size_t{row} * 4 : nullptr;
}

const GlyphRasteriser* FontManager::GetRasteriser() const {
  return m_Rasteriser && m_Rasteriser->IsOpen() ? m_Rasteriser.get() : nullptr;
}

// ---- Initialise, the page and the font ----------------------------------------------------------

void FontManager::Initialise(XMultiTexFont* font) {
  // A second call does nothing until the pages are released. A font without a usable first page
  // leaves the manager uninitialised, so a later call can try again.
  if (m_Initialised || !font || font->m_FontPages.GetCount() == 0) return;
  auto* page = XSCast<XMultiTexFontPage>(font->m_FontPages[0]);
  auto* stage = page ? XSCast<XTextureMap>(page->GetTexture()) : nullptr;
  XImage* image = stage ? stage->GetTexture() : nullptr;
  if (!image) {
    ZelLogText(kZelLogUnit, kZelLogError, "FontManager: the font's first page has no texture image\n");
    return;
  }
  // The tier fixes the geometry, the geometry fixes the image size, and the cells and the font
  // size follow from these, so the order of the steps below must hold.
  SelectTier(GetDisplayWidth(), GetDisplayHeight());
  ComputeGeometry();
  m_Font = font;
  m_Page = page;
  m_Image = image;
  // The page image: one level of four bytes a pixel at the page size. The page is cleared
  // next, so the old pixels are never scaled to the new size: the image is only laid out anew
  // when its format or size differs.
  if (image->GetFormat() != kImageFormat_A8R8G8B8 || image->GetMipLevels() != 1 ||
      image->GetWidth() != m_PageWidth || image->GetHeight() != m_PageHeight) {
    image->SetFormat(kImageFormat_A8R8G8B8);
    image->SetWidth(m_PageWidth);
    image->SetHeight(m_PageHeight);
    image->SetMipLevels(1);
    (void)image->AllocateMipLevels();
  }
  m_CharacterMap = std::make_unique<uint16_t[]>(kMapEntries);  // all 0
  CreatePage();
  SizeFont();
  // The geometry and the font are now fixed until the next release: so is their key.
  m_DrawnKey = DrawnKey();
  // Set last: the calls that test this flag go on to use the map, the records and the page.
  m_Initialised = true;
}

void FontManager::CreatePage() {
  const size_t bytes = size_t{m_PageWidth} * m_PageHeight * 4;
  // m_Pixels points into the image's own bytes. It is null when the image holds fewer bytes than
  // the page needs; the drawing steps test for that and skip the pixels, while sizes and the map
  // are still kept up.
  m_Pixels = m_Image->m_Data.GetCount() >= bytes ? m_Image->m_Data.Edit(m_Image->m_Data.GetCount()) : nullptr;
  if (m_Pixels) std::memset(m_Pixels, 0, bytes);
  // Clearing first gives every record its default values; a resize alone would keep the glyphs of
  // an earlier page.
  m_Records.clear();
  m_Records.resize(m_CellsPerPage);
  m_PendingAge = 0;
  m_OldestAge = 0;
  XCoord2f* coords = m_Page->m_CharCoords.Edit(m_CellsPerPage);
  XVector2f* sizes = m_Page->m_CharSizes.Edit(m_CellsPerPage);
  uint8_t* left = m_Page->m_CharKernLeft.Edit(uint32_t{kKernDepth} * m_CellsPerPage);
  uint8_t* right = m_Page->m_CharKernRight.Edit(uint32_t{kKernDepth} * m_CellsPerPage);
  for (uint32_t r = 0; r < m_CellsPerRow; ++r) {
    for (uint32_t c = 0; c < m_CellsPerRow; ++c) {
      const uint32_t cell = r * m_CellsPerRow + c;
      GlyphRecord& record = m_Records[cell];
      record.cell = static_cast<uint16_t>(cell);
      record.page = 0;
      // u and v address the cell's corner as fractions of the page, with cell row 0 at v = 0.
      // CellRow turns the same row into buffer rows counted from the other end.
      record.u = static_cast<float>(c * m_CellSize) / static_cast<float>(m_PageWidth);
      record.v = static_cast<float>(r * m_CellSize) / static_cast<float>(m_PageHeight);
      if (coords) coords[cell] = XCoord2f{record.u, record.v};
      if (sizes) sizes[cell] = XVector2f{0.0f, 0.0f};
      for (uint32_t b = 0; b < kKernDepth; ++b) {
        // All bits set marks every band as inked, the value that a glyph without ink and an image
        // glyph get as well.
        if (left) left[cell * kKernDepth + b] = 0xFF;
        if (right) right[cell * kKernDepth + b] = 0xFF;
      }
    }
  }
  m_Image->MarkChanged();  // the whole page is sent
  if (XTextureStage* stage = m_Page->GetTexture()) stage->SetChanged(true);
}

void FontManager::SizeFont() {
  // The platform font stays open across cleanups: it is opened again only when the alias file's
  // place has changed or it could not be opened before.
  const std::string alias = std::string(AppBundlePath()) + "/Contents/Resources/Fonts/fonts.conf";
  if (!m_Rasteriser || !m_Rasteriser->IsOpen() || alias != m_RasteriserAlias) {
    m_Rasteriser = std::make_unique<GlyphRasteriser>();
    m_Rasteriser->Open(kFontName, alias.c_str());
    m_RasteriserAlias = alias;
    // The font opened now may be a different one, so the sizes remembered for the former one are
    // dropped.
    m_FontSizes.clear();
  }
  // The search starts one pixel below the cell size and only goes down. Without an open font this
  // start value stands and nothing is measured.
  m_FontSize = static_cast<uint16_t>(std::max(1, m_CellSize - 1));
  if (!m_Rasteriser->IsOpen()) return;
  const float limit = static_cast<float>(m_CellSize) * (1.0f - m_FitMargin);
  // The size found before for this cell and margin.
  const auto sized = m_FontSizes.find(m_CellSize);
  // The limit is compared as well as the cell, since another m_FitMargin makes a remembered size
  // invalid. For a 64-pixel cell and a margin of 0.1 the limit is 57.6 pixels.
  if (sized != m_FontSizes.end() && sized->second.first == limit) {
    m_FontSize = sized->second.second;
    m_Rasteriser->SetPixelSize(m_FontSize);
    return;
  }
  // The font is sized by U+F914 when it has one; a font without it is sized by the widest of the
  // preload codes, which keeps every preload glyph within the limit.
  const bool reference = m_Rasteriser->HasCode(kSizeReference);
  uint16_t widestCode = kSizeReference;
  // With the reference code one measurement is enough. Without it the preload's advances are all
  // read, and widestCode is left at the widest one for the inner loop below.
  auto widest = [&]() {
    if (reference) return m_Rasteriser->GetAdvance(kSizeReference);
    int32_t w = 0;
    ForEachPreloadCode([&](uint16_t code) {
      const int32_t a = m_Rasteriser->GetAdvance(code);
      if (a > w) w = a, widestCode = code;
    });
    return w;
  };
  m_Rasteriser->SetPixelSize(m_FontSize);
  // The widest code at the first size leads the way down; at each size it stops at, the whole
  // preload is measured again. The loop stops at size 1.
  while (static_cast<float>(widest()) > limit && m_FontSize > 1) {
    while (m_FontSize > 1 && static_cast<float>(m_Rasteriser->GetAdvance(widestCode)) > limit)
      m_Rasteriser->SetPixelSize(--m_FontSize);
  }
  m_FontSizes[m_CellSize] = {limit, m_FontSize};
}

// ---- Placing ------------------------------------------------------------------------------------

const CustomGlyphImage* FontManager::RegisteredImage(uint16_t code) const {
  auto it = m_Images.find(code);
  return it == m_Images.end() ? nullptr : &it->second;
}

// Returns the index of the record that holds the code, or -1 when nothing was placed. A code
// already on the page returns at once: its age is not reset, and neither the image nor the pin
// argument is applied.
int32_t FontManager::PlaceGlyph(uint16_t code, const CustomGlyphImage* image, bool pin) {
  // Codes below 32 get no glyph, and neither does U+FFFF (the engine reads no glyph for it).
  if (code < 32 || code == kNoGlyphCode || m_Records.empty()) return -1;
  CatchUpAges();
  // A code is held by one record at most, and the character map names it.
  const int32_t held = HeldBy(code);
  if (held >= 0) return held;
  const int32_t chosen = OldestRecord();
  if (!image && !GetRasteriser()) return -1;  // no font: no character glyph is made
  GlyphRecord& record = m_Records[static_cast<size_t>(chosen)];
  // Keeps the fields changed below, so that a failed image can be undone. The former image is
  // moved out, not copied.
  GlyphRecord before;
  before.character = record.character;
  before.age = record.age;
  before.pinned = record.pinned;
  before.image = std::move(record.image);
  // The renderers read the code from the record and enter it in the character map, so it is set
  // before they run.
  record.character = code;
  record.age = 0;
  record.pinned = pin;
  if (image) {
    record.image = std::make_unique<CustomGlyphImage>(*image);
    if (!RenderCustomGlyph(record)) {
      // Nothing drawn: the record is as it was, as are its cell, its page arrays and the map.
      record.character = before.character;
      record.age = before.age;
      record.pinned = before.pinned;
      record.image = std::move(before.image);
      m_OldestAge = 0;
      return -1;
    }
  } else {
    RenderCharacter(record);
  }
  return chosen;
}

// The map alone is no proof. It starts as all zeros, and the entry of an overwritten glyph is not
// erased: when cell 5 passes from code 65 to code 66, entry 65 still says 5, but record 5 now
// holds 66, so 65 counts as absent.
int32_t FontManager::HeldBy(uint16_t code) const {
  const uint16_t at = m_CharacterMap ? m_CharacterMap[code] : 0;
  return at < m_Records.size() && m_Records[at].character == code ? static_cast<int32_t>(at) : -1;
}

// Ages 5, 3, 5, 5 show the two paths. The full scan takes record 0 and remembers age 5; once
// PlaceGlyph has set that record to 0, the next calls find records 2 and 3 from the remembered
// place without a full scan. Then no 5 is left, and a new scan takes record 1 with age 3.
int32_t FontManager::OldestRecord() {
  const size_t count = m_Records.size();
  // The last choice's age still leads: the first unpinned record of that age from the last
  // choice on is the oldest (none before it has that age, none anywhere is older).
  if (m_OldestAge > 0) {
    for (size_t i = m_OldestFrom; i < count; ++i) {
      const GlyphRecord& r = m_Records[i];
      if (!r.pinned && r.age == m_OldestAge) {
        m_OldestFrom = i;
        return static_cast<int32_t>(i);
      }
    }
  }
  int32_t chosen = -1;
  uint32_t oldest = 0;
  for (size_t i = 0; i < count; ++i) {
    const GlyphRecord& r = m_Records[i];
    // The strict comparison picks the lowest index among equal ages, which the shortcut above
    // needs, and passes over records of age 0.
    if (!r.pinned && r.age > oldest) {
      oldest = r.age;
      chosen = static_cast<int32_t>(i);
    }
  }
  m_OldestAge = oldest;
  m_OldestFrom = chosen < 0 ? 0 : static_cast<size_t>(chosen);
  // When no unpinned record has an age above 0, the last record is the choice.
  return chosen < 0 ? static_cast<int32_t>(count - 1) : chosen;
}

void FontManager::AddText(const uint16_t* codes) {
  if (!m_Initialised || !codes) return;
  for (const uint16_t* c = codes; *c; ++c) PlaceGlyph(*c, RegisteredImage(*c), false);
  // The preload follows the first text after a set-up, so the codes of that text take their cells
  // first. ReleasePages clears the flag, and the next text preloads again.
  if (m_PreloadLatin1 && !m_Preloaded) {
    m_Preloaded = true;
    ForEachPreloadCode([this](uint16_t code) { PlaceGlyph(code, RegisteredImage(code), false); });
  }
}

void FontManager::AddChar(uint16_t code, XMultiTexFontPage* target) {
  // With a target page only private-use codes go on; the target has no other effect.
  if (target && !IsPrivateUse(code)) return;
  AddCustomGlyph(code, nullptr);
}

// Keeps a copy of the image under the code, so that later AddText or EnsureChar calls for that
// code draw it, and draws it at once. Without an image the code is placed with the registered one,
// if there is one.
void FontManager::AddCustomGlyph(uint16_t code, const CustomGlyphImage* image) {
  if (!m_Initialised) return;
  if (image && !IsPrivateUse(code)) image = nullptr;  // images only for the private-use range
  if (!image) {
    PlaceGlyph(code, RegisteredImage(code), false);
    return;
  }
  const CustomGlyphImage* known = RegisteredImage(code);
  // known points into m_Images, so the comparison has to come before the assignment overwrites
  // what it points to.
  const bool same = known && *known == *image;
  m_Images[code] = *image;
  const int32_t held = HeldBy(code);
  if (held >= 0) {
    GlyphRecord& record = m_Records[static_cast<size_t>(held)];
    // The registered image does not show what is in the cell: after a failed redraw m_Images has
    // the new one and the record the former one. Comparing the record's image too makes a repeated
    // call try the drawing again.
    if (same && record.image && *record.image == *image) return;  // already drawn with it
    // The code is on the page: its glyph is drawn again there with the new image.
    auto previous = std::move(record.image);
    record.image = std::make_unique<CustomGlyphImage>(*image);
    // A failed drawing has not touched the cell, so the previous image goes back to match the
    // pixels still there.
    if (!RenderCustomGlyph(record)) record.image = std::move(previous);
    return;
  }
  PlaceGlyph(code, &m_Images[code], false);
}

// The values are record indices, as the character map gives them, not character codes. Pending
// ages are added first: with 3 pending, a glyph set to 0 before the catch-up would later come out
// at 3 and look unused.
void FontManager::MarkCharsUsed(const uint16_t* glyphs, uint32_t count) {
  if (!m_Initialised || !glyphs) return;
  CatchUpAges();
  for (uint32_t i = 0; i < count; ++i)
    if (glyphs[i] < m_Records.size()) m_Records[glyphs[i]].age = 0;
}

void FontManager::EnsureChar(uint16_t code) {
  if (!m_Initialised || code == kNoGlyphCode) return;
  const uint16_t at = m_CharacterMap[code];
  if (at < m_Records.size() && m_Records[at].character == code) return;
  PlaceGlyph(code, RegisteredImage(code), false);
}

void FontManager::AgeChars() {
  if (!m_Initialised) return;
  // Only counted here; CatchUpAges adds the sum to the records once an age is needed, which saves
  // a walk over the page at each call.
  ++m_PendingAge;
}

void FontManager::CatchUpAges() const {
  if (m_PendingAge == 0) return;
  for (GlyphRecord& record : const_cast<std::vector<GlyphRecord>&>(m_Records)) record.age += m_PendingAge;
  // Every record ages alike, so the oldest stays the oldest, unless its age wraps.
  if (m_OldestAge > 0) m_OldestAge = m_OldestAge > UINT32_MAX - m_PendingAge ? 0 : m_OldestAge + m_PendingAge;
  m_PendingAge = 0;
}

const uint16_t* FontManager::GetCharacterMap() { return m_Initialised ? m_CharacterMap.get() : nullptr; }

// The scans in OldestRecord pass over a pinned record until UnpinAll. Rebuild places its glyphs
// unpinned, so pins do not survive a change of tier.
void FontManager::PinGlyph(uint32_t index) {
  if (index < m_Records.size()) m_Records[index].pinned = true;
}

void FontManager::UnpinAll() {
  for (GlyphRecord& record : m_Records) record.pinned = false;
  m_OldestAge = 0;  // a record let go may be older than the last choice
}

const GlyphRecord* FontManager::GetGlyph(uint32_t index) const {
  CatchUpAges();
  return index < m_Records.size() ? &m_Records[index] : nullptr;
}

// A code never placed has map entry 0, and an overwritten one keeps its former cell, so the record
// returned can hold another character; its character field tells.
const GlyphRecord* FontManager::GetGlyphForCharacter(uint16_t code) const {
  return m_Initialised ? GetGlyph(m_CharacterMap[code]) : nullptr;
}

// ---- Rendering ----------------------------------------------------------------------------------

uint32_t FontManager::CellRow(const GlyphRecord& record) const {
  // Buffer rows count from the displayed bottom: with n rows of cells, cell row 0 begins at buffer
  // row (n - 1) x cell size and the last cell row at 0.
  const uint32_t r = record.cell / m_CellsPerRow;
  return m_PageHeight - (r + 1) * m_CellSize;
}

uint32_t FontManager::CellColumn(const GlyphRecord& record) const {
  return static_cast<uint32_t>(record.cell % m_CellsPerRow) * m_CellSize;
}

// Zeroes the alpha bytes too, on which MeasureGlyph relies: leftovers of the former glyph would
// otherwise count as ink of the new one.
void FontManager::ClearCell(const GlyphRecord& record) {
  if (m_PreviewShown) m_PreviewOutOfDate = true;
  if (!m_Pixels) return;
  const uint32_t row = CellRow(record), column = CellColumn(record);
  for (uint32_t y = 0; y < m_CellSize; ++y)
    std::memset(m_Pixels + (size_t{row + y} * m_PageWidth + column) * 4, 0, size_t{m_CellSize} * 4);
}

// Joins the font file, geometry, font size and gradient, on which a character's pixels depend, so
// that a change in one of them leads to another set of stored glyphs. The NUL separates the file
// name from the raw bytes of the numbers.
std::string FontManager::DrawnKey() const {
  const GlyphRasteriser* font = GetRasteriser();
  std::string key = font ? font->GetFile() : std::string();
  const uint32_t values[] = {m_CellSize,
                             m_PageWidth,
                             m_PageHeight,
                             static_cast<uint32_t>(static_cast<uint16_t>(m_LeftPad)),
                             static_cast<uint32_t>(static_cast<uint16_t>(m_TopPad)),
                             m_SlabWidth,
                             m_BandHeight,
                             font ? font->GetPixelSize() : 0u,
                             font ? static_cast<uint32_t>(font->GetLineHeight()) : 0u};
  key.push_back('\0');
  key.append(reinterpret_cast<const char*>(values), sizeof values);
  key.append(m_Gradient.begin(), m_Gradient.end());
  return key;
}

// Copies the stored pixels into whichever cell the record has now. The left ink is therefore
// stored in pixels from the cell's edge and becomes a u offset only here. False means that the
// glyph has to be drawn.
bool FontManager::CopyDrawnGlyph(const std::string& key, GlyphRecord& record) {
  if (m_Drawn.empty() || !m_Pixels || m_CellSize > kMostDrawnCell) return false;
  const auto store = m_Drawn.find(key);
  if (store == m_Drawn.end()) return false;
  const auto it = store->second.find(record.character);
  if (it == store->second.end()) return false;
  const DrawnGlyph& drawn = it->second;
  // The copy writes every byte of the cell, so the cell is not cleared first.
  if (m_PreviewShown) m_PreviewOutOfDate = true;
  const uint32_t row = CellRow(record), column = CellColumn(record);
  const size_t rowBytes = size_t{m_CellSize} * 4;
  for (uint32_t y = 0; y < m_CellSize; ++y)
    std::memcpy(m_Pixels + (size_t{row + y} * m_PageWidth + column) * 4, drawn.pixels.data() + y * rowBytes, rowBytes);
  record.width = drawn.width;
  record.height = drawn.height;
  std::copy(std::begin(drawn.leftProfile), std::end(drawn.leftProfile), record.leftProfile);
  std::copy(std::begin(drawn.rightProfile), std::end(drawn.rightProfile), record.rightProfile);
  WritePageArrays(record, static_cast<float>(drawn.leftInk) / m_PageWidth);
  return true;
}

void FontManager::KeepDrawnGlyph(const std::string& key, const GlyphRecord& record, int32_t leftInk) {
  if (!m_Pixels || m_CellSize > kMostDrawnCell) return;
  auto store = m_Drawn.find(key);
  if (store == m_Drawn.end()) {
    // The store is bounded in two ways. A new key beyond kMostDrawnKeys empties all of it; beyond
    // kMostDrawnGlyphs under one key a new code is simply not kept, while a code already there is
    // written over.
    if (m_Drawn.size() >= kMostDrawnKeys) m_Drawn.clear();
    store = m_Drawn.emplace(key, std::unordered_map<uint16_t, DrawnGlyph>()).first;
  }
  if (store->second.size() >= kMostDrawnGlyphs && !store->second.count(record.character)) return;
  DrawnGlyph& drawn = store->second[record.character];
  const uint32_t row = CellRow(record), column = CellColumn(record);
  const size_t rowBytes = size_t{m_CellSize} * 4;
  drawn.pixels.resize(rowBytes * m_CellSize);
  for (uint32_t y = 0; y < m_CellSize; ++y)
    std::memcpy(drawn.pixels.data() + y * rowBytes, m_Pixels + (size_t{row + y} * m_PageWidth + column) * 4, rowBytes);
  drawn.width = record.width;
  drawn.height = record.height;
  drawn.leftInk = leftInk;
  std::copy(std::begin(record.leftProfile), std::end(record.leftProfile), drawn.leftProfile);
  std::copy(std::begin(record.rightProfile), std::end(record.rightProfile), drawn.rightProfile);
}

// The order matters: the cell is cleared, drawn, tinted, measured, published and only then stored,
// so the stored copy has the gradient and the final measures.
void FontManager::RenderCharacter(GlyphRecord& record) {
  const GlyphRasteriser* font = GetRasteriser();
  // A glyph drawn before at this geometry and font is copied: drawing it gives the same cell.
  // The geometry's key, made once a page (by Initialise), serves the look-up and the keeping.
  static const std::string kNoKey;
  const std::string& key = font && m_Pixels && m_CellSize <= kMostDrawnCell ? m_DrawnKey : kNoKey;
  if (font && CopyDrawnGlyph(key, record)) {
    ++m_GlyphsDrawn;
    return;
  }
  const float textWidth = font ? static_cast<float>(font->GetAdvance(record.character)) : 0.0f;
  const float textHeight = font ? static_cast<float>(font->GetLineHeight()) : 0.0f;
  ClearCell(record);
  const int32_t cell = m_CellSize;
  const int32_t cellX = static_cast<int32_t>(CellColumn(record));
  const int32_t cellY = static_cast<int32_t>(record.cell / m_CellsPerRow) * cell;  // display top
  // The drawing box starts the top pad above the cell; codes up to U+047E a further 0.04 of
  // the cell higher.
  int32_t top = cellY + m_TopPad;
  // For a 64-pixel cell the top pad is -3 and this takes off int(2.56) = 2 more, so the letter A
  // starts 5 pixels above its cell. The clip rectangle passed to Draw is the cell itself, to keep
  // the ink out of its neighbours.
  if (record.character <= 0x047E) top -= static_cast<int32_t>(0.04f * static_cast<float>(cell));
  const int32_t left = cellX + m_LeftPad;
  if (font && m_Pixels) {
    GlyphRasteriser::Target target;
    target.pixels = m_Pixels;
    target.width = m_PageWidth;
    target.height = m_PageHeight;
    target.clipLeft = cellX;
    target.clipTop = cellY;
    target.clipRight = cellX + cell;
    target.clipBottom = cellY + cell;
    font->Draw(record.character, target, left, top);
  }
  ApplyGradient(record);
  int32_t leftInk = 0;
  // The advance matters only for a glyph without ink, such as a blank, which still needs a width.
  // It is capped at the cell size less 2 pixels.
  MeasureGlyph(record, std::min(static_cast<float>(cell - 2), textWidth), &leftInk);
  record.height = std::min(std::min(static_cast<float>(cell - 2), textHeight) / m_PageHeight, m_MaxGlyphHeight);
  WritePageArrays(record, static_cast<float>(leftInk) / m_PageWidth);
  if (font && font->IsOpen()) KeepDrawnGlyph(key, record, leftInk);
  ++m_GlyphsDrawn;
}

// Recolours only pixels whose first byte is above 200 and gives them the entry's alpha, 255;
// fainter pixels keep what the rasteriser drew.
void FontManager::ApplyGradient(const GlyphRecord& record) {
  if (!m_Pixels) return;
  const uint32_t row = CellRow(record), column = CellColumn(record);
  for (uint32_t y = 0; y < m_CellSize; ++y) {
    // Buffer rows run bottom up: the cell's last buffer row is its top as displayed (entry 0).
    const uint8_t* entry = &m_Gradient[size_t{m_CellSize - 1 - y} * 4];
    uint8_t* p = m_Pixels + (size_t{row + y} * m_PageWidth + column) * 4;
    for (uint32_t x = 0; x < m_CellSize; ++x, p += 4)
      if (p[0] > 200) std::memcpy(p, entry, 4);
  }
}

void FontManager::MeasureGlyph(GlyphRecord& record, float clampedWidth, int32_t* leftInk) {
  *leftInk = 0;
  const int32_t cell = m_CellSize;
  const uint32_t row = CellRow(record), column = CellColumn(record);
  auto alpha = [&](int32_t x, int32_t y) {
    return m_Pixels ? m_Pixels[(size_t(row) + size_t(y)) * m_PageWidth * 4 + (size_t(column) + size_t(x)) * 4 + 3] : 0;
  };
  auto columnInked = [&](int32_t x) {
    for (int32_t y = 0; y < cell; ++y)
      if (alpha(x, y) != 0) return true;
    return false;
  };
  int32_t left = -1;
  for (int32_t x = 0; x < cell && left < 0; ++x)
    if (columnInked(x)) left = x;
  // No ink, as for a blank or when there are no pixels to read: the width comes from the advance
  // and the left ink stays 0.
  if (left < 0) {
    record.width = clampedWidth / m_PageWidth;
    std::fill(std::begin(record.leftProfile), std::end(record.leftProfile), 0xFF);
    std::fill(std::begin(record.rightProfile), std::end(record.rightProfile), 0xFF);
    return;
  }
  int32_t right = left;
  for (int32_t x = cell - 1; x > left; --x)
    if (columnInked(x)) {
      right = x;
      break;
    }
  *leftInk = left;
  // Ink in columns 4 to 13 gives 13 - 4 + 2 = 11 pixels, the ten columns and one more. With a left
  // ink of 4 the published u starts at the ink, not at the cell's edge.
  record.width = static_cast<float>(right - left + 2) / m_PageWidth;
  // Band b's rows from the cell's bottom as displayed; a slab's columns, clipped to the cell so
  // that a neighbouring glyph's ink never counts.
  auto inked = [&](int32_t x0, int32_t band) {
    for (int32_t x = std::max(0, x0); x < std::min(cell, x0 + m_SlabWidth); ++x)
      for (int32_t y = band * m_BandHeight; y < (band + 1) * m_BandHeight; ++y)
        if (alpha(x, y) > 25) return true;
    return false;
  };
  // Bit b of a profile byte says whether band b of that slab has alpha above 25; the width above
  // counts fainter ink too. With left 4, right 40 and a slab width of 6, slab 0 covers columns 4
  // to 9 for the left profile and 34 to 39 for the right one, and slab s lies s x 6 columns
  // further right in both.
  for (int32_t s = 0; s < kKernDepth; ++s) {
    record.leftProfile[s] = record.rightProfile[s] = 0;
    for (int32_t b = 0; b < kKernBands; ++b) {
      if (inked(left + s * m_SlabWidth, b)) record.leftProfile[s] |= static_cast<uint8_t>(1u << b);
      if (inked(right - m_SlabWidth + s * m_SlabWidth, b)) record.rightProfile[s] |= static_cast<uint8_t>(1u << b);
    }
  }
}

// Scales a bitmap into the cell by taking the nearest source pixel. Each refusal comes before
// ClearCell, so on false the cell, the page arrays and the map are untouched, which PlaceGlyph and
// AddCustomGlyph rely on when they put the record back.
bool FontManager::RenderCustomGlyph(GlyphRecord& record) {
  IXResourceInstance* made = nullptr;
  if (!record.image || GrmCreateInstance(record.image->name.c_str(), &made, kImageSceneBin, 0) < 0 || !made) return false;
  XImage* image = made->GetType() == kResourceTypeBitmap ? static_cast<XBitmapInstance*>(made)->GetImage() : nullptr;
  const uint32_t format = image ? static_cast<uint32_t>(image->GetFormat()) : 0xFFFFFFFFu;
  // Bytes per pixel by format number, with 99 for a format that is refused. Format 4 gets 0: it
  // skips the size checks and copies no pixels, so its cell stays blank but still gets its sizes.
  const uint32_t bytes = format == 0 ? 3 : (format == 1 || format == 2) ? 4 : format == 6 ? 1 : format == 4 ? 0 : 99;
  const uint8_t* source = image ? image->GetLevel(0) : nullptr;
  const uint32_t sw = image ? image->GetWidth() : 0, sh = image ? image->GetHeight() : 0;
  const uint32_t stride = image && image->m_Strides.GetCount() > 0 ? image->m_Strides[0] : 0;
  if (bytes == 99 || (bytes > 0 && (!source || sw == 0 || sh == 0 || stride < sw * bytes ||
                                    image->m_Data.GetCount() < size_t{stride} * sh))) {
    made->Release();
    return false;
  }
  ClearCell(record);
  const CustomGlyphImage& d = *record.image;
  const float cell = static_cast<float>(m_CellSize);
  // Converting a float that is not finite or too large to an integer is undefined in C++, so such
  // values become 0 or are clamped first. A target width or height of 0 or less then draws
  // nothing.
  auto truncated = [](float v) {
    return std::isfinite(v) ? static_cast<int64_t>(std::clamp(v, -1.0e9f, 1.0e9f)) : int64_t{0};
  };
  const int64_t w = truncated(cell * d.xScale), h = truncated(cell * d.yScale);
  const int64_t originX = truncated(static_cast<float>(m_PageWidth) * record.u + d.xOffset * cell + 1.0f);
  // A positive y offset lowers the picture on the display. With a 64-pixel cell and an offset of
  // 0.25, originY lies 16 rows below the cell's first buffer row, so the loop starts at i = 16 and
  // leaves the rows outside the cell out.
  const int64_t originY = truncated(static_cast<float>(m_PageHeight) - static_cast<float>(m_PageHeight) * record.v -
                                    cell - d.yOffset * cell);
  // The target rectangle is clipped to the cell.
  const int64_t cellX = CellColumn(record), cellY = CellRow(record);
  if (bytes > 0 && m_Pixels && w > 0 && h > 0) {
    for (int64_t i = std::max<int64_t>(0, cellY - originY); i < h && originY + i < cellY + m_CellSize; ++i) {
      const size_t sy = static_cast<size_t>(i * sh / h);
      const uint8_t* srcRow = source + sy * stride;
      uint8_t* dstRow = m_Pixels + static_cast<size_t>(originY + i) * m_PageWidth * 4;
      for (int64_t j = std::max<int64_t>(0, cellX - originX); j < w && originX + j < cellX + m_CellSize; ++j) {
        const uint8_t* s = srcRow + static_cast<size_t>(j * sw / w) * bytes;
        uint8_t* p = dstRow + static_cast<size_t>(originX + j) * 4;
        if (bytes == 1) {
          p[0] = p[1] = p[2] = s[0];
          p[3] = 255;
        } else {
          std::memcpy(p, s, bytes);
        }
      }
    }
  }
  // The source pixels come from this instance, so it is released only after the copy.
  made->Release();
  record.width = cell * (d.xScale + d.xOffset) / m_PageWidth;
  if (!std::isfinite(record.width)) record.width = 0.0f;
  record.height = std::min((cell - 1.0f) / m_PageHeight, m_MaxGlyphHeight);
  std::fill(std::begin(record.leftProfile), std::end(record.leftProfile), 0xFF);
  std::fill(std::begin(record.rightProfile), std::end(record.rightProfile), 0xFF);
  WritePageArrays(record, 0.0f);
  ++m_GlyphsDrawn;
  return true;
}

// uOffset moves only the published u; record.u keeps the cell's edge, from which RenderCustomGlyph
// works out its target. The published height is one page pixel less than the record's.
void FontManager::WritePageArrays(const GlyphRecord& record, float uOffset) {
  const uint32_t cell = record.cell;
  if (m_Page) {
    if (cell < m_Page->m_CharSizes.GetCount())
      m_Page->m_CharSizes.Edit(m_Page->m_CharSizes.GetCount())[cell] =
          XVector2f{record.width, record.height - m_InversePageHeight};
    if (cell < m_Page->m_CharCoords.GetCount())
      m_Page->m_CharCoords.Edit(m_Page->m_CharCoords.GetCount())[cell] = XCoord2f{record.u + uOffset, record.v};
    if (kKernDepth * cell + 1 < m_Page->m_CharKernLeft.GetCount() &&
        kKernDepth * cell + 1 < m_Page->m_CharKernRight.GetCount()) {
      uint8_t* left = m_Page->m_CharKernLeft.Edit(m_Page->m_CharKernLeft.GetCount());
      uint8_t* right = m_Page->m_CharKernRight.Edit(m_Page->m_CharKernRight.GetCount());
      for (uint32_t b = 0; b < kKernDepth; ++b) {
        left[cell * kKernDepth + b] = record.leftProfile[b];
        right[cell * kKernDepth + b] = record.rightProfile[b];
      }
    }
    if (XTextureStage* stage = m_Page->GetTexture()) stage->SetChanged(true);
  }
  // CreatePage sets page to 0, so the entry equals the record's index, as HeldBy expects. The map
  // must exist by now; Initialise makes it before a glyph can be placed.
  m_CharacterMap[record.character] = static_cast<uint16_t>(record.page * kCellsPerPage + cell);
  // Only the glyph's cell changed: its rows are sent, not the whole page.
  if (m_Image) m_Image->MarkRowsChanged(CellRow(record), m_CellSize);
}

// ---- Rebuild and release ------------------------------------------------------------------------

void FontManager::Rebuild() {
  if (!m_Initialised) return;
  // A new display size within the same tier changes nothing. Going from 1024 to 2048 pixels does:
  // 1024 / 64 = 16 gives tier 2, 2048 / 128 = 16 gives tier 3.
  if (TierFor(GetDisplayWidth(), GetDisplayHeight()) == m_Tier) return;
  struct Held {
    uint16_t character;
    uint32_t age;
    std::unique_ptr<CustomGlyphImage> image;
  };
  std::vector<Held> held;
  held.reserve(m_Records.size());
  // Ages are settled before they are copied, and the images are moved out, because ReleasePages
  // destroys the records.
  CatchUpAges();
  for (GlyphRecord& r : m_Records) held.push_back(Held{r.character, r.age, std::move(r.image)});
  XMultiTexFont* font = m_Font;
  ReleasePages(false);
  Initialise(font);
  // Every glyph is placed first and given its age after: a former age set at once would make
  // that record the oldest and the next glyph would take it over.
  std::vector<std::pair<int32_t, uint32_t>> ages;
  for (size_t j = 0; j < held.size() && j < m_Records.size(); ++j) {
    // A record with character 0 holds no glyph to carry over.
    if (held[j].character == 0) continue;
    const CustomGlyphImage* image = held[j].image ? held[j].image.get() : RegisteredImage(held[j].character);
    const int32_t at = PlaceGlyph(held[j].character, image, false);
    if (at >= 0) ages.emplace_back(at, held[j].age);
  }
  for (const auto& [at, age] : ages) m_Records[static_cast<size_t>(at)].age = age;
  m_OldestAge = 0;
}

// A release that is not full keeps the font, its page and image and the registered images for
// Rebuild. In both cases the opened font, the remembered font sizes and the stored glyphs stay, so
// a return to a former cell size can copy glyphs instead of drawing them.
void FontManager::ReleasePages(bool full) {
  m_Records.clear();
  m_PendingAge = 0;
  m_OldestAge = 0;
  m_CharacterMap.reset();
  m_Gradient.clear();
  m_DrawnKey.clear();
  m_Pixels = nullptr;
  if (full) {
    m_Images.clear();
    m_Font = nullptr;
    m_Page = nullptr;
    m_Image = nullptr;
  }
  m_Initialised = false;
  m_Preloaded = false;
}

void FontManager::Cleanup() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "FontManager cleanup\n");
  ReleasePages(true);
}

// ---- The page preview ---------------------------------------------------------------------------

void FontManager::TogglePagePreview() {
  m_PreviewShown = !m_PreviewShown;
  // Changes to cells are noted only while the preview is shown, so switching it on has to ask for
  // a fresh upload.
  m_PreviewOutOfDate = m_PreviewShown;
}

void FontManager::DrawDebug() {
  if (!m_PreviewShown || !m_Initialised || !m_Pixels) return;
  const XglTable& gl = Xgl();
  if (m_PreviewOutOfDate) {
    m_PreviewOutOfDate = false;
    gl.BindTexture(GL_TEXTURE_2D, 0);
    if (m_PreviewTexture != 0) {
      const GLuint name = m_PreviewTexture;
      gl.DeleteTextures(1, &name);
      m_PreviewTexture = 0;
    }
    GLuint name = 0;
    gl.GenTextures(1, &name);
    m_PreviewTexture = name;
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    XglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_PageWidth, m_PageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_Pixels);
    ++m_PreviewUploads;
  }
  const float page = static_cast<float>(m_PageHeight);
  // Shrinks the page to the display's height but never enlarges it, and hangs it at the top left.
  // A page 1024 pixels high on a display 768 high would give f = 0.75 and a side of 768.
  const float f = std::min(1.0f, GetDisplayHeight() / page);
  const float top = static_cast<float>(m_DisplayHeight);
  const float side = page * f;
  const GLfloat vertices[8] = {0.0f, top - side, side, top - side, side, top, 0.0f, top};
  // Buffer row 0 is the page's displayed bottom, so v = 0 goes with the lower edge.
  const GLfloat texCoords[8] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
  const GLubyte colours[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  // Display points, y up, over the whole display.
  gl.MatrixMode(GL_PROJECTION);
  // Both matrices are saved before they are replaced and restored after the drawing, so the
  // caller's projection and view survive.
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.Ortho(0.0, GetDisplayWidth(), 0.0, GetDisplayHeight(), -1.0, 1.0);
  gl.MatrixMode(GL_MODELVIEW);
  gl.PushMatrix();
  gl.LoadIdentity();
  XglDisable(kXglDepthTest);
  XglDisable(kXglLighting);
  XglSetUnitsInUse(1);
  XglSetActiveTexture(0);
  XglSetClientActiveTexture(0);
  XglSetTextureTarget(GL_TEXTURE_2D);
  gl.BindTexture(GL_TEXTURE_2D, m_PreviewTexture);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  XglSetCurrentColor(1.0f, 1.0f, 1.0f, 1.0f);
  XglSetDesiredArray(XglState::kVertex, true);
  XglSetDesiredArray(XglState::kNormal, false);
  XglSetDesiredArray(XglState::kColor, true);
  XglSetDesiredArray(XglState::kIndex, false);
  XglEnableTexCoordArray();
  XglFlush();
  gl.VertexPointer(2, GL_FLOAT, 0, vertices);
  gl.TexCoordPointer(2, GL_FLOAT, 0, texCoords);
  gl.ColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
  // Client arrays are read during this call, so the local arrays need not outlive it.
  gl.DrawArrays(GL_QUADS, 0, 4);
  gl.MatrixMode(GL_PROJECTION);
  gl.PopMatrix();
  gl.MatrixMode(GL_MODELVIEW);
  gl.PopMatrix();
}
