/*
 * Keeps the template font, shape and group of a text resource, archives them and measures text
 * with the font. A descriptor is filled by Read or SetTemplate, checked by Prepare and then passed
 * to the font manager by PostLoad. Measuring turns text into codes, codes into glyph indices
 * through the font manager's map, and glyph indices into sizes through the pages of m_Font, so
 * results make sense only while that map belongs to this font. The depth and blend attributes come
 * from s_States, which all text descriptors share.
 */
#include "Xrm/XTextDescriptor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "XBase/XString.h"
#include "XS/XBlendModeGL.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XPolygonOffset.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XZBufferWriteEnable.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XTextDescriptor, "XTextDescriptor", CLSID_XTextDescriptor, &g_XrmUnit, 0);
ZelClass XTextDescriptor::s_Class(&s_XTextDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                  &ZelFactory<XTextDescriptor>, kZelCategoryPlain, nullptr, kZelClassMarkArchive);

ZEL_BEGIN_INTERFACE_MAP(XTextDescriptor)
ZEL_INTERFACE_ENTRY(IXBaseResourceDescriptor)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_INTERFACE_ENTRY(IXArchiveReferences)
ZEL_END_INTERFACE_MAP()

XResourceRenderStates XTextDescriptor::s_States;

namespace {
// Write and Read use the same names, so changing one alters the archive format for both.
const char kGroupField[] = "TextGroup";
const char kShapeField[] = "TextShape";
const char kFontField[] = "TextFont";
const char kNumCharsField[] = "NumChars";
const char kSceneIndexField[] = "SceneIndex";
const char kFlagsField[] = "Flags";
const char kShadowXField[] = "ShadowX";
const char kShadowYField[] = "ShadowY";
const char kForegroundField[] = "ForegroundColour";
const char kBackgroundField[] = "BackgroundColour";
const char kIndexField[] = "Index";
const char kMappedValField[] = "MappedVal";
const char kUnicodeField[] = "Unicode";
// Three 16-bit values of two bytes each.
constexpr uint32_t kBytesPerEntry = 6;

// Red goes into the top byte and alpha into the lowest: {255, 128, 0, 255} becomes 0xFF8000FF.
// Unpack is the exact inverse.
uint32_t Pack(const XColor4ub& c) {
  return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) | (static_cast<uint32_t>(c.b) << 8) |
         c.a;
}

XColor4ub Unpack(uint32_t v) {
  return XColor4ub{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                   static_cast<uint8_t>(v)};
}

uint16_t WithBit(uint16_t flags, uint16_t bit, bool on) {
  return static_cast<uint16_t>(on ? (flags | bit) : (flags & ~bit));
}

// Whether count entries can follow in the archive.
bool ArchiveHolds(IXObjectInputStream* in, uint32_t count) {
  if (in->IsTextFormat()) {
    uint32_t left = 0;
    return in->ReadCount(&left, kIndexField) >= 0 && count <= left;
  }
  // The product is taken in 64 bits, so a huge count cannot wrap round to a small size; 100
  // entries ask for 600 bytes.
  return in->CanHold(static_cast<uint64_t>(count) * kBytesPerEntry);
}
}  // namespace

std::vector<uint16_t> XTextDecode(const char* utf8, const char* end) {
  std::vector<uint16_t> codes;
  if (!utf8) return codes;
  // The end is tested only between characters, so one that starts before it is decoded whole. A
  // null end means reading up to the terminator.
  while (*utf8 && (!end || utf8 < end)) {
    uint32_t length = 0;
    codes.push_back(Utf8Decode(utf8, &length));
    utf8 += length;  // at least 1 and never past the terminator
  }
  return codes;
}

XTextDescriptor::XTextDescriptor() { s_States.AddDescriptor(); }

XTextDescriptor::~XTextDescriptor() {
  // The font may hold attributes from s_States, so the references go before this descriptor signs
  // off there.
  ClearReferences();
  s_States.RemoveDescriptor();
}

