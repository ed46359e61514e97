// Decoding 10 s of the project's stereo music (Ogg Vorbis) into 16-bit frames at 44100 Hz,
// and a speech line converted from 22050 Hz, beside memcpy of the same decoded bytes. The
// files are the built runtime tree's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/SndFileDecoder.h"
#include "XBase/XLog.h"

namespace {

constexpr uint32_t kFrames = 10 * 44100;
const std::string kAudio = VUNKS_AUDIO_DIR;

// Frames decoded from the file (at most frames), or 0 when it cannot be opened.
uint32_t Decode(const std::string& file, std::vector<int16_t>& out, uint32_t frames) {
  auto d = SndFileDecoder::Open((kAudio + "/" + file).c_str());
  if (!d) return 0;
  out.resize(static_cast<size_t>(frames) * d->GetChannels());
  uint32_t got = 0;
  while (got < frames) {
    const uint32_t n = d->Read(out.data() + static_cast<size_t>(got) * d->GetChannels(), std::min(4096u, frames - got));
    if (n == 0) break;
    got += n;
  }
  return got;
}

void BM_DecodeStereoMusic(benchmark::State& state) {
  std::vector<int16_t> out;
  for (auto _ : state) {
    if (Decode("Music/title.ogg", out, kFrames) != kFrames) {
      state.SkipWithError("the built music track Music/title.ogg is missing or short");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrames * 4);
}
BENCHMARK(BM_DecodeStereoMusic)->Unit(benchmark::kMillisecond);

void BM_DecodeAndConvertSpeech(benchmark::State& state) {
  std::vector<int16_t> out;
  uint64_t frames = 0;
  for (auto _ : state) {
    const uint32_t n = Decode("Speech/Classic/youllregretthat.caf", out, kFrames);
    if (n == 0) {
      state.SkipWithError("the built speech line is missing");
      return;
    }
    frames += n;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(frames) * 2);
}
BENCHMARK(BM_DecodeAndConvertSpeech)->Unit(benchmark::kMillisecond);

// The reference: the decoded 10 s of stereo copied with memcpy.
void BM_MemcpyDecodedMusic(benchmark::State& state) {
  std::vector<int16_t> src(kFrames * 2, 7), dst(kFrames * 2);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * sizeof(int16_t));
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrames * 4);
}
BENCHMARK(BM_MemcpyDecodedMusic);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
