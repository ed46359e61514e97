// The music track: the path of one music file, played on the player's music voice. The audio
// manager hands out the one track (TrackMan) and plays and stops it.
#pragma once
#include <cstdint>

#include "XBase/ZelResult.h"

class MusicTrackJov {
 public:
  static constexpr uint32_t kPathBytes = 1024;

  MusicTrackJov() = default;
  virtual ~MusicTrackJov() = default;
  MusicTrackJov(const MusicTrackJov&) = delete;
  MusicTrackJov& operator=(const MusicTrackJov&) = delete;

  // Loads nothing: tracks stream from their files.
  virtual ZelResult LoadTrack(const char* name, const void* data, uint32_t size);
  // The track's file: "<bundle>/Contents/Resources/Audio/Music/<lower-cased name>.<extension>",
  // the platform's music extension when extension is null. Every music name resolves through
  // here. A name that could reach outside the Audio folder, or a path longer than the track
  // holds, leaves the track without a file (logged) and gives ZEL_E_FAIL.
  virtual ZelResult SetTrackName(const char* name, const char* extension);
  // What the track manager calls before destroying the track: nothing to let go.
  virtual ZelResult Close() { return ZEL_OK; }
  // Streams the file on the music voice, replacing any music playing.
  virtual ZelResult Play();
  // Stops the music voice when it is in use.
  virtual ZelResult Stop();

  // "" without a file.
  const char* GetPath() const { return m_Path; }

 private:
  char m_Path[kPathBytes] = {};
};