ZelResult XTextDescriptor::Write(IXObjectOutputStream* out) {
  // Each step runs only if the one before it succeeded, so the first error stops the writing and
  // is returned. The order of the fields must match Read.
  ZelResult r = XBaseResourceDescriptor::Write(out);
  if (r >= 0) r = XrmWriteReference(out, kGroupField, m_Group);
  if (r >= 0) r = XrmWriteReference(out, kShapeField, m_Shape);
  if (r >= 0) r = XrmWriteReference(out, kFontField, m_Font);
  if (r >= 0) r = out->WriteUint32(static_cast<uint32_t>(m_Chars.size()), kNumCharsField, false);
  if (r >= 0) r = out->WriteUint8(GetSceneIndex(), kSceneIndexField, false);
  if (r >= 0) r = out->WriteUint16(m_Flags, kFlagsField, false);
  if (r >= 0) r = out->WriteFloat(m_ShadowX, kShadowXField, false);
  if (r >= 0) r = out->WriteFloat(m_ShadowY, kShadowYField, false);
  if (r >= 0) r = out->WriteUint32(Pack(m_Foreground), kForegroundField, false);
  if (r >= 0) r = out->WriteUint32(Pack(m_Background), kBackgroundField, false);
  for (size_t i = 0; r >= 0 && i < m_Chars.size(); ++i) {
    r = out->WriteUint16(m_Chars[i].Index, kIndexField, false);
    if (r >= 0) r = out->WriteUint16(m_Chars[i].MappedVal, kMappedValField, false);
    if (r >= 0) r = out->WriteUint16(m_Chars[i].Unicode, kUnicodeField, false);
  }
  return r < 0 ? r : ZEL_OK;
}

ZelResult XTextDescriptor::Read(IXObjectInputStream* in) {
  ZelResult r = XBaseResourceDescriptor::Read(in);
  if (r < 0) return r;
  // The three reads share m_BadReference, which Prepare checks later to refuse the descriptor.
  if ((r = XrmReadReference(in, kGroupField, m_Group, m_BadReference)) < 0) return r;
  if ((r = XrmReadReference(in, kShapeField, m_Shape, m_BadReference)) < 0) return r;
  if ((r = XrmReadReference(in, kFontField, m_Font, m_BadReference)) < 0) return r;
  uint32_t count = 0;
  uint8_t scene = 0;
  if ((r = in->ReadUint32(&count, kNumCharsField)) < 0) return r;
  if ((r = in->ReadUint8(&scene, kSceneIndexField)) < 0) return r;
  SetSceneIndex(scene);
  if ((r = in->ReadUint16(&m_Flags, kFlagsField)) < 0) return r;
  // The archived shadow offsets are read and dropped: a loaded text keeps the defaults.
  float dropped = 0.0f;
  if ((r = in->ReadFloat(&dropped, kShadowXField)) < 0) return r;
  if ((r = in->ReadFloat(&dropped, kShadowYField)) < 0) return r;
  uint32_t colour = 0;
  if ((r = in->ReadUint32(&colour, kForegroundField)) < 0) return r;
  m_Foreground = Unpack(colour);
  if ((r = in->ReadUint32(&colour, kBackgroundField)) < 0) return r;
  m_Background = Unpack(colour);
  m_Chars.clear();
  // The count comes from the archive and is checked before resize allocates memory for it. The old
  // table is already gone at this point, so a refusal leaves it empty.
  if (count != 0 && !ArchiveHolds(in, count)) {
    std::printf("ERROR! Text %s: %u character entries would run past the data\n", GetName(), count);
    return ZEL_E_FAIL;
  }
  m_Chars.resize(count);
  for (XTextCharEntry& e : m_Chars) {
    if ((r = in->ReadUint16(&e.Index, kIndexField)) < 0) break;
    if ((r = in->ReadUint16(&e.MappedVal, kMappedValField)) < 0) break;
    if ((r = in->ReadUint16(&e.Unicode, kUnicodeField)) < 0) break;
  }
  // A table read only in part is not kept.
  if (r < 0) m_Chars.clear();
  return r < 0 ? r : ZEL_OK;
}

void XTextDescriptor::ForEachReference(Visit visit, void* data) {
  XrmVisitReference(visit, data, m_Group);
  XrmVisitReference(visit, data, m_Shape);
  XrmVisitReference(visit, data, m_Font);
}

void XTextDescriptor::ClearReferences() {
  m_Font.Reset();
  m_Shape.Reset();
  m_Group.Reset();
}

ZelResult XTextDescriptor::Prepare() {
  if (IsPrepared()) return ZEL_E_FAIL;
  // The first check that fails gives the reason. The shape test has to come before the shader
  // test, which dereferences m_Shape.
  const char* why = nullptr;
  if (m_BadReference)
    why = "an archived reference is not of its class";
  else if (!m_Shape)
    why = "no template shape";
  else if (!m_Font)
    why = "no font";
  else if (!XSCast<XMultiTexFont>(m_Shape->GetShader()))
    why = "the shape's shader is not a multi-page texture font";
  if (why) {
    std::printf("ERROR! Text %s refused: %s\n", GetName(), why);
    return ZEL_E_FAIL;
  }
  PrepareScene();
  return ZEL_OK;
}

