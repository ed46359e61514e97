// The decoders: CAF 16-bit and Ogg Vorbis files read as 44100 Hz frames, conversion of other
// rates, rewinding, refused files, and the duration arithmetic.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Support/AudioTestFiles.h"
#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Classes/SndFileDecoder.h"

namespace {

// GoogleTest builds a new fixture for each test, so files of one test are not seen by another.
class SndFileDecoderTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return m_Folder.File(name); }
  VunksTest::TempFolder m_Folder{"vunks-decoder"};
};

// Samples are interleaved, so 88200 floats in two channels are 44100 frames. Returns false when
// the file cannot be opened, written in full or closed.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
  const bool ok = sf_writef_float(f, samples.data(), frames) == frames;
  // sf_close stands first so that the file is closed even after a short write.
  return sf_close(f) == 0 && ok;
}

}  // namespace

TEST_F(SndFileDecoderTest, ACafAt44100IsReadAsItIsAndRewinds) {
  const std::vector<int16_t> stereo = VunksTest::Pattern(2 * 5000);
  ASSERT_TRUE(VunksTest::WriteCaf(File("s.caf"), stereo, 2, 44100));
  auto d = SndFileDecoder::Open(File("s.caf").c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetChannels(), 2u);
  EXPECT_EQ(d->GetSampleRate(), 44100u);
  EXPECT_EQ(d->GetLengthFrames(), 5000);
  // Room for 1000 frames more than the file has, so that the second read asks beyond the end and
  // must report a short count.
  std::vector<int16_t> got(2 * 6000);
  EXPECT_EQ(d->Read(got.data(), 3000), 3000u);
  EXPECT_EQ(d->Read(got.data() + 6000, 3000), 2000u);  // the end
  // Drops the 2000 samples past the end that no read filled, leaving 10000 to compare with the
  // source.
  got.resize(2 * 5000);
  EXPECT_EQ(got, stereo);
  EXPECT_EQ(d->Read(got.data(), 10), 0u);
  ASSERT_TRUE(d->Rewind());
  EXPECT_EQ(d->Read(got.data(), 1), 1u);
  EXPECT_EQ(got[0], stereo[0]);
}

TEST_F(SndFileDecoderTest, OtherRatesAreConvertedToExactlyTheirLengthAt44100) {
  // Expected lengths are frames * 44100 / rate, rounded down: 777 frames at 32000 Hz give 1070.8,
  // hence 1070.
  const struct {
    int rate;
    uint32_t frames;
    int64_t at44100;
  } cases[] = {{22050, 22050, 44100}, {11025, 1000, 4000}, {48000, 48000, 44100}, {32000, 777, 1070}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    ASSERT_TRUE(VunksTest::WriteCaf(File("r.caf"), VunksTest::Sine(300.0, c.rate, c.frames), 1, c.rate));
    auto d = SndFileDecoder::Open(File("r.caf").c_str());
    ASSERT_NE(d, nullptr);
    std::vector<int16_t> out(200000);
    // Reading in pieces of 1000 also checks that the converter carries its position across calls;
    // a restart at each call would break the sine.
    uint64_t total = 0;
    while (uint32_t n = d->Read(out.data() + total, 1000)) total += n;
    EXPECT_EQ(static_cast<int64_t>(total), c.at44100);
    // The converted sine matches the sine at 44100 Hz to a few steps, away from the ends
    // (where the conversion's filter runs out of file).
    const std::vector<int16_t> expected = VunksTest::Sine(300.0, 44100, static_cast<uint32_t>(total));
    // The skipped margin grows with the upsampling ratio: 32 frames for 48000 Hz, 64 for 32000, 96
    // for 22050 and 160 for 11025.
    const uint64_t edge = 32u * (44100u / static_cast<uint32_t>(c.rate) + 1u);
    int worst = 0;
    // The test i + edge < total avoids total - edge, which would wrap in unsigned arithmetic if
    // the decoder returned too little.
    for (uint64_t i = edge; i + edge < total; ++i) worst = std::max(worst, std::abs(out[i] - expected[i]));
    EXPECT_LE(worst, 4);
  }
}

