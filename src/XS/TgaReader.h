// The TGA reader: true-colour and greyscale files (image types 2, 3, 10 and 11) with raw and
// run-length packets, rows turned so that the first row of the result is the bottom of the
// picture (or the top, when a flip is asked for), pixels left to right.
#pragma once
#include <cstdint>

class IXStream;

// Pixel formats of the result, as OpenGL names them.
inline constexpr uint32_t kTgaLuminance = 0x1909;
inline constexpr uint32_t kTgaBgr = 0x80E0;
inline constexpr uint32_t kTgaBgra = 0x80E1;

struct TgaImage {
  int width = 0;
  int height = 0;
  int components = 0;           // bytes per pixel: 1, 3 or 4
  uint32_t format = 0;          // kTgaLuminance, kTgaBgr or kTgaBgra
  int colorMapEntries = 0;      // always 0
  uint8_t* colorMap = nullptr;  // always none
  uint8_t* pixels = nullptr;    // height rows of width x components bytes, packed
  int colorMapEntrySize = 0;    // header byte 7, bits; informational
};

// Reads a whole TGA file from the stream. Every failure stores its message (naming the file
// by displayName) as the last error, prints it when the verbosity is at least 1 and gives
// none. A header claiming more pixels than the rest of the stream can hold is refused before
// anything is allocated.
TgaImage* ReadTgaImage(IXStream* stream, const char* displayName, bool flip);
// Frees the pixels, the colour map and the record (null is ignored).
void FreeTgaImage(TgaImage* image);
// Sets the verbosity (0 silent, the default; 1 messages; 2 byte counts; 3 every packet) and
// returns it.
int SetTgaVerbosity(int level);
// The message of the last failure ("" before any).
const char* GetTgaError();
