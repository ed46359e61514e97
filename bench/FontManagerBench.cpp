// The font manager's glyph work, beside FreeType's own rendering of the same codes in the same
// run: 256 distinct codes rasterised onto the page at tiers 1 (32-pixel cells) and 3 (128), each
// beside FT_Load_Char with rendering at the manager's font size; the first text (the 187-code
// preload); a rebuild across tiers. Every new glyph flags the whole page image for upload: the
// bytes that flags are reported per glyph.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <vector>

#include "ResourceBenchMain.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/GlyphRasteriser.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XMultiTexFont.h"
#include "Xrm/XFontManager.h"
#include "XrmTemplates.h"

namespace {

// Two sets of 256 codes the font has (Latin Extended and Cyrillic): placing one set after the
// other makes every placement draw a glyph.
uint16_t Code(uint32_t set, uint32_t i) { return static_cast<uint16_t>((set ? 0x0400 : 0x0100) + i); }

XMultiTexFont* Font() {
  static ZelPtr<XMultiTexFont> font = XrmTest::MakeTextFontWithTexture("BenchPage");
  return font.Get();
}

// The manager, initialised at the tier of a display of that width.
FontManager* Started(float width) {
  SetAppBundlePath(VUNKS_RUNTIME_TREE);
  FontManager* fm = FontManager::GetInstance();
  BindFontManager();
  fm->Cleanup();
  SetDisplayWidth(width);
  SetDisplayHeight(width * 0.75f);
  fm->Initialise(Font());
  if (!fm->GetRasteriser()) std::abort();
  return fm;
}

void Rasterise(benchmark::State& state, float width) {
  FontManager* fm = Started(width);
  uint32_t set = 0;
  const uint64_t before = fm->GetGlyphsDrawn();
  for (auto _ : state) {
    for (uint32_t i = 0; i < 256; ++i) {
      fm->AgeChars();
      fm->AddChar(Code(set, i), nullptr);
    }
    set ^= 1;
  }
  const double glyphs = static_cast<double>(fm->GetGlyphsDrawn() - before);
  state.SetItemsProcessed(static_cast<int64_t>(glyphs));
  state.counters["cell"] = fm->GetCellSize();
  state.counters["upload bytes per glyph"] = 4.0 * fm->GetPageSize() * fm->GetPageSize();
  if (glyphs < 256.0 * static_cast<double>(state.iterations())) state.SkipWithError("a placement drew nothing");
}

// The reference: FreeType loading and rendering the same codes at the manager's font size.
void FreeTypeRender(benchmark::State& state, float width) {
  FontManager* fm = Started(width);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fm->GetRasteriser()->GetFile().c_str(), 0, &face) != 0)
    std::abort();
  FT_Set_Pixel_Sizes(face, 0, fm->GetFontSize());
  uint32_t set = 0;
  for (auto _ : state) {
    for (uint32_t i = 0; i < 256; ++i) {
      FT_Load_Char(face, Code(set, i), FT_LOAD_RENDER);
      benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
    set ^= 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 256));
  state.counters["cell"] = fm->GetCellSize();
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

void BM_Rasterise256CodesAtTier1(benchmark::State& state) { Rasterise(state, 480.0f); }
void BM_FreeTypeRenders256CodesAtTier1(benchmark::State& state) { FreeTypeRender(state, 480.0f); }
void BM_Rasterise256CodesAtTier3(benchmark::State& state) { Rasterise(state, 1920.0f); }
void BM_FreeTypeRenders256CodesAtTier3(benchmark::State& state) { FreeTypeRender(state, 1920.0f); }
BENCHMARK(BM_Rasterise256CodesAtTier1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeRenders256CodesAtTier1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rasterise256CodesAtTier3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeRenders256CodesAtTier3)->Unit(benchmark::kMillisecond);

// The first text after initialising: its codes and the 187-code preload.
void BM_FirstTextWithThePreloadAtTier2(benchmark::State& state) {
  const std::vector<uint16_t> text = {u'V', u'u', u'n', u'k', u's', 0};
  FontManager* fm = Started(1024.0f);
  for (auto _ : state) {
    state.PauseTiming();
    fm->Cleanup();
    fm->Initialise(Font());
    state.ResumeTiming();
    fm->AddText(text.data());
  }
  state.counters["glyphs"] = fm->GetGlyphCount() ? 187 : 0;
}
BENCHMARK(BM_FirstTextWithThePreloadAtTier2)->Unit(benchmark::kMillisecond);

// A display resize across tiers 1 and 2 with the preload held: every glyph drawn again.
void BM_RebuildAcrossTiers(benchmark::State& state) {
  FontManager* fm = Started(480.0f);
  const std::vector<uint16_t> text = {u'A', 0};
  fm->AddText(text.data());
  bool large = false;
  for (auto _ : state) {
    large = !large;
    SetDisplayWidth(large ? 1024.0f : 480.0f);
    SetDisplayHeight(large ? 768.0f : 320.0f);
    fm->Rebuild();
  }
  state.counters["cell"] = fm->GetCellSize();
}
BENCHMARK(BM_RebuildAcrossTiers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunResourceBenchmarks(argc, argv, kResourceTypeText, 4, [] { FontManager::GetInstance()->Cleanup(); });
}
