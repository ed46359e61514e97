// Builds the game's sounds from the recipes in Data/Audio, over libsndfile: nothing is taken
// from elsewhere.
//
//   MakeAudio effects RECIPES OUTDIR        every "Misc" effect: OUTDIR/Misc/<name>.caf
//   MakeAudio speech LINES VOICE OUTDIR     every speech line of VOICE, spoken by espeak-ng:
//                                           OUTDIR/Speech/<VOICE>/<line>.caf
//   MakeAudio music SCORE OUT.ogg           one music track, rendered and Ogg Vorbis encoded
//
// Effects and speech are mono CAF files of 16-bit PCM (effects at 44100 Hz, speech at the
// speaker's 22050 Hz); music is stereo 44100 Hz Ogg Vorbis. A sound marked as a loop has its
// end cross-faded into its start, so that it joins without a click; music renders its note
// tails round the end into the start for the same reason. Every sound is normalised to the
// same peak. The formats of the three source files are described in Data/Audio/README.md.
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; SpeechEnvironment walks the list up to its null
// end.
extern char** environ;

namespace {

// Samples per second of effects and music. Speech keeps the rate espeak-ng writes, so its path
// through WriteSound does not use this constant.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Ends the whole run with status 1 at the first error, so callers need no error path of their own.
// [[noreturn]] is what lets Envelope end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "MakeAudio: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

// Narrows the half-open range [a, b) from both ends; blank text ends with a == b and gives an
// empty string. The casts matter because isspace is undefined for negative char values.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Follows getline: "a,,b" gives three parts with an empty one in the middle, while "a," gives just
// "a" and empty text gives no parts at all.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> out;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, by)) out.push_back(cur);
  return out;
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole text must be used up, so "3s" fails as well as "abc". The finite check refuses "inf",
// "nan" and values too large for a double, such as "1e999".
double Number(const std::string& where, const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v)) Fail(where, "\"" + text + "\" is not a number");
  return v;
}

