// Feeds the font manager what texts and screens hand it, as arbitrary bytes decide: 16-bit code
// strings, image registrations with any offsets, scales and bitmaps of every pixel format, glyph
// index lists, ensures, ageing, pins and rebuilds across tiers. It must never fault, and after
// each input every code that a record holds is named by the character map as that record (so
// no two records hold one code).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XCullSortAction.h"
#include "XS/XImage.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XResourceManager.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmUnit.h"
#include "XrmBundleWriter.h"  // MakeDescriptor
#include "XrmTemplates.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The bitmaps an image glyph may name: one per pixel format the manager meets, and a name with
// no resource.
constexpr const char* kBitmaps[] = {"Fmt0", "Fmt1", "Fmt2", "Fmt4", "Fmt6", "Fmt5", "Missing"};
constexpr ImageFormat kFormats[] = {kImageFormat_R8G8B8, kImageFormat_A8R8G8B8, kImageFormat_X8R8G8B8,
                                    kImageFormat_A1R5G5B5, kImageFormat_A8, kImageFormat_R5G6B5};

XMultiTexFont* g_Font = nullptr;

void AddBitmap(const char* name, ImageFormat format) {
  ZelPtr<XImage> image = XrmMake<XImage>();
  image->SetName(XString(name));
  image->SetWidth(3);
  image->SetHeight(5);
  image->SetFormat(format);
  image->SetMipLevels(1);
  Check(image->AllocateMipLevels() == ZEL_OK);
  uint8_t* data = image->m_Data.Edit(image->m_Data.GetCount());
  for (uint32_t i = 0; i < image->m_Data.GetCount(); ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
  Check(XResourceManager::GetService()->AddImage(name, image.Get()) == ZEL_OK);
  ZelPtr<XBitmapDescriptor> d = XrmTest::MakeDescriptor<XBitmapDescriptor>(name, 5);
  d->SetSpriteShader(XrmTest::MakeFont(image.Get(), 1).Get());
  d->SetImageSize(3, 5);
  d->SetFrameGrid(1, 1, 3, 5, 1);
  XBaseResourceDescriptor* loaded[] = {d.Get()};
  Check(GetGraphicalResourceManager()->LoadBundleDescriptors(name, loaded, 1) == ZEL_OK);
}

// The input read a piece at a time; past its end every read gives 0.
struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  bool More() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
  // A fraction of the cell from -4 to 4 in steps of 1/32.
  float Fraction() { return static_cast<float>(static_cast<int16_t>(Word()) % 129) / 32.0f; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  const ZelSettingPair* saved = ZelGetSettingsTable();
  static const ZelSettingPair kPools[] = {{"GRM.MaxBitmaps", "64"}, {"GRM.MaxText", "16"}, {nullptr, nullptr}};
  ZelSetSettingsTable(kPools);
  static ZelPtr<XGraphicalResourceManager> grm = GetGraphicalResourceManager();
  ZelSetSettingsTable(saved);
  Check(grm);
  static ZelPtr<XCullSortAction> cullSort;
  cullSort = static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(ZelCreateInstance(CLSID_XCullSortAction)));
  Check(cullSort && grm->Initialize(cullSort.Get()) == ZEL_OK);
  for (size_t i = 0; i < std::size(kFormats); ++i) AddBitmap(kBitmaps[i], kFormats[i]);
  SetAppBundlePath(VUNKS_RUNTIME_TREE);
  // The font of the game's text resource: one page whose texture holds the page image.
  static ZelPtr<XMultiTexFont> font = XrmTest::MakeTextFontWithTexture("FuzzPage");
  g_Font = font.Get();
  BindFontManager();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FontManager* fm = FontManager::GetInstance();
  XFontManager* fonts = XFontManager::GetInstance();
  // Each input starts on a fresh page at the smallest tiers, so that it replays alike.
  fm->Cleanup();
  SetDisplayWidth(150.0f);
  SetDisplayHeight(100.0f);
  fonts->Initialise(g_Font);
  Reader in{data, size};
  for (int ops = 0; in.More() && ops < 64; ++ops) {
    switch (in.Byte() % 9) {
      case 0: {  // a text
        std::vector<uint16_t> codes(in.Byte() % 24);
        for (uint16_t& c : codes) c = in.Word();
        codes.push_back(0);
        fonts->AddText(codes.data());
        break;
      }
      case 1: {  // an image registration, or none
        const uint16_t code = in.Word();
        const uint8_t which = in.Byte();
        CustomGlyphImage image{kBitmaps[which % std::size(kBitmaps)], in.Fraction(), in.Fraction(), in.Fraction(),
                               in.Fraction()};
        fm->AddCustomGlyph(code, (which & 0x80) ? nullptr : &image);
        break;
      }
      case 2: {  // glyph indices drawn
        std::vector<uint16_t> glyphs(in.Byte() % 32);
        for (uint16_t& g : glyphs) g = in.Word();
        fonts->MarkCharsUsed(glyphs.data(), static_cast<uint32_t>(glyphs.size()));
        break;
      }
      case 3:
        fonts->EnsureChar(in.Word());
        break;
      case 4:
        fonts->AgeChars();
        break;
      case 5: {
        const uint16_t code = in.Word();
        fonts->AddChar(code, (in.Byte() & 1) ? fm->GetPage() : nullptr);
        break;
      }
      case 6:
        if (in.Byte() & 1)
          fm->PinGlyph(in.Byte());
        else
          fm->UnpinAll();
        break;
      case 7: {  // a resize, within or across the two smallest tiers
        const float widths[] = {150.0f, 300.0f, 480.0f, 600.0f};
        SetDisplayWidth(widths[in.Byte() % 4]);
        fm->Rebuild();
        break;
      }
      default:
        (void)fonts->GetCharacterMap();
        (void)fonts->GetKerningStep();
        break;
    }
  }
  const uint16_t* map = fonts->GetCharacterMap();
  Check(map != nullptr);
  for (uint32_t i = 0; i < fm->GetGlyphCount(); ++i) {
    const GlyphRecord* record = fm->GetGlyph(i);
    if (record->character == 0) continue;
    // The map names this very record, so no other record holds its code.
    Check(map[record->character] == i);
  }
  return 0;
}
