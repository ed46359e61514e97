// The music track manager: one object for the program, holding the current track, which it
// makes on first use and destroys when asked.
#pragma once
#include "XBase/ZelResult.h"

class MusicTrackJov;

class TrackMan {
 public:
  // Records itself as the program's track manager; the destructor clears the record.
  TrackMan();
  virtual ~TrackMan();
  TrackMan(const TrackMan&) = delete;
  TrackMan& operator=(const TrackMan&) = delete;

  // The program's track manager (a static object, never null).
  static TrackMan* GetInstance();

  // The current track, made (with no file) when there is none.
  virtual MusicTrackJov* GetTrack();
  // Closes and destroys the track; the current track becomes none when it was that one.
  virtual ZelResult DestroyTrack(MusicTrackJov* track);
  // Makes the track current and plays it.
  virtual ZelResult PlayTrack(MusicTrackJov* track);
  virtual ZelResult StopTrack(MusicTrackJov* track);

  // The current track, or null (no track is made).
  MusicTrackJov* PeekTrack() const { return m_Current; }

 private:
  MusicTrackJov* m_Current = nullptr;
};