// Deterministic noise: the same recipe gives the same file on every machine.
class Noise {
 public:
  // Callers pass seeds that differ by 1 from layer to layer or part to part; the multiplication
  // spreads them over all the bits. A state of 0 would stay 0 for good in Next, and the added
  // constant keeps seed 0 from giving it.
  explicit Noise(uint64_t seed) : m_State(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  // One xorshift step. The top 53 bits fit a double exactly; divided by 2^52 they give 0 up to but
  // not including 2, so the result lies in [-1, 1). Each call moves the state on, so adding or
  // dropping a call changes all the noise after it.
  double Next() {
    m_State ^= m_State << 13;
    m_State ^= m_State >> 7;
    m_State ^= m_State << 17;
    return static_cast<double>(m_State >> 11) / static_cast<double>(1ull << 52) - 1.0;
  }

 private:
  uint64_t m_State;
};

// Xor, then multiply, wrapping modulo 2^64. The result seeds Noise, so changing it changes every
// sound with noise in it. std::hash would not do, as its values may differ between standard
// libraries.
uint64_t Hash(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// RBJ biquad filters.
class Biquad {
 public:
  // A q of 0.707, about 1/sqrt(2), gives the flattest pass band, without a bump at the cutoff.
  static Biquad LowPass(double hz, double q = 0.707) { return Make(hz, q, 0); }
  static Biquad HighPass(double hz, double q = 0.707) { return Make(hz, q, 1); }
  static Biquad BandPass(double hz, double q) { return Make(hz, q, 2); }
  // The output depends on the two inputs and outputs before it, so one filter serves one signal,
  // fed in order. Use the filter by reference: running a copy would lose the history.
  double Run(double x) {
    const double y = m_B0 * x + m_B1 * m_X1 + m_B2 * m_X2 - m_A1 * m_Y1 - m_A2 * m_Y2;
    m_X2 = m_X1;
    m_X1 = x;
    m_Y2 = m_Y1;
    m_Y1 = y;
    return y;
  }

 private:
  static Biquad Make(double hz, double q, int kind) {
    Biquad f;
    // Caps the frequency at 0.45 of the rate, 19845 Hz. At half the rate w would be pi, and
    // sin(w), and with it alpha, would fall to 0.
    const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double b0, b1, b2;
    if (kind == 0) {
      b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
    } else if (kind == 1) {
      b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
    } else {
      // This form of the band-pass has gain 1 at its centre whatever q is, so a narrower band does
      // not get louder there.
      b0 = alpha, b1 = 0, b2 = -alpha;
    }
    const double a0 = 1 + alpha;
    // Dividing by a0 here saves Run the division on each sample. For the low-pass the coefficients
    // give gain 1 at 0 Hz: 2(1 - c) over 2 - 2c.
    f.m_B0 = b0 / a0, f.m_B1 = b1 / a0, f.m_B2 = b2 / a0, f.m_A1 = -2 * c / a0, f.m_A2 = (1 - alpha) / a0;
    return f;
  }
  double m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
  // The last two inputs and outputs. Zero means silence came before the first sample.
  double m_X1 = 0, m_X2 = 0, m_Y1 = 0, m_Y2 = 0;
};

// Taking off the floor brings any phase into [0, 1), also the negative ones that fm can produce:
// -0.25 becomes 0.75. A name not tested below, "sine" among them, gives a sine.
double Wave(const std::string& wave, double phase) {  // phase in cycles
  const double p = phase - std::floor(phase);
  if (wave == "square") return p < 0.5 ? 0.8 : -0.8;
  if (wave == "saw") return 2 * p - 1;
  // Rises from -1 at p = 0 to 1 at p = 0.5 and falls back: 0.25 and 0.75 both give 0.
  if (wave == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  return std::sin(2 * kPi * p);
}

// ---- Effects ---------------------------------------------------------------------------------

// One layer of an effect: a source (tone, chirp, noise, filtered, pluck, fm) under an
// envelope, optionally filtered and tremoloed, placed at a start time.
struct Layer {
  std::string kind;
  // Kept as text and turned into numbers by Get while the layer renders, so a malformed value is
  // reported then and not by ParseRecipe. A key given twice keeps its last value.
  std::map<std::string, std::string> args;
  double Get(const std::string& where, const std::string& key, double fallback) const {
    const auto a = args.find(key);
    return a == args.end() ? fallback : Number(where, a->second);
  }
  std::string Text(const std::string& key, const std::string& fallback) const {
    const auto a = args.find(key);
    return a == args.end() ? fallback : a->second;
  }
};

struct Recipe {
  std::string name;
  // In seconds. The 0 stands for "not given", which ParseRecipe refuses.
  double length = 0;
  bool loop = false;
  // The peak that the finished mix is scaled to, not a factor on the layers: with 0.8 the loudest
  // sample ends at 0.8 of full scale however many layers add up.
  double gain = 0.8;
  std::vector<Layer> layers;
  std::string where;
};

// RenderLayer treats a kind it does not test for as noise, so a new kind needs its own branch
// there as well as its name here.
const char* const kKinds[] = {"tone", "chirp", "noise", "filtered", "pluck", "fm"};
// The settings a layer may have. A name outside this list is an error, so a misspelt one cannot
// quietly fall back to its default.
const char* const kKeys[] = {"f",  "f2", "alt", "m",   "idx", "amp",  "at",  "len", "lp",
                             "hp", "bp", "q",   "env", "trem", "depth", "wave", "damp"};

Recipe ParseRecipe(const std::string& where, const std::string& line) {
  Recipe r;
  r.where = where;
  // The first '=' ends the name; the later ones belong to settings.
  const size_t eq = line.find('=');
  if (eq == std::string::npos) Fail(where, "a recipe is \"name = layers ; description\"");
  r.name = Trim(line.substr(0, eq));
  // The name becomes part of the output path, so "/" and ".." are refused to keep the file inside
  // OUTDIR/Misc.
  if (r.name.empty() || r.name.find('/') != std::string::npos || r.name.find("..") != std::string::npos)
    Fail(where, "bad sound name \"" + r.name + "\"");
  std::string body = line.substr(eq + 1);
  // Without a ';' find gives npos and the whole text stays. As '+' separates the layers, a value
  // cannot contain one: "1e+3" would be cut in two.
  body = body.substr(0, body.find(';'));
  for (const std::string& part : Split(body, '+')) {
    const std::vector<std::string> w = Words(part);
    if (w.empty()) Fail(where, "an empty layer");
    Layer layer;
    size_t first = 0;
    // Sound-wide settings may stand in any layer: len=, loop, gain=.
    for (size_t i = 0; i < w.size(); ++i) {
      const std::string& t = w[i];
      if (t == "loop") {
        r.loop = true;
        continue;
      }
      const size_t e = t.find('=');
      if (e == std::string::npos) {
        // One bare word names the kind, and it may stand before or after the settings; a second
        // one is an error.
        if (!layer.kind.empty()) Fail(where, "unexpected \"" + t + "\"");
        if (std::find(std::begin(kKinds), std::end(kKinds), t) == std::end(kKinds))
          Fail(where, "unknown kind \"" + t + "\"");
        layer.kind = t;
        first = i;
        continue;
      }
      const std::string key = t.substr(0, e), value = t.substr(e + 1);
      // length= belongs to the whole sound, while len= is the length of one layer and goes into
      // its args.
      if (key == "length") {
        r.length = Number(where, value);
      } else if (key == "gain") {
        r.gain = Number(where, value);
      } else if (std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys)) {
        layer.args[key] = value;
      } else {
        Fail(where, "unknown setting \"" + key + "\"");
      }
    }
    (void)first;
    if (layer.kind.empty()) Fail(where, "a layer without a kind");
    r.layers.push_back(layer);
  }
  // A body without layers ends here too, as length= can only be given inside a layer.
  if (r.length <= 0 || r.length > 5.0) Fail(where, "length= must be above 0 and at most 5 seconds");
  return r;
}

// Envelope at t of a layer d seconds long: "decay:T" (fast attack, exponential decay of time
// constant T), "hold" (flat; loops), "adsr:A,D,S,R", "swell" (rises, then falls).
double Envelope(const std::string& where, const std::string& env, double t, double d) {
  // 3 ms, or a quarter of a very short layer: for d = 0.008 the attack is 2 ms.
  const double attack = std::min(0.003, d / 4);
  if (env == "hold") return 1.0;
  if (env == "swell") return std::sin(kPi * std::clamp(t / d, 0.0, 1.0));
  const double up = t < attack ? t / attack : 1.0;
  const double left = d - t;
  // The last 4 ms fall in a straight line towards 0, so a layer cut off while still loud does not
  // click.
  const double release = left < 0.004 ? std::max(0.0, left / 0.004) : 1.0;
  // The decay counts from the end of the attack, so the peak is a full 1. With "decay:0.1" and an
  // attack of 3 ms, t = 0.103 gives exp(-1), about 0.37.
  if (env.rfind("decay:", 0) == 0) return up * release * std::exp(-(t - std::min(t, attack)) / Number(where, env.substr(6)));
  if (env.rfind("adsr:", 0) == 0) {
    const std::vector<std::string> p = Split(env.substr(5), ',');
    if (p.size() != 4) Fail(where, "adsr:A,D,S,R");
    const double a = Number(where, p[0]), de = Number(where, p[1]), s = Number(where, p[2]), r = Number(where, p[3]);
    // Stages of length 0 are skipped by the comparisons, so none of them divides by 0. With
    // "adsr:0.1,0.1,0.5,0.2", t = 0.15 is halfway through the decay and gives 0.75.
    double v;
    if (t < a)
      v = t / a;
    else if (t < a + de)
      v = 1 - (1 - s) * (t - a) / de;
    else
      v = s;
    // The release scales whatever level the other stages gave. In the same example with d = 1, t =
    // 0.9 leaves 0.1 s of a 0.2 s release, so 0.5 becomes 0.25.
    if (left < r) v *= std::max(0.0, left / r);
    return v;
  }
  Fail(where, "unknown envelope \"" + env + "\"");
}

// Adds one layer into out, which MakeEffects has zeroed and shares among the layers of a recipe.
// The length of out sets the limit, so a layer can never make the sound longer.
void RenderLayer(const Recipe& r, size_t index, std::vector<double>& out) {
  const Layer& l = r.layers[index];
  const std::string& w = r.where;
  // For a loop, out includes the extra stretch for the cross-fade: a loop of 2 s has a total of
  // 2.1 s. A layer without len= therefore sounds through that stretch, as the fade needs.
  const double at = l.Get(w, "at", 0), total = static_cast<double>(out.size()) / kRate;
  const double d = std::min(l.Get(w, "len", total - at), total - at);
  if (d <= 0) Fail(w, "a layer past the sound's end");
  const double f = l.Get(w, "f", 440), f2 = l.Get(w, "f2", f), alt = l.Get(w, "alt", 0);
  const double m = l.Get(w, "m", f * 2), idx = l.Get(w, "idx", 2), amp = l.Get(w, "amp", 1);
  const double trem = l.Get(w, "trem", 0), depth = l.Get(w, "depth", 0.8);
  // A loop holds its level by default, so that its end is as loud as its start. Other sounds decay
  // with a quarter of their length as time constant, down to about exp(-4), or 2 %, at the end.
  const std::string env = l.Text("env", r.loop ? "hold" : "decay:" + std::to_string(d / 4));
  const std::string wave = l.Text("wave", "sine");
  // Adding the index gives two noise layers of one sound different noise; equal seeds would merely
  // double the same samples.
  Noise noise(Hash(r.name) + index);
  // Run one after the other in the order low-pass, high-pass, band-pass, whatever the order in the
  // recipe.
  std::vector<Biquad> filters;
  if (l.args.count("lp")) filters.push_back(Biquad::LowPass(l.Get(w, "lp", 1000)));
  if (l.args.count("hp")) filters.push_back(Biquad::HighPass(l.Get(w, "hp", 100)));
  if (l.args.count("bp")) filters.push_back(Biquad::BandPass(l.Get(w, "bp", 1000), l.Get(w, "q", 4)));
  if (l.kind == "filtered" && filters.empty()) Fail(w, "filtered noise needs lp=, hp= or bp=");
  // The plucked string's delay line.
  std::vector<double> line;
  size_t pos = 0;
  if (l.kind == "pluck") {
    // One period of the string: f = 440 gives 100 samples. Two is the least for which each sample
    // has a neighbour to be averaged with.
    line.resize(std::max<size_t>(2, static_cast<size_t>(kRate / f)));
    for (double& v : line) v = noise.Next();
  }
  const double damp = l.Get(w, "damp", 0.996);
  double phase = 0, modPhase = 0;
  const size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(d * kRate);
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    if (l.kind == "tone") {
      // alt counts full swaps a second: alt = 4 plays f for 125 ms, then f2 for 125 ms.
      const double hz = alt > 0 ? (std::fmod(t * alt, 1.0) < 0.5 ? f : f2) : f;
      // The phase is summed up step by step rather than computed as hz * t, so the wave runs on
      // without a jump when the pitch changes.
      phase += hz / kRate;
      v = Wave(wave, phase);
    } else if (l.kind == "chirp") {
      // Moves by equal ratios, which the ear hears as an even glide: from 200 to 800 Hz it passes
      // 400 at half time. Without f2= the ratio is 1 and the pitch stays put.
      const double hz = f * std::pow(f2 / f, t / d);
      phase += hz / kRate;
      v = Wave(wave, phase);
    } else if (l.kind == "fm") {
      modPhase += m / kRate;
      phase += f / kRate;
      // idx is in radians while Wave takes cycles, hence the division by 2 pi.
      v = Wave(wave, phase + idx * std::sin(2 * kPi * modPhase) / (2 * kPi));
    } else if (l.kind == "pluck") {
      const size_t next = (pos + 1) % line.size();
      v = line[pos];
      // The sample just played is replaced by the damped mean of itself and its neighbour. Each
      // trip round the line smooths the noise further, so the high partials die first and a
      // plucked tone remains.
      line[pos] = damp * 0.5 * (line[pos] + line[next]);
      pos = next;
    } else {
      v = noise.Next();
    }
    for (Biquad& b : filters) v = b.Run(v);
    // Swings the level between 1 - depth and 1: with the default depth of 0.8, between 0.2 and 1,
    // starting at 0.6.
    if (trem > 0) v *= 1 - depth * (0.5 + 0.5 * std::sin(2 * kPi * trem * t));
    // Layers add up here without a limit. Quantise scales the sum afterwards, so amp only sets how
    // loud layers are relative to each other.
    out[start + i] += amp * Envelope(w, env, t, d) * v;
  }
}

// Peak-normalised 16-bit samples.
std::vector<int16_t> Quantise(const std::vector<double>& x, double peakWanted, const std::string& where) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::fabs(v));
  // Guards the division below. It also catches an empty sound, such as a spoken line of which
  // nothing is left after trimming.
  if (peak <= 0) Fail(where, "the sound is silent");
  std::vector<int16_t> out(x.size());
  for (size_t i = 0; i < x.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(x[i] / peak * peakWanted, -1.0, 1.0) * 32767.0));
  return out;
}