ZelResult XTextDescriptor::PostLoad() {
  // Prepare has to succeed first, as it is what guarantees that m_Font is set.
  if (!IsPrepared()) return ZEL_E_FAIL;
  XFontManager::GetInstance()->Initialise(m_Font.Get());
  return ZEL_OK;
}

ZelResult XTextDescriptor::Unprepare() {
  SetPrepared(false);
  ClearReferences();
  return ZEL_OK;
}

ZelResult XTextDescriptor::CopyFrom(IXBaseResourceDescriptor* old) {
  if (!old) return ZEL_E_POINTER;
  // The type check is what makes the static_cast below valid.
  if (old->GetType() != kResourceTypeText) return ZEL_E_FAIL;
  const auto* from = static_cast<const XTextDescriptor*>(old);
  SetSceneIndex(from->GetSceneIndex());
  m_Flags = from->m_Flags;
  // With the bit set, a later Prepare on this descriptor is refused.
  SetPrepared(true);
  // The group is this descriptor's own, not the old one's. If it is missing, empty or starts with
  // something other than a shape, m_Shape stays as it was. Colours, shadow offsets and the
  // character table are not taken over either.
  if (m_Group && m_Group->m_Children.GetCount() > 0)
    if (XShape* first = XSCast<XShape>(m_Group->m_Children[0])) m_Shape = first;
  m_Font = m_Shape ? XSCast<XMultiTexFont>(m_Shape->GetShader()) : nullptr;
  return ZEL_OK;
}

void XTextDescriptor::SetTemplate(XGroup* group, XShape* shape) {
  m_Group = group;
  m_Shape = shape;
  m_Font = shape ? XSCast<XMultiTexFont>(shape->GetShader()) : nullptr;
  // References set directly replace the archived ones, so an earlier bad reference no longer makes
  // Prepare fail.
  m_BadReference = false;
}

void XTextDescriptor::SetFontAttribute(XAttribute* attribute) {
  // Does nothing without a font or an attribute; the three setters below update their flag bit in
  // either case.
  if (m_Font && attribute) XSSetAttributeIn(m_Font.Get(), m_Font->m_Attributes, attribute);
}

ZelResult XTextDescriptor::SetDepthWrite(bool on) {
  SetFontAttribute(s_States.GetDepthWrite(on));
  m_Flags = WithBit(m_Flags, kFlagDepthWrite, on);
  return ZEL_OK;
}

ZelResult XTextDescriptor::SetDepthCheck(bool on) {
  SetFontAttribute(s_States.GetDepthCheck(on));
  m_Flags = WithBit(m_Flags, kFlagDepthCheck, on);
  return ZEL_OK;
}

ZelResult XTextDescriptor::SetAdditive(bool on) {
  SetFontAttribute(s_States.GetBlend(on));
  m_Flags = WithBit(m_Flags, kFlagAdditive, on);
  return ZEL_OK;
}

// ---- Glyph metrics --------------------------------------------------------------------------

const XVector2f* XTextDescriptor::GlyphSize(const XMultiTexFont* font, uint16_t g) {
  // The high byte of a glyph index selects the page and the low byte the cell: 0x0123 is cell 35
  // of page 1. Page and cell are both checked against the font's real counts, so an index from a
  // foreign map gives null instead of a read out of bounds.
  if (!font || g >= kNotAGlyph) return nullptr;
  const uint32_t page = g >> 8;
  if (page >= font->m_FontPages.GetCount()) return nullptr;
  const auto* p = XSCast<XMultiTexFontPage>(font->m_FontPages[page]);
  const uint32_t cell = g & 0xFF;
  if (!p || cell >= p->m_CharSizes.GetCount()) return nullptr;
  return &p->m_CharSizes.GetData()[cell];
}

float XTextDescriptor::LineHeight(const XMultiTexFont* font) {
  // Glyph 0 is cell 0 of page 0, the reference height for all relative widths.
  const XVector2f* size = GlyphSize(font, 0);
  return size ? size->y : 0.0f;
}

uint16_t XTextDescriptor::GlyphOf(uint16_t code) {
  const uint16_t* map = XFontManager::GetInstance()->GetCharacterMap();
  // The map has 65,535 entries: code 0xFFFF has none.
  return map && code != 0xFFFF ? map[MapCharacter(code)] : kNotAGlyph;
}

// ---- Measuring --------------------------------------------------------------------------------

