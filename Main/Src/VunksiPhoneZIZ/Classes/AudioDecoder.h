// What the sound player reads files through: a decoder that opens a sound file and hands out
// 16-bit interleaved frames at 44100 Hz, whatever the file's own rate. Files with other than
// one or two channels are refused at open.
#pragma once
#include <cstdint>
#include <memory>

class AudioDecoder {
 public:
  // The rate every decoder hands out.
  static constexpr uint32_t kOutputRate = 44100;
  // The file's length when the decoder cannot tell it.
  static constexpr int64_t kUnknownLength = -1;

  virtual ~AudioDecoder() = default;

  // 1 or 2.
  virtual uint32_t GetChannels() const = 0;
  // The file's own sample rate.
  virtual uint32_t GetSampleRate() const = 0;
  // The file's length in its own frames, or kUnknownLength.
  virtual int64_t GetLengthFrames() const = 0;
  // Up to frames frames at 44100 Hz into out (frames x channels samples); fewer than asked
  // only at the end of the file (or on a read error, which counts as the end).
  virtual uint32_t Read(int16_t* out, uint32_t frames) = 0;
  // Back to the first frame; false when the file cannot be read again.
  virtual bool Rewind() = 0;
};

// The decoder of the file at path (CAF with 16-bit PCM, Ogg Vorbis), or null when the file is
// missing or refused (the reason is logged).
std::unique_ptr<AudioDecoder> OpenAudioFile(const char* path);

// Milliseconds of a file of frames frames at rate Hz once played at 44100 Hz: the frame count
// at 44100 Hz (truncated), then that in ms (truncated). 0 when the length is unknown.
uint32_t AudioDurationMs(int64_t frames, uint32_t rate);