// Samples are interleaved by channel, and samples.size() is a multiple of channels. Missing
// folders on the way to the file are created.
void WriteSound(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate, int format) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // sf_open reads this structure when writing, so the fields not set below must be zero.
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) Fail(path, sf_strerror(nullptr));
  // format combines container and encoding; the mask leaves the container. The quality applies to
  // the Vorbis encoder and has to be set before the first samples are written.
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) {
    double quality = 0.35;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  }
  // libsndfile counts frames, one sample for each channel: 200 stereo samples are 100 frames.
  const sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
  if (sf_writef_short(f, samples.data(), frames) != frames) Fail(path, sf_strerror(f));
  if (sf_close(f) != 0) Fail(path, "cannot be closed");
}

int MakeEffects(const std::string& recipes, const std::string& outDir) {
  std::ifstream in(recipes);
  if (!in) Fail(recipes, "cannot be read");
  std::map<std::string, int> seen;
  int made = 0, lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    const std::string where = recipes + ":" + std::to_string(lineNo);
    const Recipe r = ParseRecipe(where, t);
    // A new name starts at 0, so the first recipe passes and a second one of the same name stops
    // the run before it can overwrite the file.
    if (seen[r.name]++) Fail(where, "\"" + r.name + "\" has a recipe already");
    // A loop renders a little longer; the extra is faded into its start.
    const size_t n = static_cast<size_t>(r.length * kRate);
    // A tenth of a second, or a quarter of a short loop: 2 s gives 4410 samples, 0.2 s gives 2205
    // of its 8820. Sounds that do not loop get 0 and skip the fade.
    const size_t fade = r.loop ? std::min<size_t>(n / 4, kRate / 10) : 0;
    std::vector<double> x(n + fade, 0.0);
    for (size_t i = 0; i < r.layers.size(); ++i) RenderLayer(r, i, x);
    if (fade) {
      for (size_t i = 0; i < fade; ++i) {
        // At i = 0 the start is replaced entirely by x[n], the very sample that follows x[n - 1],
        // the loop's last one. That makes the jump back continuous; over the fade the real start
        // takes over.
        const double k = static_cast<double>(i) / fade;
        x[i] = x[i] * k + x[n + i] * (1 - k);
      }
      x.resize(n);
    }
    WriteSound(outDir + "/Misc/" + r.name + ".caf", Quantise(x, r.gain, where), 1, kRate,
               SF_FORMAT_CAF | SF_FORMAT_PCM_16);
    ++made;
  }
  std::printf("MakeAudio: %d effects\n", made);
  return 0;
}