namespace {
// Width of the glyph over the line height; 0 for no glyph or a zero height.
float RelativeWidth(const XMultiTexFont* font, uint16_t g, float h) {
  // A glyph 12 wide in a font with line height 16 gives 0.75. The zero test avoids a division by
  // zero when the font has no glyph 0.
  const XVector2f* size = XTextDescriptor::GlyphSize(font, g);
  return size && h != 0.0f ? size->x / h : 0.0f;
}

size_t Length(const uint16_t* codes) {
  size_t n = 0;
  while (codes && codes[n]) ++n;
  return n;
}
}  // namespace

float XTextDescriptor::GetCharWidth(uint16_t code) const {
  if (code == 0) return 0.0f;
  return RelativeWidth(m_Font.Get(), GlyphOf(code), LineHeight(m_Font.Get()));
}

float XTextDescriptor::SumWidths(const std::vector<uint16_t>& codes) const {
  // The line height is the same for the whole text, so it is looked up once and not per character.
  const float h = LineHeight(m_Font.Get());
  float sum = 0.0f;
  for (uint16_t code : codes) sum += RelativeWidth(m_Font.Get(), GlyphOf(code), h);
  return sum;
}

float XTextDescriptor::GetTextWidth(const char* utf8) const { return SumWidths(XTextDecode(utf8)); }

float XTextDescriptor::GetTextWidth(const uint16_t* codes) const {
  // Null codes have length 0 and give an empty vector, hence width 0.
  return SumWidths(std::vector<uint16_t>(codes, codes + Length(codes)));
}

float XTextDescriptor::GetTextWidth(const uint8_t* bytes) const {
  std::vector<uint16_t> codes;
  // Each byte is taken as one code, without UTF-8 decoding; a null pointer counts as empty text.
  for (const uint8_t* b = bytes; b && *b; ++b) codes.push_back(*b);
  return SumWidths(codes);
}

float XTextDescriptor::GetRawWidth(const uint16_t* glyphs, uint32_t count) const {
  float sum = 0.0f;
  // Takes glyph indices, not character codes, so the character map is not involved. Indices
  // without a size are skipped.
  for (uint32_t i = 0; glyphs && i < count; ++i)
    if (const XVector2f* size = GlyphSize(m_Font.Get(), glyphs[i])) sum += size->x;
  return 2.0f * sum;
}

namespace {
// How many of the leading widths keep the running sum × scale at or below limit.
uint32_t CountFitting(const std::vector<float>& widths, float limit, float scale) {
  float sum = 0.0f;
  uint32_t n = 0;
  for (float w : widths) {
    sum += w * scale;
    // A sum equal to the limit still fits. Widths 0.5, 0.75 and 0.5 at scale 2 with limit 2.5 give
    // sums of 1, 2.5 and 3.5, so the result is 2. Characters of width 0 are counted too, as long
    // as the sum has not passed the limit.
    if (sum > limit) break;
    ++n;
  }
  return n;
}
}  // namespace

// Codes from 0xF000 up get width 0 without a map lookup but still count as characters.
// CountFittingCharsByGlyph looks such codes up and gives width 0 only if the glyph has no size.
uint32_t XTextDescriptor::CountFittingChars(const uint16_t* codes, float limit, float scale) const {
  const float h = LineHeight(m_Font.Get());
  std::vector<float> widths;
  for (size_t i = 0; i < Length(codes); ++i)
    widths.push_back(codes[i] >= kNotAGlyph ? 0.0f : RelativeWidth(m_Font.Get(), GlyphOf(codes[i]), h));
  return CountFitting(widths, limit, scale);
}

uint32_t XTextDescriptor::CountFittingCharsByGlyph(const uint16_t* codes, float limit, float scale) const {
  const float h = LineHeight(m_Font.Get());
  std::vector<float> widths;
  for (size_t i = 0; i < Length(codes); ++i) widths.push_back(RelativeWidth(m_Font.Get(), GlyphOf(codes[i]), h));
  return CountFitting(widths, limit, scale);
}

uint32_t XTextDescriptor::CountFittingChars(const uint8_t* bytes, float limit, float scale) const {
  const float h = LineHeight(m_Font.Get());
  std::vector<float> widths;
  for (const uint8_t* b = bytes; b && *b; ++b) widths.push_back(RelativeWidth(m_Font.Get(), GlyphOf(*b), h));
  return CountFitting(widths, limit, scale);
}

