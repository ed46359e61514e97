#include "VunksiPhoneZIZ/Classes/SndFileDecoder.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "XBase/XLog.h"

namespace {

// Frames read from the file per conversion step.
constexpr size_t kInputChunk = 4096;
// The rates the conversion serves (libsamplerate takes ratios up to 256 either way).
constexpr int kMinRate = 4000;
constexpr int kMaxRate = 192000;

// Big-endian reads of a CAF file's chunk headers, bounded by the file's size.
class CafChunkWalker {
 public:
  explicit CafChunkWalker(FILE* f) : m_File(f) {
    if (std::fseek(f, 0, SEEK_END) == 0) m_Size = std::ftell(f);
    std::rewind(f);
  }
  bool Bytes(uint8_t* out, size_t n) {
    if (m_Pos < 0 || m_Size < 0 || static_cast<int64_t>(n) > m_Size - m_Pos) return false;
    if (std::fread(out, 1, n, m_File) != n) return false;
    m_Pos += static_cast<int64_t>(n);
    return true;
  }
  bool Skip(int64_t n) {
    if (n < 0 || n > m_Size - m_Pos || std::fseek(m_File, static_cast<long>(m_Pos + n), SEEK_SET) != 0) return false;
    m_Pos += n;
    return true;
  }
  int64_t Remaining() const { return m_Size - m_Pos; }

 private:
  FILE* m_File;
  int64_t m_Size = -1;
  int64_t m_Pos = 0;
};

// A CAF file whose chunks, the audio data's among them, lie whole inside the file: a file cut
// short keeps its header's length, which would be wrong.
bool CafChunksFit(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  CafChunkWalker w(f);
  uint8_t head[8];
  bool ok = w.Bytes(head, sizeof(head)) && std::memcmp(head, "caff", 4) == 0;
  bool data = false;
  while (ok && w.Remaining() > 0) {
    uint8_t chunk[12];
    if (!w.Bytes(chunk, sizeof(chunk))) {
      ok = false;
      break;
    }
    int64_t size = 0;
    for (int i = 4; i < 12; ++i) size = static_cast<int64_t>((static_cast<uint64_t>(size) << 8) | chunk[i]);
    const bool isData = std::memcmp(chunk, "data", 4) == 0;
    data = data || isData;
    // Only the audio data may run to the end of the file without a size (-1).
    if (isData && size == -1) break;
    ok = w.Skip(size);
  }
  std::fclose(f);
  return ok && data;
}

bool AcceptedFormat(const SF_INFO& info) {
  const int major = info.format & SF_FORMAT_TYPEMASK;
  const int sub = info.format & SF_FORMAT_SUBMASK;
  return (major == SF_FORMAT_CAF && sub == SF_FORMAT_PCM_16) || (major == SF_FORMAT_OGG && sub == SF_FORMAT_VORBIS);
}

int16_t ToSample(float v) {
  const float s = std::nearbyint(v * 32768.0f);
  return static_cast<int16_t>(std::clamp(s, -32768.0f, 32767.0f));
}

}  // namespace

uint32_t AudioDurationMs(int64_t frames, uint32_t rate) {
  if (frames <= 0 || rate == 0) return 0;
  const uint64_t at44100 = static_cast<uint64_t>(frames) * AudioDecoder::kOutputRate / rate;
  const uint64_t ms = at44100 * 1000u / AudioDecoder::kOutputRate;
  return ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
}

std::unique_ptr<AudioDecoder> OpenAudioFile(const char* path) { return SndFileDecoder::Open(path); }

std::unique_ptr<SndFileDecoder> SndFileDecoder::Open(const char* path) {
  if (!path || !*path) return nullptr;
  SF_INFO info{};
  SNDFILE* file = sf_open(path, SFM_READ, &info);
  if (!file) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Sound file %s cannot be read: %s\n", path, sf_strerror(nullptr));
    return nullptr;
  }
  const char* refusal = nullptr;
  if (!AcceptedFormat(info))
    refusal = "is neither CAF with 16-bit samples nor Ogg Vorbis";
  else if (info.channels < 1 || info.channels > 2)
    refusal = "has other than one or two channels";
  else if (info.samplerate < kMinRate || info.samplerate > kMaxRate)
    refusal = "has a sample rate outside 4000-192000 Hz";
  else if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_CAF && !CafChunksFit(path))
    refusal = "is cut short or its chunks are damaged";
  if (refusal) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Sound file %s %s\n", path, refusal);
    sf_close(file);
    return nullptr;
  }
  std::unique_ptr<SndFileDecoder> decoder(new SndFileDecoder(file, info));
  if (info.samplerate != static_cast<int>(kOutputRate)) {
    int error = 0;
    decoder->m_Converter = src_new(SRC_SINC_FASTEST, info.channels, &error);
    if (!decoder->m_Converter) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "Sound file %s: no rate conversion (%s)\n", path, src_strerror(error));
      return nullptr;
    }
    decoder->m_In.resize(kInputChunk * static_cast<size_t>(info.channels));
  }
  return decoder;
}

