/*
 * Turns a track name into the full path of a music file and asks the audio manager to stream it.
 * SetTrackName has to succeed before Play has anything to do; the path it builds is the only state
 * kept between the calls.
 */
#include "XSound/MusicTrackJov.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "XSound/IXAudioMan.h"
#include "XSound/SoundDescriptor.h"
#include "XSound/XSoundUnit.h"

ZelResult MusicTrackJov::LoadTrack(const char*, const void*, uint32_t) { return ZEL_OK; }

ZelResult MusicTrackJov::SetTrackName(const char* name, const char* extension) {
  // Cleared before the checks, so a refused name also drops the previous track's path.
  m_Path[0] = '\0';
  IXAudioMan* audio = IXAudioMan::GetInstance();
  if (!extension) extension = audio ? audio->GetMusicExtension() : "";
  // A track is a file of the Music folder itself: no separator in its name either.
  if (!IsSafeSoundName(name) || std::strchr(name, '/') || !IsSafeSoundName(extension) || std::strchr(extension, '/')) {
    // A null name ends up here too, and LoggableSoundName gives printable text for it.
    XSoundLogPrint(kZelLogError, "MusicTrackJov: the track name \"%s\" (\"%s\") is refused\n",
                   LoggableSoundName(name).text, LoggableSoundName(extension).text);
    return ZEL_E_FAIL;
  }
  char lower[kPathBytes];
  const size_t n = std::strlen(name);
  if (n >= sizeof(lower)) {
    XSoundLogPrint(kZelLogError, "MusicTrackJov: the track name \"%.64s...\" is too long\n", name);
    return ZEL_E_FAIL;
  }
  // Running to i == n copies the terminator as well. The cast matters because tolower is undefined
  // for negative char values.
  for (size_t i = 0; i <= n; ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  const char* game = audio ? audio->GetGamePath() : "";
  const int written = std::snprintf(m_Path, sizeof(m_Path), "%s/Contents/Resources/Audio/Music/%s.%s", game, lower,
                                    extension);
  // snprintf returns the length it needed: at 1024 the last character would already be lost.
  if (written < 0 || static_cast<size_t>(written) >= sizeof(m_Path)) {
    m_Path[0] = '\0';
    XSoundLogPrint(kZelLogError, "MusicTrackJov: the path of track \"%.64s\" is longer than %u bytes\n", name,
                   kPathBytes - 1);
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

ZelResult MusicTrackJov::Play() {
  IXAudioMan* audio = IXAudioMan::GetInstance();
  // Having no file is not an error: nothing starts and the result is ZEL_OK.
  if (!audio || m_Path[0] == '\0') return ZEL_OK;
  return audio->PlayMusicFile(m_Path);
}

ZelResult MusicTrackJov::Stop() {
  IXAudioMan* audio = IXAudioMan::GetInstance();
  return audio ? audio->StopMusicFile() : ZEL_OK;
}
