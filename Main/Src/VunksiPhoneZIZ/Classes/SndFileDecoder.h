// The decoder over libsndfile: CAF files holding 16-bit PCM (effects and speech) and Ogg
// Vorbis files (music), converted to 44100 Hz with libsamplerate when a file has another
// rate. The frames handed out at 44100 Hz are exactly the file's length at that rate.
#pragma once
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "VunksiPhoneZIZ/Classes/AudioDecoder.h"

typedef struct SRC_STATE_tag SRC_STATE;

class SndFileDecoder : public AudioDecoder {
 public:
  // Null (logged) when the file is missing, truncated, not CAF 16-bit PCM or Ogg Vorbis, has
  // other than 1 or 2 channels, or a rate the conversion does not serve.
  static std::unique_ptr<SndFileDecoder> Open(const char* path);
  ~SndFileDecoder() override;
  SndFileDecoder(const SndFileDecoder&) = delete;
  SndFileDecoder& operator=(const SndFileDecoder&) = delete;

  uint32_t GetChannels() const override { return static_cast<uint32_t>(m_Info.channels); }
  uint32_t GetSampleRate() const override { return static_cast<uint32_t>(m_Info.samplerate); }
  int64_t GetLengthFrames() const override { return m_Length; }
  uint32_t Read(int16_t* out, uint32_t frames) override;
  bool Rewind() override;

 private:
  SndFileDecoder(SNDFILE* file, const SF_INFO& info);
  uint32_t ReadConverted(int16_t* out, uint32_t frames);

  SNDFILE* m_File;
  SF_INFO m_Info;
  int64_t m_Length;
  // Conversion to 44100 Hz (files at another rate only).
  SRC_STATE* m_Converter = nullptr;
  std::vector<float> m_In;   // file frames not yet converted
  size_t m_InFrames = 0;     // how many of them
  size_t m_InOffset = 0;     // the first not yet used
  bool m_InputEnded = false;
  std::vector<float> m_Out;
  int64_t m_Produced = 0;    // frames handed out since the start
  int64_t m_Target = -1;     // frames at 44100 Hz the file gives (when known)
};