// ---- Speech --------------------------------------------------------------------------------

struct Voice {
  std::string espeakVoice;
  std::string pitch;
  std::string speed;
};

// The words reach espeak-ng as its last argument, where a leading '-' would read as an option.
// Digits are refused too, so numbers must be spelled out.
bool PlainWords(const std::string& s) {
  if (s.empty() || s[0] == '-') return false;
  for (unsigned char c : s)
    if (!std::isalpha(c) && c != ' ' && c != '\'' && c != '!' && c != '?' && c != '.' && c != ',') return false;
  return true;
}

// Used for voice settings and for line names. The names become file names, so having neither '/'
// nor '.' keeps them inside the voice's folder; '-' and '+' occur in espeak-ng voice names.
bool PlainSetting(const std::string& s) {
  if (s.empty() || s[0] == '-') return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-' && c != '+' && c != '_') return false;
  return true;
}

// The environment espeak-ng runs with: this one, less the sound server. Even writing a WAV file,
// espeak-ng opens a sound server client, which without XDG_RUNTIME_DIR makes a folder and a link
// in ~/.config/pulse of whoever builds; a server address that is never a socket keeps it from
// reaching one or writing anything.
std::vector<std::string> SpeechEnvironment() {
  std::vector<std::string> env;
  // The inherited entry is dropped rather than left beside the new one: with two entries of one
  // name, which of them counts would depend on who reads the list.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "PULSE_SERVER=", 13) != 0) env.emplace_back(*e);
  env.emplace_back("PULSE_SERVER=unix:/dev/null");
  return env;
}