// Sums while decoding, because the result is a byte offset and characters differ in length. With
// two characters of two bytes and one byte, each 0.5 wide, a limit of 0.5 at scale 1 returns 2.
// The offset moves only after a character has fitted, so the result never splits one.
uint32_t XTextDescriptor::CountFittingBytes(const char* utf8, float limit, float scale) const {
  if (!utf8) return 0;
  const float h = LineHeight(m_Font.Get());
  float sum = 0.0f;
  uint32_t bytes = 0;
  while (utf8[bytes]) {
    uint32_t length = 0;
    const uint16_t code = Utf8Decode(utf8 + bytes, &length);
    sum += RelativeWidth(m_Font.Get(), GlyphOf(code), h) * scale;
    if (sum > limit) break;
    bytes += length;
  }
  return bytes;
}

// Works on the font's own character map, not on the font manager's. The old table is cleared
// first, so without a font it ends up empty.
ZelResult XTextDescriptor::BuildCharacterTable() {
  m_Chars.clear();
  if (!m_Font) return ZEL_E_FAIL;
  const XMField<uint16_t>& map = m_Font->m_CharacterMap;
  // Entry 0 of the map is left out, so the table has one entry fewer than a map that is not empty.
  for (uint32_t i = 1; i < map.GetCount(); ++i) {
    const uint16_t a = map[i];
    XTextCharEntry e;
    e.Index = static_cast<uint16_t>(i);
    e.MappedVal = a;
    // The mapped value is split like a glyph index: 0x0205 means cell 5 of page 2, whose page map
    // supplies the Unicode value.
    const uint32_t page = a >> 8;
    const auto* p = page < m_Font->m_FontPages.GetCount() ? XSCast<XMultiTexFontPage>(m_Font->m_FontPages[page])
                                                           : nullptr;
    // When the page or the cell does not exist, Unicode stays 0, so the entry is kept and sorts to
    // the front.
    if (p && (a & 0xFFu) < p->m_CharacterMap.GetCount()) e.Unicode = p->m_CharacterMap[a & 0xFFu];
    m_Chars.push_back(e);
  }
  // The sort is stable: entries with the same Unicode value stay in the order of their Index.
  std::stable_sort(m_Chars.begin(), m_Chars.end(),
                   [](const XTextCharEntry& x, const XTextCharEntry& y) { return x.Unicode < y.Unicode; });
  return ZEL_OK;
}

void XTextDescriptor::GetPolygonOffset(float* zOffset, float* slopeScale) const {
  // Both values start at 0, so the outputs are defined even without a font or an offset; either
  // pointer may be null.
  float z = 0.0f, s = 0.0f;
  if (m_Font) {
    const uint32_t at = XSFindAttributeIn(m_Font->m_Attributes, XPolygonOffset::StaticClass());
    // 0xFFFFFFFF is the search's answer for no such attribute. The static_cast relies on the
    // search having been made for the XPolygonOffset class.
    if (at != 0xFFFFFFFFu) {
      const auto* offset = static_cast<const XPolygonOffset*>(m_Font->m_Attributes[at]);
      z = offset->GetZOffset();
      s = offset->GetZSlopeScale();
    }
  }
  if (zOffset) *zOffset = z;
  if (slopeScale) *slopeScale = s;
}

ZelResult XTextDescriptor::SetPolygonOffset(float zOffset, float slopeScale) {
  if (!m_Font) return ZEL_E_FAIL;
  // One value other than 0 is enough to need the attribute: (0, 1) sets one, and only (0, 0) goes
  // on to the removal below.
  if (zOffset != 0.0f || slopeScale != 0.0f) {
    // A new object is filled in completely before it goes into the font; an offset already there
    // is not edited in place. If it cannot be made, the font's attributes stay unchanged.
    ZelPtr<XPolygonOffset> offset = XrmMake<XPolygonOffset>();
    if (!offset) return ZEL_E_FAIL;
    offset->SetZOffset(zOffset);
    offset->SetZSlopeScale(slopeScale);
    // The changed bit is added to the flag word, leaving its other bits as they are.
    offset->SetFlagWord(offset->GetFlagWord() | XResourceRenderStates::kChangedFlag);
    XSSetAttributeIn(m_Font.Get(), m_Font->m_Attributes, offset.Get());
    return ZEL_OK;
  }
  const uint32_t at = XSFindAttributeIn(m_Font->m_Attributes, XPolygonOffset::StaticClass());
  // Removes just the one element found. Having none to remove also counts as success.
  if (at != 0xFFFFFFFFu) ZelRemoveMFCtr(m_Font.Get(), XSFieldOffset(m_Font.Get(), &m_Font->m_Attributes), at, 1);
  return ZEL_OK;
}
