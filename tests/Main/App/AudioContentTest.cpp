// The game's sounds as the build makes them into the runtime tree: a file for every name the
// code can ask for, each decodable, loud enough and of the right length; looping sounds join
// their ends to their starts without a click; and the sounds with telling names sound like
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/MusicTracks.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksiPhoneZIZ/Classes/SndFileDecoder.h"

namespace {

const std::string kAudio = VUNKS_AUDIO_DIR;

struct Sound {
  bool ok = false;
  uint32_t channels = 0;
  uint32_t rate = 0;
  std::vector<std::vector<double>> channel;  // samples at the file's rate, -1..1
  double Seconds() const { return channel.empty() || rate == 0 ? 0 : static_cast<double>(channel[0].size()) / rate; }
  const std::vector<double>& Mono() const { return channel[0]; }
};

Sound Load(const std::string& file) {
  Sound s;
  auto d = SndFileDecoder::Open((kAudio + "/" + file).c_str());
  if (!d) return s;
  s.ok = true;
  s.channels = d->GetChannels();
  s.rate = d->GetSampleRate();
  s.channel.resize(s.channels);
  std::vector<int16_t> block(4096 * s.channels);
  while (uint32_t n = d->Read(block.data(), 4096))
    for (uint32_t i = 0; i < n; ++i)
      for (uint32_t c = 0; c < s.channels; ++c) s.channel[c].push_back(block[i * s.channels + c] / 32768.0);
  return s;
}

double Rms(const std::vector<double>& x, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, x.size());
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += x[i] * x[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

double Dbfs(const Sound& s) {
  double sum = 0, n = 0;
  for (const auto& c : s.channel)
    for (double v : c) sum += v * v, ++n;
  return n ? 10 * std::log10(sum / n + 1e-30) : -300;
}

// The step at the seam (last sample to first) within the largest step inside the sound.
bool JoinsWithoutAClick(const Sound& s, std::string* why) {
  for (const auto& x : s.channel) {
    double largest = 0;
    for (size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
    const double seam = std::fabs(x.front() - x.back());
    if (seam > largest) {
      *why = "seam step " + std::to_string(seam) + " above the largest inner step " + std::to_string(largest);
      return false;
    }
  }
  return true;
}

// One-pole low-pass at hz, for samples at rate Hz.
std::vector<double> LowPass(const std::vector<double>& x, double hz, double rate) {
  const double a = 1 - std::exp(-2 * M_PI * hz / rate);
  std::vector<double> y(x.size());
  double v = 0;
  for (size_t i = 0; i < x.size(); ++i) y[i] = v += a * (x[i] - v);
  return y;
}

double EnergyShare(const std::vector<double>& part, const std::vector<double>& whole, size_t from, size_t to) {
  const double w = Rms(whole, from, to);
  return w > 0 ? std::pow(Rms(part, from, to) / w, 2) : 0;
}

// The pitch of the sound's n samples from `from` by autocorrelation (80-2500 Hz), at the
// sound's own rate (speech is 22,050 Hz), or 0 when nothing is periodic enough there.
double Pitch(const Sound& s, size_t from, size_t n) {
  const std::vector<double>& x = s.Mono();
  if (s.rate == 0) return 0;
  if (from + n > x.size()) n = x.size() > from ? x.size() - from : 0;
  const size_t minLag = s.rate / 2500, maxLag = std::min<size_t>(s.rate / 80, n / 2);
  std::vector<double> r(maxLag + 1, 0.0);
  double best = 0;
  for (size_t lag = minLag; lag < maxLag; ++lag) {
    double num = 0, a = 0, b = 0;
    for (size_t i = from; i + lag < from + n; ++i) {
      num += x[i] * x[i + lag];
      a += x[i] * x[i];
      b += x[i + lag] * x[i + lag];
    }
    r[lag] = a > 0 && b > 0 ? num / std::sqrt(a * b) : 0;
    best = std::max(best, r[lag]);
  }
  if (best <= 0.6) return 0;
  // The shortest period that correlates nearly as well: multiples of it correlate too.
  for (size_t lag = minLag + 1; lag + 1 < maxLag; ++lag)
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return static_cast<double>(s.rate) / static_cast<double>(lag);
  return 0;
}

// A sine of hz for the seconds given, sampled at rate.
Sound Tone(uint32_t rate, double hz, double seconds) {
  Sound s;
  s.ok = true;
  s.channels = 1;
  s.rate = rate;
  s.channel.resize(1);
  for (size_t i = 0; i < static_cast<size_t>(seconds * rate); ++i)
    s.channel[0].push_back(0.5 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
  return s;
}

// The measures read a sound at its own rate: speech is 22,050 Hz, the effects 44,100.
TEST(AudioContentTest, LengthPitchAndFilterAreMeasuredAtTheSoundsOwnRate) {
  for (uint32_t rate : {22050u, 44100u}) {
    SCOPED_TRACE(rate);
    const Sound tone = Tone(rate, 441.0, 0.5);
    EXPECT_NEAR(tone.Seconds(), 0.5, 0.001);
    EXPECT_NEAR(Pitch(tone, 0, 2048), 441.0, 441.0 * 0.03);
    // A 441 Hz tone through a 4 kHz low-pass keeps nearly all of its energy, through 100 Hz little.
    EXPECT_GT(EnergyShare(LowPass(tone.Mono(), 4000, rate), tone.Mono(), 0, tone.Mono().size()), 0.8);
    EXPECT_LT(EnergyShare(LowPass(tone.Mono(), 100, rate), tone.Mono(), 0, tone.Mono().size()), 0.2);
  }
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The effects the recipes mark as loops.
std::set<std::string> LoopingEffects() {
  std::set<std::string> loops;
  std::ifstream in(std::string(VUNKS_AUDIO_SOURCE) + "/Effects.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.find('=') == std::string::npos) continue;
    const std::string name = line.substr(0, line.find_first_of(" ="));
    std::istringstream words(line.substr(0, line.find(';')));
    for (std::string w; words >> w;)
      if (w == "loop") loops.insert(name);
  }
  return loops;
}

std::vector<std::string> MiscNames() {
  std::set<std::string> names;
  for (uint32_t i = 0; i < BaseSound::kNumMiscSounds; ++i) names.insert(BaseSound::GetMiscEntry(i));
  for (const char* n : kCodeOnlySounds) names.insert(n);
  return {names.begin(), names.end()};
}

}  // namespace

TEST(AudioContentTest, EveryEffectTheCodeCanAskForIsThereAndFit) {
  for (const std::string& name : MiscNames()) {
    SCOPED_TRACE(name);
    const Sound s = Load("Misc/" + name + ".caf");  // "bfloSnort3.caf" lives in "bfloSnort3.caf.caf"
    ASSERT_TRUE(s.ok);
    EXPECT_TRUE(s.channels == 1 || s.channels == 2);
    EXPECT_EQ(s.rate, 44100u);
    EXPECT_GT(Dbfs(s), -40.0);
    EXPECT_GT(s.Seconds(), 0.0);
    EXPECT_LE(s.Seconds(), 5.0);
  }
}

TEST(AudioContentTest, EveryVoiceSaysEveryLine) {
  ASSERT_GT(GetSpeechBankCount(), 1);
  // Bank 0 is the general bank "Misc", no voice.
  for (uint32_t v = 1; v < static_cast<uint32_t>(GetSpeechBankCount()); ++v) {
    for (uint32_t i = 0; i < BaseSound::kNumSpeechLines; ++i) {
      const std::string file =
          std::string("Speech/") + GetSpeechBankName(v).c_str() + "/" + BaseSound::GetSpeechEntry(i) + ".caf";
      SCOPED_TRACE(file);
      const Sound s = Load(file);
      ASSERT_TRUE(s.ok);
      EXPECT_EQ(s.channels, 1u);
      EXPECT_TRUE(s.rate == 44100 || s.rate == 22050);
      EXPECT_GT(Dbfs(s), -40.0);
      EXPECT_LE(s.Seconds(), 5.0);
    }
  }
}

// The speech file gives exactly the catalogue's voices (rows 1 on, letter for letter) a setting
// each, and no two settings sound alike: each pair differs in its espeak-ng voice or variant and
// in pitch (by 5 of 99) or speed (by 10 words a minute).
TEST(AudioContentTest, EachCatalogueVoiceHasASettingOfItsOwn) {
  struct Setting {
    std::string voice;
    int pitch = 0, speed = 0;
  };
  std::map<std::string, Setting> settings;
  std::ifstream in(std::string(VUNKS_AUDIO_SOURCE) + "/Speech.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(":Voice ", 0) != 0) continue;
    std::istringstream words(line.substr(7));
    std::string name;
    Setting s;
    ASSERT_TRUE(words >> name >> s.voice >> s.pitch >> s.speed) << line;
    EXPECT_TRUE(settings.emplace(name, s).second) << name << " has two settings";
  }
  std::set<std::string> catalogue;
  for (uint32_t v = 1; v < static_cast<uint32_t>(GetSpeechBankCount()); ++v) catalogue.insert(GetSpeechBankName(v).c_str());
  std::set<std::string> given;
  for (const auto& [name, s] : settings) given.insert(name);
  EXPECT_EQ(given, catalogue);
  for (auto a = settings.begin(); a != settings.end(); ++a)
    for (auto b = std::next(a); b != settings.end(); ++b) {
      const Setting &x = a->second, &y = b->second;
      EXPECT_NE(x.voice, y.voice) << a->first << " and " << b->first;
      EXPECT_TRUE(std::abs(x.pitch - y.pitch) >= 5 || std::abs(x.speed - y.speed) >= 10) << a->first << " and " << b->first;
    }
}

TEST(AudioContentTest, EveryMusicTrackIsLongStereoAndLoopsWithoutAClick) {
  for (const char* track : kMusicTracks) {
    SCOPED_TRACE(track);
    const Sound s = Load(std::string("Music/") + track + ".ogg");
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.channels, 2u);
    EXPECT_EQ(s.rate, 44100u);
    EXPECT_GE(s.Seconds(), 30.0);
    EXPECT_GT(Dbfs(s), -40.0);
    std::string why;
    EXPECT_TRUE(JoinsWithoutAClick(s, &why)) << why;
  }
}

TEST(AudioContentTest, LoopingEffectsAreMarkedAndJoinWithoutAClick) {
  const std::set<std::string> loops = LoopingEffects();
  // The sounds the weapons and the world play looping.
  std::set<std::string> wanted = {"fuse", "blowtorch", "WingFlapLoop", "sheepflaploop", "OldLadyLoop", "sentryFireLoop"};
  for (const std::string& name : MiscNames())
    if (Lower(name).find("loop") != std::string::npos) wanted.insert(name);
  for (const std::string& name : wanted) EXPECT_TRUE(loops.count(name)) << name << " is not marked as a loop";
  for (const std::string& name : loops) {
    SCOPED_TRACE(name);
    const Sound s = Load("Misc/" + name + ".caf");
    ASSERT_TRUE(s.ok);
    std::string why;
    EXPECT_TRUE(JoinsWithoutAClick(s, &why)) << why;
  }
}

TEST(AudioContentTest, SoundsWithTellingNamesSoundLikeThem) {
  // Explosions: a noise burst over a low rumble, decaying.
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "explosion_" + std::to_string(i);
    SCOPED_TRACE(name);
    const Sound s = Load("Misc/" + name + ".caf");
    ASSERT_TRUE(s.ok);
    const std::vector<double>& x = s.Mono();
    const size_t n = x.size(), burst = 4410;
    const std::vector<double> low = LowPass(x, 150, s.rate), belowKHz = LowPass(x, 1000, s.rate);
    std::vector<double> high(n);
    for (size_t k = 0; k < n; ++k) high[k] = x[k] - belowKHz[k];
    EXPECT_GT(EnergyShare(high, x, 0, burst), 0.15) << "no noise burst";
    EXPECT_GT(EnergyShare(low, x, 0, n), 0.15) << "no low rumble";
    EXPECT_LT(Rms(x, 3 * n / 4, n), 0.3 * Rms(x, 0, n / 4)) << "not decaying";
  }
  // Impacts: short low thuds.
  for (const std::string& name : MiscNames()) {
    if (Lower(name).find("impact") == std::string::npos) continue;
    SCOPED_TRACE(name);
    const Sound s = Load("Misc/" + name + ".caf");
    ASSERT_TRUE(s.ok);
    const std::vector<double>& x = s.Mono();
    EXPECT_LE(s.Seconds(), 0.6);
    EXPECT_GT(EnergyShare(LowPass(x, 300, s.rate), x, 0, x.size()), 0.4) << name << " is not a thud";
    EXPECT_LT(Rms(x, x.size() / 2, x.size()), 0.5 * Rms(x, 0, x.size() / 4)) << "not decaying";
  }
  // "cursorselect": a short blip.
  {
    const Sound s = Load("Misc/cursorselect.caf");
    ASSERT_TRUE(s.ok);
    EXPECT_LE(s.Seconds(), 0.15);
    EXPECT_GT(Pitch(s, 0, 1024), 500.0);
  }
  // "timertick" and "hotseattick": two different ticks.
  {
    const Sound a = Load("Misc/timertick.caf"), b = Load("Misc/hotseattick.caf");
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_LE(a.Seconds(), 0.1);
    EXPECT_LE(b.Seconds(), 0.1);
    const double pa = Pitch(a, 0, 1024), pb = Pitch(b, 0, 1024);
    ASSERT_GT(pa, 0.0);
    ASSERT_GT(pb, 0.0);
    EXPECT_GT(std::max(pa, pb) / std::min(pa, pb), 1.5) << pa << " and " << pb;
  }
  // "donkeybray": a bray going back and forth between two pitches.
  {
    const Sound s = Load("Misc/donkeybray.caf");
    ASSERT_TRUE(s.ok);
    std::vector<double> pitches;
    for (size_t at = 0; at + 2048 < s.Mono().size(); at += 1024)
      if (const double p = Pitch(s, at, 2048)) pitches.push_back(p);
    ASSERT_GE(pitches.size(), 8u);
    std::vector<double> sorted = pitches;
    std::sort(sorted.begin(), sorted.end());
    const double split = std::sqrt(sorted.front() * sorted.back());
    EXPECT_GT(sorted.back() / sorted.front(), 1.5) << "one pitch only";
    int switches = 0;
    for (size_t i = 1; i < pitches.size(); ++i) switches += (pitches[i] > split) != (pitches[i - 1] > split);
    EXPECT_GE(switches, 3) << "the two tones do not alternate";
  }
  // "twang3": a plucked twang, sharp at once and dying away.
  {
    const Sound s = Load("Misc/twang3.caf");
    ASSERT_TRUE(s.ok);
    const std::vector<double>& x = s.Mono();
    const auto peak = std::max_element(x.begin(), x.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_LT(peak - x.begin(), 882) << "no sharp attack";
    EXPECT_LT(Rms(x, 3 * x.size() / 4, x.size()), 0.3 * Rms(x, 0, x.size() / 4)) << "not dying away";
    const double p = Pitch(s, 8820, 4096);
    EXPECT_GT(p, 100.0);
    EXPECT_LT(p, 1000.0);
  }
}