TEST_F(SndFileDecoderTest, OggVorbisMusicDecodes) {
  // Left carries 220 Hz and right 330 Hz, so swapped or mixed channels would fail the comparison
  // of left samples below.
  std::vector<float> stereo(2 * 44100);
  for (size_t i = 0; i < 44100; ++i) {
    stereo[2 * i] = 0.4f * static_cast<float>(std::sin(2 * M_PI * 220.0 * i / 44100));
    stereo[2 * i + 1] = 0.4f * static_cast<float>(std::sin(2 * M_PI * 330.0 * i / 44100));
  }
  ASSERT_TRUE(WriteOgg(File("m.ogg"), stereo, 2, 44100));
  auto d = SndFileDecoder::Open(File("m.ogg").c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetChannels(), 2u);
  EXPECT_EQ(d->GetLengthFrames(), 44100);
  std::vector<int16_t> out(2 * 44100);
  EXPECT_EQ(d->Read(out.data(), 44100), 44100u);
  double err = 0;
  // Dividing by 32768 brings the 16-bit output to the float scale of the source. The first and
  // last thousand or so frames are left out.
  for (size_t i = 1000; i < 43000; ++i) err = std::max(err, std::fabs(out[2 * i] / 32768.0 - stereo[2 * i]));
  EXPECT_LT(err, 0.05);  // lossy, but the same tone
}

TEST_F(SndFileDecoderTest, FilesThatAreNotOursAreRefused) {
  // Three channels are refused though the container and the sample format are right.
  ASSERT_TRUE(VunksTest::WriteCaf(File("three.caf"), std::vector<int16_t>(3 * 100, 1), 3, 44100));
  ASSERT_TRUE(VunksTest::WriteCaf(File("whole.caf"), VunksTest::Pattern(20000), 1, 44100));
  std::ifstream in(File("whole.caf"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The start of the file is intact here and only its last 1000 bytes are gone, so the refusal has
  // to come from noticing missing data.
  std::ofstream(File("cut.caf"), std::ios::binary) << bytes.substr(0, bytes.size() - 1000);
  // 30 bytes end inside the CAF description chunk: 8 bytes of file header, 12 of chunk header and
  // 10 of the 32 description bytes.
  std::ofstream(File("head.caf"), std::ios::binary) << bytes.substr(0, 30);
  std::ofstream(File("text.caf"), std::ios::binary) << "RIFF? no: just some text\n";
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  // A valid WAV under a .caf name: the content decides, not the extension.
  SNDFILE* wav = sf_open(File("wave.caf").c_str(), SFM_WRITE, &info);
  ASSERT_NE(wav, nullptr);
  const short one[4] = {1, 2, 3, 4};
  sf_write_short(wav, one, 4);
  sf_close(wav);
  // The right container with float samples, where 16-bit ones are required.
  info.format = SF_FORMAT_CAF | SF_FORMAT_FLOAT;
  SNDFILE* floats = sf_open(File("float.caf").c_str(), SFM_WRITE, &info);
  ASSERT_NE(floats, nullptr);
  sf_write_short(floats, one, 4);
  sf_close(floats);
  for (const char* name : {"three.caf", "cut.caf", "head.caf", "text.caf", "wave.caf", "float.caf", "missing.caf"})
    EXPECT_EQ(SndFileDecoder::Open(File(name).c_str()), nullptr) << name;
  // The uncut file opens, so the refusals of its two shortened copies come from the cutting and
  // not from the way it was written.
  EXPECT_NE(SndFileDecoder::Open(File("whole.caf").c_str()), nullptr);
  EXPECT_EQ(SndFileDecoder::Open(nullptr), nullptr);
}

TEST(AudioDurationTest, FramesAtTheirRateToMilliseconds) {
  // Results round down: 500 frames at 44100 Hz are 11.3 ms, giving 11, and 44099 give 999. A
  // negative length or a zero rate gives 0 instead of a wrapped value or a division by zero.
  const struct {
    int64_t frames;
    uint32_t rate;
    uint32_t ms;
  } cases[] = {{22050, 22050, 1000}, {44100, 44100, 1000}, {4410, 44100, 100}, {500, 44100, 11},
               {1, 22050, 0},        {-1, 44100, 0},       {100, 0, 0},        {48000, 48000, 1000},
               {44099, 44100, 999}};
  for (const auto& c : cases) EXPECT_EQ(AudioDurationMs(c.frames, c.rate), c.ms) << c.frames << "@" << c.rate;
}
