// The area-fitted text: the wrap of a 4 KB text into a 300-unit-wide area (words broken, the
// size searched, the lines built, coloured and placed) beside as many text-instance SetText and
// GetTextSize pairs as the text has words (measuring each word through an instance); and the
// layout of a 600-character paragraph limited to one line (the size search at its longest,
// both passes) beside breaking the same text into words alone; in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEndBenchMain.h"
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XTextInstance.h"
#include "XrmTemplates.h"

namespace {

constexpr XColor4ub kWhite{255, 255, 255, 255}, kShadow{0, 0, 0, 255};

void LoadResources() {
  ZelIUnknown* made = XNullDescriptor::StaticClass()->CreateInstance();
  ZelPtr<XNullDescriptor> null(made ? static_cast<XNullDescriptor*>(static_cast<IXBaseResourceDescriptor*>(made))
                                    : nullptr);
  if (!null) std::abort();
  null->SetResourceId("NULL");
  ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
  XBaseResourceDescriptor* all[2] = {null.Get(), font.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("AreaTextBench", all, 2) != ZEL_OK) std::abort();
}

// Words of two to nine letters, one space apart, up to length bytes; the words into out.
std::string MakeText(size_t length, std::vector<std::string>* out) {
  std::string text;
  uint32_t seed = 12345;
  while (text.size() < length) {
    seed = seed * 1103515245u + 12345u;
    const size_t n = 2 + (seed >> 16) % 8;
    std::string word;
    for (size_t i = 0; i < n; ++i) word += static_cast<char>('a' + (seed >> (i + 3)) % 26);
    if (text.size() + word.size() + 1 > length) break;
    if (!text.empty()) text += ' ';
    text += word;
    if (out) out->push_back(word);
  }
  return text;
}

ZelPtr<Q7_LimitedAreaText> MakeArea(const char* text, float width, float height, int32_t lineLimit) {
  ZelPtr<Q7_LimitedAreaText> t =
      Q7_LimitedAreaText::Create(text, width, height, 0, 30, 10, 20, kWhite, kShadow, true, nullptr, lineLimit);
  if (!t) std::abort();
  t->Initialize();
  t->GraphicUpdate(0);
  return t;
}

std::vector<std::string> g_Words;
const std::string& FourKilobytes() {
  static const std::string text = MakeText(4096, &g_Words);
  return text;
}

// Two texts in turn that differ in their first letter, so that every set breaks and wraps anew.
void BM_WrapFourKilobytesInto300Units(benchmark::State& state) {
  const std::string a = FourKilobytes();
  std::string b = a;
  b[0] = b[0] == 'z' ? 'y' : 'z';
  ZelPtr<Q7_LimitedAreaText> t = MakeArea(a.c_str(), 300, 4000, -1);
  if (t->GetLineCount() < 2) state.SkipWithError("the text was not wrapped");
  uint32_t i = 0;
  for (auto _ : state) {
    t->SetText((++i & 1) ? b.c_str() : a.c_str());
    t->GraphicUpdate(i);
    benchmark::DoNotOptimize(t->GetLineCount());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_Words.size()));
  state.counters["lines"] = t->GetLineCount();
  t->CleanUp();
}
BENCHMARK(BM_WrapFourKilobytesInto300Units);

void BM_SetTextAndMeasureEachWordOfIt(benchmark::State& state) {
  FourKilobytes();
  ZelPtr<XTextInstance> instance = ScrollingText::CreateFontInstance(31);
  if (!instance) {
    state.SkipWithError("no text instance");
    return;
  }
  instance->SetScale({15, 15, 1}, false);
  for (auto _ : state) {
    float total = 0;
    for (const std::string& word : g_Words) {
      instance->SetText(word.c_str());
      total += instance->GetTextSize();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_Words.size()));
}
BENCHMARK(BM_SetTextAndMeasureEachWordOfIt);

const std::string& Paragraph() {
  static const std::string text = MakeText(600, nullptr);
  return text;
}

// The area changes by half a unit in turn: laid out anew from the words already broken.
void BM_LayoutParagraphOnOneLine(benchmark::State& state) {
  ZelPtr<Q7_LimitedAreaText> t = MakeArea(Paragraph().c_str(), 300, 40, 1);
  if (t->GetLineCount() != 1) state.SkipWithError("not one line");
  uint32_t i = 0;
  for (auto _ : state) {
    t->SetArea((++i & 1) ? 300.5f : 300.0f, 40);
    t->GraphicUpdate(i);
    benchmark::DoNotOptimize(t->GetChosenSize());
  }
  t->CleanUp();
}
BENCHMARK(BM_LayoutParagraphOnOneLine);

void BM_BreakParagraphIntoWords(benchmark::State& state) {
  ZelPtr<Q7_LimitedAreaText> t = MakeArea(Paragraph().c_str(), 300, 40, 1);
  for (auto _ : state) {
    t->BreakWords();
    benchmark::DoNotOptimize(t->GetWords().size());
  }
  t->CleanUp();
}
BENCHMARK(BM_BreakParagraphIntoWords);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {1024, 16, 16}, &LoadResources); }
