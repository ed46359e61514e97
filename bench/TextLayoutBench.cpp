// Laying a text out: 1,000 layouts of a 40-character line with its drop shadow (80 glyph
// sprites each) over the test glyph rasteriser and over the game's font manager (its glyphs
// placed once, so a layout finds them present), beside a plain loop writing the same sprite
// positions, sizes and frames into plain arrays, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "ResourceBenchMain.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XMultiTexFont.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"
#include "XrmTemplates.h"

namespace {

constexpr uint32_t kLayouts = 1000;
constexpr uint32_t kChars = 40;
const char kLine[] = "The quick brown fox jumps over a lazy Vu";
static_assert(sizeof(kLine) == kChars + 1, "a 40-character line");

VunksTest::TestFontImp g_Fonts;

// An instance of a text resource named name over font (the test fonts' own when null), showing
// the line with its shadow.
XTextInstance* Line(const char* name, XMultiTexFont* font) {
  ZelPtr<XTextDescriptor> d = XrmTest::MakeText(name, font);
  XBaseResourceDescriptor* all[] = {d.Get()};
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  if (grm->LoadBundleDescriptors(name, all, 1) != ZEL_OK) std::abort();
  IXResourceInstance* instance = nullptr;
  if (grm->CreateInstance(name, &instance, 20, 0) != ZEL_OK) std::abort();
  auto* t = static_cast<XTextInstance*>(instance);
  t->SetBackgroundColour(XColor4ub{0, 0, 0, 255});
  t->SetText(kLine);
  t->RefreshText();
  if (t->GetNumGlyphs() != kChars) std::abort();
  return t;
}

XTextInstance* Text() {
  static XTextInstance* text = [] {
    XFontManager::GetInstance()->SetImplementation(&g_Fonts);
    g_Fonts.step = 0.02f;
    return Line("BenchText", nullptr);
  }();
  return text;
}

// The same line over the font manager, bound as the launch binds it, at the headless display's
// 64-pixel cells.
XTextInstance* ManagerText() {
  static XTextInstance* text = [] {
    SetAppBundlePath(VUNKS_RUNTIME_TREE);
    SetDisplayWidth(1024.0f);
    SetDisplayHeight(768.0f);
    BindFontManager();
    return Line("BenchManagerText", XrmTest::MakeTextFontWithTexture("BenchPage").Get());
  }();
  XFontManager::GetInstance()->SetImplementation(FontManager::GetInstance());
  return text;
}

void BM_TextLayoutsOverTheFontManager(benchmark::State& state) {
  XTextInstance* t = ManagerText();
  for (auto _ : state) {
    for (uint32_t i = 0; i < kLayouts; ++i) t->RefreshText();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLayouts));
}
BENCHMARK(BM_TextLayoutsOverTheFontManager);

void BM_TextLayouts(benchmark::State& state) {
  XTextInstance* t = Text();
  XFontManager::GetInstance()->SetImplementation(&g_Fonts);
  for (auto _ : state) {
    for (uint32_t i = 0; i < kLayouts; ++i) t->RefreshText();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLayouts));
}
BENCHMARK(BM_TextLayouts);

// The reference: the pen walk of one line, writing each glyph's text and shadow sprite.
void BM_PlainLoopWritingTheSameSprites(benchmark::State& state) {
  std::vector<float> widths(kChars);
  for (uint32_t i = 0; i < kChars; ++i) widths[i] = XrmTest::TextGlyphWidth(static_cast<uint8_t>(kLine[i])) * 0.5f;
  std::vector<XCoord3f> positions(2 * kChars);
  std::vector<XVector2f> sizes(2 * kChars);
  std::vector<uint16_t> frames(2 * kChars);
  for (auto _ : state) {
    for (uint32_t layout = 0; layout < kLayouts; ++layout) {
      float x = widths[0];
      for (uint32_t i = 0; i < kChars; ++i) {
        const float w = widths[i];
        positions[kChars + i] = XCoord3f{x, 0.0f, 0.0f};
        positions[i] = XCoord3f{x + 0.1f, -0.1f, 0.0f};
        sizes[kChars + i] = sizes[i] = XVector2f{w, 0.5f};
        frames[kChars + i] = frames[i] = static_cast<uint16_t>(kLine[i]);
        if (i + 1 < kChars) x += w + widths[i + 1];
      }
      benchmark::DoNotOptimize(positions.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLayouts));
}
BENCHMARK(BM_PlainLoopWritingTheSameSprites);

}  // namespace

int main(int argc, char** argv) {
  return RunResourceBenchmarks(argc, argv, kResourceTypeText, 4, [] {
    Text()->Release();
    ManagerText()->Release();
    FontManager::GetInstance()->Cleanup();
  });
}
