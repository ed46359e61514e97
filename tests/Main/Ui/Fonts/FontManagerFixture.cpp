/*
 * Sets up the state that the font tests share and reads back the pixels and records they check.
 * SetUp leaves the manager cleaned up but not initialised. Start then binds it and loads a text
 * that uses the test font, and that load is what initialises it. Shown creates instances of the
 * "Label" text, so Start has to come first. The cell helpers turn a record's cell number into a
 * place in the page buffer.
 */
#include "FontManagerFixture.h"

#include <cstring>

#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XOglTextureMap.h"
#include "XS/XResourceManager.h"
#include "XS/XSFieldRecords.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmContainers.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"

namespace FontTest {

void FontManagerTest::SetUp() {
  ManagerTest::SetUp();
  Initialize();
  SetAppBundlePath(VUNKS_RUNTIME_TREE);
  fm = FontManager::GetInstance();
  fm->Cleanup();
  // The preview can only be toggled, so its state is asked first.
  if (fm->IsPagePreviewShown()) fm->TogglePagePreview();
  fm->SetTier(1);
}

void FontManagerTest::TearDown() {
  // The text instances are let go before the manager and the resources behind them.
  held.clear();
  fm->Cleanup();
  XFontManager::GetInstance()->SetImplementation(nullptr);
  // A size of 0 by 0 counts as no display size yet, so the next test does not inherit this one's.
  SetDisplayWidth(0.0f);
  SetDisplayHeight(0.0f);
  ClearDisplaySizeChanged();
  XResourceManager::GetService()->Purge(true);
  ManagerTest::TearDown();
}

void FontManagerTest::Start(float width, float height) {
  SetDisplayWidth(width);
  SetDisplayHeight(height);
  // Binding has to come before LoadDescriptors, whose text load reaches the manager through the
  // engine interface.
  BindFontManager();
  ZelPtr<XMultiTexFont> made = XrmTest::MakeTextFontWithTexture("LabelPage");
  auto* first = XSCast<XMultiTexFontPage>(made->m_FontPages[0]);
  ZelPtr<XTextDescriptor> text = XrmTest::MakeText("Label", made.Get());
  ASSERT_EQ(XrmTest::LoadDescriptors("Texts", {text.Get()}), ZEL_OK);
  // Plain pointers that hold no reference: they are good only while something else keeps the font
  // alive.
  font = made.Get();
  page = first;
  ASSERT_TRUE(fm->IsInitialised());
}

void FontManagerTest::AddBitmap(const char* name, uint16_t width, uint16_t height, ImageFormat format,
                                const std::vector<uint8_t>& pixel) {
  ZelPtr<XImage> image = XrmMake<XImage>();
  image->SetName(XString(name));
  image->SetWidth(width);
  image->SetHeight(height);
  image->SetFormat(format);
  image->SetMipLevels(1);
  ASSERT_EQ(image->AllocateMipLevels(), ZEL_OK);
  uint8_t* data = image->m_Data.Edit(image->m_Data.GetCount());
  // The pattern runs on over the whole buffer, so {10, 20, 30} fills three-byte pixels evenly. An
  // empty pattern writes nothing.
  for (uint32_t i = 0; i < image->m_Data.GetCount() && !pixel.empty(); ++i) data[i] = pixel[i % pixel.size()];
  ASSERT_EQ(XResourceManager::GetService()->AddImage(name, image.Get()), ZEL_OK);
  images.push_back(image);
  ZelPtr<XBitmapDescriptor> d = XrmTest::MakeDescriptor<XBitmapDescriptor>(name, 5);
  d->SetSpriteShader(XrmTest::MakeFont(image.Get(), 1).Get());
  d->SetImageSize(width, height);
  d->SetFrameGrid(1, 1, width, height, 1);
  ASSERT_EQ(XrmTest::LoadBundle(name, {d.Get()}), ZEL_OK);
}

XTextInstance* FontManagerTest::Shown(const char* text) {
  // held owns the instance, so the plain pointer returned stays good until held is cleared.
  held.push_back(Create("Label"));
  EXPECT_TRUE(held.back());
  auto* t = static_cast<XTextInstance*>(held.back().Get());
  t->SetJustification(XTextInstance::kLeft);
  t->SetText(text);
  // One frame passes here so that callers can read the text's width and glyphs straight away.
  Frame();
  return t;
}

const uint8_t* FontManagerTest::Pixel(uint32_t x, uint32_t y) const {
  return fm->GetPageImage()->GetLevel(0) + (size_t{y} * fm->GetPageSize() + x) * 4;
}

uint32_t FontManagerTest::CellRow(uint32_t cell) const {
  // Cell 0 is at the top of the page but rows are stored bottom first. With a page of 512 and
  // cells of 32, cell 0 starts at row 480, cell 17 at 448 and cell 255 at 0.
  return fm->GetPageSize() - (cell / 16 + 1) * fm->GetCellSize();
}

uint32_t FontManagerTest::CellColumn(uint32_t cell) const { return (cell % 16) * fm->GetCellSize(); }

bool FontManagerTest::InkOutsideCell(uint32_t cell) const {
  const uint32_t size = fm->GetPageSize(), c = fm->GetCellSize();
  const uint32_t row = CellRow(cell), column = CellColumn(cell);
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      if (y >= row && y < row + c && x >= column && x < column + c) continue;
      const uint8_t* p = Pixel(x, y);
      // Alpha counts too, so a black outline pixel is ink.
      if (p[0] || p[1] || p[2] || p[3]) return true;
    }
  return false;
}

const GlyphRecord* FontManagerTest::Holding(uint16_t code) const {
  // Searches the records and not the character map, so that tests can check the map against the
  // result.
  for (uint32_t i = 0; i < fm->GetGlyphCount(); ++i)
    if (fm->GetGlyph(i)->character == code) return fm->GetGlyph(i);
  return nullptr;
}

void FontManagerTest::ClearPage() {
  XImage* image = fm->GetPageImage();
  // Only the pixels go. The records and the map stay, so a code already placed is not drawn again
  // by adding it.
  std::memset(image->m_Data.Edit(image->m_Data.GetCount()), 0, image->m_Data.GetCount());
}

}  // namespace FontTest
