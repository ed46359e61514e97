// The legacy text block while it scrolls: one update of a block of 200 lines (20 of them in
// its band, faded and cut at its edges) beside a plain loop that moves as many positions
// through the same wrap-around, with no text nodes; in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEndBenchMain.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmUnit.h"
#include "XrmTemplates.h"

namespace {

constexpr uint32_t kLines = TextBlock::kMaxLines;
constexpr float kLineHeight = 10, kBand = 200;

void LoadResources() {
  ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
  XBaseResourceDescriptor* all[] = {font.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("TextBlockBench", all, 1) != ZEL_OK) std::abort();
}

// 197 lines of text and the three closing lines of an overflowing text.
std::string TextOf197Lines() {
  std::string text;
  for (uint32_t i = 0; i < kLines - 3; ++i) text += "Line of the scrolling text " + std::to_string(i) + "\\n";
  return text;
}

void BM_TextBlockUpdateOf200Lines(benchmark::State& state) {
  TextBlock block;
  block.Setup(0, 0, 40, true, true, XColor4ub{255, 255, 255, 255}, kLineHeight, 0, kBand, XColor4ub{0, 0, 0, 255},
              false, 0, true);
  block.SetScroller(nullptr, nullptr);
  block.SetText(TextOf197Lines().c_str(), 1000, true, 400);
  if (block.GetTotalLines() != kLines) state.SkipWithError("the text did not fill the 200 lines");
  uint32_t now = 1000;
  block.Update(now += 4000, false);  // past the first rest: every update scrolls
  for (auto _ : state) {
    block.Update(now += 20, false);
    benchmark::DoNotOptimize(block.GetScrollOffset());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_TextBlockUpdateOf200Lines);

// The same walk over 200 stored positions: each line's offset wrapped round the loop and its
// y written, nothing drawn.
void BM_PlainLoopOver200Positions(benchmark::State& state) {
  std::vector<XVector3> positions(kLines, XVector3{0, 0, 0});
  const float pitch = kLineHeight, loop = static_cast<float>(kLines) * pitch;
  float offset = 0;
  for (auto _ : state) {
    offset -= 0.2f;
    if (offset < -pitch) offset += loop;
    float o = offset;
    for (XVector3& p : positions) {
      if (o > loop - pitch) o -= loop;
      p.y = -o;
      o += pitch;
    }
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PlainLoopOver200Positions);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {512, 16, 16}, &LoadResources); }
