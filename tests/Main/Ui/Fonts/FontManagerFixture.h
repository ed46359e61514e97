// The font manager over a resource manager of the test's own: a text resource "Label" whose
// font's first page has a texture (the page image), the runtime tree's alias file, and a
// display size of the test's choosing. The manager is the process's one instance: every test
// starts and ends with it cleaned up and unbound.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksVUD/Ui/FontManager.h"
#include "XS/XImage.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "Xrm/XTextInstance.h"
#include "XrmFixture.h"

namespace FontTest {

class FontManagerTest : public XrmTest::ManagerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the display size and initialises the manager with the test font.
  void Start(float width, float height);
  // A bitmap resource name over a width × height image of format and pixel bytes (one value a
  // byte: the pattern is repeated).
  void AddBitmap(const char* name, uint16_t width, uint16_t height, ImageFormat format,
                 const std::vector<uint8_t>& pixel);
  void Frame() { grm->Update(0.02f); }
  XTextInstance* Shown(const char* text);

  // Pixel (x, y) of the page buffer (rows bottom first).
  const uint8_t* Pixel(uint32_t x, uint32_t y) const;
  // Whether any pixel of the buffer outside cell (r, c) is not 0.
  bool InkOutsideCell(uint32_t cell) const;
  // The buffer rectangle of a record's cell: first row (bottom), first column.
  uint32_t CellRow(uint32_t cell) const;
  uint32_t CellColumn(uint32_t cell) const;
  // The record holding a code (null when none).
  const GlyphRecord* Holding(uint16_t code) const;
  void ClearPage();

  FontManager* fm = nullptr;
  XMultiTexFont* font = nullptr;
  XMultiTexFontPage* page = nullptr;
  std::vector<ZelPtr<IXResourceInstance>> held;
  std::vector<ZelPtr<XImage>> images;
};

}  // namespace FontTest
