// Sound files for tests and fuzz seeds, written with libsndfile: 16-bit PCM CAF files of given
// samples, and the sample patterns the playback checks recognise.
#pragma once
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace VunksTest {

// Writes interleaved samples as a CAF file of 16-bit PCM; false when libsndfile cannot.
inline bool WriteCaf(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_CAF | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
  const bool ok = sf_writef_short(f, samples.data(), frames) == frames;
  return sf_close(f) == 0 && ok;
}

// A mono pattern whose every sample is non-zero and tells its position: 1000 + (i mod 20000).
inline int16_t PatternSample(uint64_t i) { return static_cast<int16_t>(1000 + i % 20000); }
inline std::vector<int16_t> Pattern(uint32_t frames, uint64_t first = 0) {
  std::vector<int16_t> s(frames);
  for (uint32_t i = 0; i < frames; ++i) s[i] = PatternSample(first + i);
  return s;
}

// A sine of hz at rate, amplitude amp (of 32767), frames long.
inline std::vector<int16_t> Sine(double hz, int rate, uint32_t frames, double amp = 0.5) {
  std::vector<int16_t> s(frames);
  for (uint32_t i = 0; i < frames; ++i)
    s[i] = static_cast<int16_t>(std::lround(amp * 32767.0 * std::sin(2.0 * M_PI * hz * i / rate)));
  return s;
}

}  // namespace VunksTest