SndFileDecoder::SndFileDecoder(SNDFILE* file, const SF_INFO& info)
    : m_File(file), m_Info(info), m_Length(info.frames > 0 && info.frames != SF_COUNT_MAX ? info.frames : -1) {
  if (m_Length >= 0)
    m_Target = static_cast<int64_t>(static_cast<uint64_t>(m_Length) * kOutputRate / static_cast<uint32_t>(info.samplerate));
}

SndFileDecoder::~SndFileDecoder() {
  if (m_Converter) src_delete(m_Converter);
  sf_close(m_File);
}

uint32_t SndFileDecoder::Read(int16_t* out, uint32_t frames) {
  if (!out || frames == 0) return 0;
  if (m_Target >= 0) frames = static_cast<uint32_t>(std::min<int64_t>(frames, std::max<int64_t>(0, m_Target - m_Produced)));
  if (frames == 0) return 0;
  uint32_t got = 0;
  if (!m_Converter) {
    const sf_count_t n = sf_readf_short(m_File, out, frames);
    got = n > 0 ? static_cast<uint32_t>(n) : 0;
  } else {
    got = ReadConverted(out, frames);
  }
  // The file's length at 44100 Hz is what its owner was told: a conversion that ends a
  // frame early is made up with silence.
  if (got < frames && m_Target >= 0 && m_Converter) {
    const uint32_t pad = static_cast<uint32_t>(std::min<int64_t>(frames - got, m_Target - m_Produced - got));
    std::memset(out + static_cast<size_t>(got) * GetChannels(), 0, static_cast<size_t>(pad) * GetChannels() * 2);
    got += pad;
  }
  m_Produced += got;
  return got;
}

uint32_t SndFileDecoder::ReadConverted(int16_t* out, uint32_t frames) {
  const size_t channels = GetChannels();
  if (m_Out.size() < kInputChunk * 4 * channels) m_Out.resize(kInputChunk * 4 * channels);
  uint32_t got = 0;
  while (got < frames) {
    if (m_InOffset == m_InFrames && !m_InputEnded) {
      const sf_count_t n = sf_readf_float(m_File, m_In.data(), static_cast<sf_count_t>(kInputChunk));
      m_InFrames = n > 0 ? static_cast<size_t>(n) : 0;
      m_InOffset = 0;
      if (m_InFrames < kInputChunk) m_InputEnded = true;
    }
    SRC_DATA d{};
    d.data_in = m_In.data() + m_InOffset * channels;
    d.input_frames = static_cast<long>(m_InFrames - m_InOffset);
    d.data_out = m_Out.data();
    d.output_frames = static_cast<long>(std::min<size_t>(frames - got, m_Out.size() / channels));
    d.src_ratio = static_cast<double>(kOutputRate) / m_Info.samplerate;
    d.end_of_input = m_InputEnded ? 1 : 0;
    if (src_process(m_Converter, &d) != 0) break;
    m_InOffset += static_cast<size_t>(d.input_frames_used);
    const size_t samples = static_cast<size_t>(d.output_frames_gen) * channels;
    for (size_t i = 0; i < samples; ++i) out[static_cast<size_t>(got) * channels + i] = ToSample(m_Out[i]);
    got += static_cast<uint32_t>(d.output_frames_gen);
    // Drained: nothing more in and nothing more out.
    if (d.output_frames_gen == 0 && d.input_frames_used == 0 && m_InputEnded) break;
  }
  return got;
}

bool SndFileDecoder::Rewind() {
  if (sf_seek(m_File, 0, SEEK_SET) != 0) return false;
  if (m_Converter) src_reset(m_Converter);
  m_InFrames = m_InOffset = 0;
  m_InputEnded = false;
  m_Produced = 0;
  return true;
}
