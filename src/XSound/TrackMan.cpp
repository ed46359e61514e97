#include "XSound/TrackMan.h"

#include "XSound/MusicTrackJov.h"

namespace {
TrackMan* g_TrackMan = nullptr;
}  // namespace

TrackMan::TrackMan() { g_TrackMan = this; }

TrackMan::~TrackMan() {
  if (g_TrackMan == this) g_TrackMan = nullptr;
  delete m_Current;
}

TrackMan* TrackMan::GetInstance() {
  // Constructed on first use, so that it exists before anything asks for a track.
  static TrackMan manager;
  return g_TrackMan ? g_TrackMan : &manager;
}

MusicTrackJov* TrackMan::GetTrack() {
  if (!m_Current) m_Current = new MusicTrackJov();
  return m_Current;
}

ZelResult TrackMan::DestroyTrack(MusicTrackJov* track) {
  if (!track) return ZEL_E_POINTER;
  track->Close();
  if (track == m_Current) m_Current = nullptr;
  delete track;
  return ZEL_OK;
}

ZelResult TrackMan::PlayTrack(MusicTrackJov* track) {
  if (!track) return ZEL_E_POINTER;
  if (track != m_Current) {
    // The track becomes current; the one it replaces stays its owner's to destroy.
    m_Current = track;
  }
  return track->Play();
}

ZelResult TrackMan::StopTrack(MusicTrackJov* track) { return track ? track->Stop() : ZEL_E_POINTER; }