// Runs espeak-ng (no shell between: the words are one argument) into a WAV file.
void Speak(const std::string& where, const Voice& v, const std::string& words, const std::string& wav) {
  // argv below points into these strings, so args must stay alive and unchanged until the program
  // has been started.
  std::vector<std::string> args = {"espeak-ng", "-v", v.espeakVoice, "-p", v.pitch, "-s", v.speed, "-w", wav, words};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Built on the first call and reused for each line after it.
  static std::vector<std::string> env = SpeechEnvironment();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // Searches PATH for the program. It returns the error number itself, 0 for success, rather than
  // -1.
  if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), envp.data()) != 0)
    Fail(where, "espeak-ng cannot be run (scripts/setup installs it)");
  int status = 0;
  // Waiting also ensures that the WAV file is complete before MakeSpeech opens it. Death by a
  // signal counts as failure, not only a nonzero exit status.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(where, "espeak-ng failed on \"" + words + "\"");
}

int MakeSpeech(const std::string& lines, const std::string& voiceName, const std::string& outDir) {
  std::ifstream in(lines);
  if (!in) Fail(lines, "cannot be read");
  std::map<std::string, Voice> voices;
  // Every line is read and checked before the first is spoken, so a mistake late in the file stops
  // the run before any sound is written, and a :Voice line may stand after the words.
  std::vector<std::pair<std::string, std::string>> said;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    const std::string where = lines + ":" + std::to_string(lineNo);
    if (t.rfind(":Voice ", 0) == 0) {
      const std::vector<std::string> w = Words(t.substr(7));
      if (w.size() != 4) Fail(where, ":Voice NAME VOICE PITCH SPEED");
      for (size_t i = 1; i < 4; ++i)
        if (!PlainSetting(w[i])) Fail(where, "bad voice setting \"" + w[i] + "\"");
      voices[w[0]] = {w[1], w[2], w[3]};
      continue;
    }
    const size_t eq = t.find('=');
    if (eq == std::string::npos) Fail(where, "a line is \"name = words\"");
    const std::string name = Trim(t.substr(0, eq)), words = Trim(t.substr(eq + 1));
    if (!PlainSetting(name)) Fail(where, "bad line name \"" + name + "\"");
    if (!PlainWords(words)) Fail(where, "words are letters, spaces and . , ! ? '");
    said.emplace_back(name, words);
  }
  const auto v = voices.find(voiceName);
  if (v == voices.end()) Fail(lines, "no voice \"" + voiceName + "\"");
  // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char tmpl[] = "/tmp/makeaudio-XXXXXX";
  if (!mkdtemp(tmpl)) Fail("/tmp", "no temporary folder");
  const std::string wav = std::string(tmpl) + "/line.wav";
  // Each line overwrites the same WAV file, which works because Speak returns only once the
  // program has ended and the file is read before the next turn.
  for (const auto& [name, words] : said) {
    const std::string where = lines + " (" + voiceName + "/" + name + ")";
    Speak(where, v->second, words, wav);
    SF_INFO info{};
    SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
    if (!f || info.channels != 1) Fail(where, "espeak-ng wrote no mono sound");
    std::vector<double> x(static_cast<size_t>(info.frames));
    sf_readf_double(f, x.data(), info.frames);
    sf_close(f);
    // Without the speaker's silence before and after the words.
    size_t a = 0, b = x.size();
    while (a < b && std::fabs(x[a]) < 0.002) ++a;
    while (b > a && std::fabs(x[b - 1]) < 0.002) --b;
    // a and b enclose the part from the first to the last sample of at least 0.002, about 66 steps
    // of 16-bit sound. Quiet stretches between words stay.
    x = std::vector<double>(x.begin() + static_cast<long>(a), x.begin() + static_cast<long>(b));
    WriteSound(outDir + "/Speech/" + voiceName + "/" + name + ".caf", Quantise(x, 0.8, where), 1, info.samplerate,
               SF_FORMAT_CAF | SF_FORMAT_PCM_16);
  }
  std::filesystem::remove_all(tmpl);
  std::printf("MakeAudio: %zu lines for %s\n", said.size(), voiceName.c_str());
  return 0;
}

// ---- Music ---------------------------------------------------------------------------------

// The frequency of a note name such as "C4", "F#3", "Bb5".
double NoteHz(const std::string& where, const std::string& note) {
  static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  // The shortest note is a capital letter and an octave digit. A name such as "C#" passes here but
  // fails in Number, as no octave is left.
  if (note.size() < 2 || !base.count(note[0])) Fail(where, "bad note \"" + note + "\"");
  int semis = base.at(note[0]);
  size_t i = 1;
  if (note[i] == '#') ++semis, ++i;
  else if (note[i] == 'b') --semis, ++i;
  const int octave = static_cast<int>(Number(where, note.substr(i)));
  // Counts semitones so that A4 is 69: A4 gives 9 + 60 - 69 = 0 and 440 Hz, C4 gives -9 and about
  // 261.6 Hz. A flat may cross the octave: Cb4 comes out as B3.
  return 440.0 * std::pow(2.0, (semis + 12 * (octave + 1) - 69) / 12.0);
}

int MakeMusic(const std::string& score, const std::string& out) {
  std::ifstream in(score);
  if (!in) Fail(score, "cannot be read");
  // A score that sets neither lasts 64 beats of half a second, 32 s, just above the minimum below.
  double tempo = 120, beats = 64;
  struct Part {
    std::string wave;
    // pan runs from -1, left, to 1, right; decay is in seconds.
    double amp = 0.2, pan = 0, decay = 0.3;
    std::vector<std::pair<std::string, double>> notes;  // note ("-" rest, "x" hit), beats
    std::string where;
  };
  std::vector<Part> parts;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    const std::string where = score + ":" + std::to_string(lineNo);
    const std::vector<std::string> w = Words(t);
    if (w[0] == "tempo" && w.size() == 2) {
      tempo = Number(where, w[1]);
    } else if (w[0] == "beats" && w.size() == 2) {
      beats = Number(where, w[1]);
    } else if (w[0] == "part") {
      const size_t colon = t.find(':');
      if (colon == std::string::npos) Fail(where, "part WAVE settings : notes");
      Part p;
      p.where = where;
      // Skips the four letters of "part". The first colon ends the settings, and later ones give
      // note lengths, as in "part sine amp=0.2 : C4:2 E4".
      const std::vector<std::string> head = Words(t.substr(4, colon - 4));
      if (head.empty()) Fail(where, "a part needs its wave");
      p.wave = head[0];
      for (size_t i = 1; i < head.size(); ++i) {
        const size_t e = head[i].find('=');
        if (e == std::string::npos) Fail(where, "setting=value");
        const std::string k = head[i].substr(0, e);
        const double v = Number(where, head[i].substr(e + 1));
        if (k == "amp") p.amp = v;
        else if (k == "pan") p.pan = v;
        else if (k == "decay") p.decay = v;
        else Fail(where, "unknown setting \"" + k + "\"");
      }
      for (const std::string& n : Words(t.substr(colon + 1))) {
        // Without a colon the whole word is the note and it lasts one beat.
        const size_t c = n.find(':');
        const std::string note = n.substr(0, c);
        const double len = c == std::string::npos ? 1.0 : Number(where, n.substr(c + 1));
        // The rendering loop moves forward by these lengths, so a part of zero lengths would never
        // reach the end of the track.
        if (len <= 0) Fail(where, "a note's length is above 0");
        // The result is dropped; the call is there to report a bad note before any rendering
        // starts.
        if (note != "-" && note != "x") NoteHz(where, note);
        p.notes.emplace_back(note, len);
      }
      if (p.notes.empty()) Fail(where, "a part without notes");
      parts.push_back(p);
    } else {
      Fail(where, "tempo N, beats N or part ...");
    }
  }
  const double beatSeconds = 60.0 / tempo;
  const size_t n = static_cast<size_t>(beats * beatSeconds * kRate);
  // Also keeps n above 0 for the modulo that wraps the samples below.
  if (n < static_cast<size_t>(30 * kRate)) Fail(score, "a track lasts at least 30 s");
  std::vector<double> left(n, 0.0), right(n, 0.0);
  for (size_t pi = 0; pi < parts.size(); ++pi) {
    const Part& p = parts[pi];
    Noise noise(Hash(score) + pi);
    // Equal-power panning: the squares of both gains add up to amp squared, so a part is as loud
    // at the side as in the middle. Pan 0 gives each side 0.707 of amp, pan -1 gives all to the
    // left.
    const double gl = p.amp * std::cos((p.pan + 1) * kPi / 4), gr = p.amp * std::sin((p.pan + 1) * kPi / 4);
    double beat = 0;
    // Repeats the part's notes until the track is full: a pattern of 4 beats plays 16 times in 64.
    // The last note may start before the end and run past it.
    for (size_t k = 0; beat < beats; k = (k + 1) % p.notes.size()) {
      const auto& [note, len] = p.notes[k];
      // Computed from the beat count each time, so rounding to whole samples does not add up and
      // parts stay together.
      const size_t start = static_cast<size_t>(beat * beatSeconds * kRate);
      beat += len;
      if (note == "-") continue;
      const double hz = note == "x" ? 0 : NoteHz(p.where, note);
      const double held = len * beatSeconds;
      // The note sounds for its length and rings out for its decay; what passes the track's
      // end sounds at its start.
      const size_t ring = static_cast<size_t>((held + 4 * p.decay) * kRate);
      double phase = 0;
      // A fresh filter and phase for each note, so nothing of the note before leaks in.
      Biquad body = Biquad::LowPass(p.wave == "kick" ? 150 : 9000);
      for (size_t i = 0; i < ring; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v;
        if (p.wave == "kick") {
          // The pitch falls from 140 Hz towards 50, reaching about 83 after 30 ms.
          phase += (50 + 90 * std::exp(-t / 0.03)) / kRate;
          v = std::sin(2 * kPi * phase) + 0.3 * body.Run(noise.Next()) * std::exp(-t / 0.01);
        } else if (p.wave == "hat") {
          v = noise.Next() * (i % 2 ? 1 : -1);  // a bright tick
        } else {
          phase += hz / kRate;
          v = body.Run(Wave(p.wave, phase));
        }
        const double attack = std::min(1.0, t / 0.004);
        // After the held time the note fades with half its decay as time constant. The ring of
        // four decays ends at exp(-8) or less, low enough to stop without a click.
        const double tail = t < held ? 1.0 : std::exp(-(t - held) / (p.decay * 0.5));
        // The note also fades while held, with twice its decay as time constant; the lower bound
        // of 0.01 prevents a division by 0.
        const double env = attack * std::exp(-t / std::max(p.decay, 0.01) * 0.5) * tail;
        // With n = 1411200, sample 1411300 lands on 100. Adding rather than assigning keeps what
        // already sounds there.
        const size_t at = (start + i) % n;
        left[at] += gl * env * v;
        right[at] += gr * env * v;
      }
    }
  }
  // Both channels go through Quantise as one list, so a single peak scales them and the balance
  // between left and right survives.
  std::vector<double> mixed(2 * n);
  for (size_t i = 0; i < n; ++i) mixed[2 * i] = left[i], mixed[2 * i + 1] = right[i];
  WriteSound(out, Quantise(mixed, 0.8, score), 2, kRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  std::printf("MakeAudio: %s, %.1f s\n", std::filesystem::path(out).filename().c_str(), static_cast<double>(n) / kRate);
  return 0;
}

}  // namespace

// The number of arguments must match the mode exactly, else the usage is printed and the status is
// 2; errors inside a mode leave through Fail with 1.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "effects" && argc == 4) return MakeEffects(argv[2], argv[3]);
  if (mode == "speech" && argc == 5) return MakeSpeech(argv[2], argv[3], argv[4]);
  if (mode == "music" && argc == 4) return MakeMusic(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: MakeAudio effects RECIPES OUTDIR | speech LINES VOICE OUTDIR | music SCORE OUT.ogg\n");
  return 2;
}
