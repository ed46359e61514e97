// The music track and its manager: one track at a time, its path from the bundle path and the
// lower-cased name, and names that could reach outside the Audio folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XSound/MusicTrackJov.h"
#include "XSound/SoundDescriptor.h"
#include "XSound/TrackMan.h"
#include "XSoundFixture.h"

using XSoundTest::Audio;
using MusicTrackTest = XSoundTest::SoundFixture;

// Drives the one music track through its manager and through the audio object, and compares the
// path it builds and the calls that reach the player's log. Both ways lead to the same track
// object, so a name set through one shows in the other. A refused name leaves the track with an
// empty path, and playing it then logs nothing.
TEST_F(MusicTrackTest, TheManagerHandsOutOneTrackUntilItIsDestroyed) {
  TrackMan* man = TrackMan::GetInstance();
  MusicTrackJov* first = man->GetTrack();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(man->GetTrack(), first);
  EXPECT_EQ(Audio().GetMusicTrack(), first);
  EXPECT_EQ(man->DestroyTrack(first), ZEL_OK);
  EXPECT_EQ(man->PeekTrack(), nullptr);
  MusicTrackJov* second = man->GetTrack();
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->GetPath(), "");  // a new track has no file
}

TEST_F(MusicTrackTest, TheTrackPathIsTheBundlePathAndTheLowerCasedName) {
  MusicTrackJov* track = Audio().GetMusicTrack();
  // Without an extension the path ends in ".ogg"; the second argument replaces that.
  EXPECT_EQ(track->SetTrackName("Title", nullptr), ZEL_OK);
  EXPECT_STREQ(track->GetPath(), "/games/Vunks.app/Contents/Resources/Audio/Music/title.ogg");
  EXPECT_EQ(track->SetTrackName("Title", "caf"), ZEL_OK);
  EXPECT_STREQ(track->GetPath(), "/games/Vunks.app/Contents/Resources/Audio/Music/title.caf");
  EXPECT_EQ(Audio().SetMusicTrack("FrontEnd"), ZEL_OK);
  EXPECT_STREQ(track->GetPath(), "/games/Vunks.app/Contents/Resources/Audio/Music/frontend.ogg");
  EXPECT_EQ(track->LoadTrack("x", nullptr, 0), ZEL_OK);

  // The log below still names frontend.ogg, so loading "x" did not replace the path.
  Audio().PlayMusic(true);
  Audio().StopMusic();
  EXPECT_EQ(Audio().log, (std::vector<std::string>{
                             "music /games/Vunks.app/Contents/Resources/Audio/Music/frontend.ogg", "stop music"}));
}

TEST_F(MusicTrackTest, NamesThatCouldLeaveTheAudioFolderPlayNothing) {
  MusicTrackJov* track = Audio().GetMusicTrack();
  for (const char* name : {"../../etc/passwd", "/etc/passwd", "a\\b", "c:title", "ti\ntle", "", "a..b", "Music/title"}) {
    // A good name is set before each bad one, so the empty path afterwards comes from the refusal
    // and not from an earlier round.
    ASSERT_EQ(track->SetTrackName("title", nullptr), ZEL_OK);
    EXPECT_EQ(track->SetTrackName(name, nullptr), ZEL_E_FAIL) << name;
    EXPECT_STREQ(track->GetPath(), "") << name;
  }
  EXPECT_EQ(track->SetTrackName(nullptr, nullptr), ZEL_E_FAIL);
  EXPECT_EQ(track->SetTrackName("title", "../x"), ZEL_E_FAIL);
  EXPECT_EQ(track->SetTrackName(std::string(1100, 'a').c_str(), nullptr), ZEL_E_FAIL);  // does not fit
  EXPECT_STREQ(track->GetPath(), "");
  track->Play();  // no file: nothing is asked of the player
  EXPECT_TRUE(Audio().log.empty());

  // Sound names may contain folders, while a track name such as "Music/title" is refused above. A
  // single dot before an extension passes, but "..", a leading slash, a backslash, a colon and
  // control characters do not.
  const struct {
    const char* name;
    bool safe;
  } names[] = {{"Misc/fuse", true}, {"Speech/Pirate/hello", true}, {"Misc/bfloSnort3.caf", true},
               {"Misc/../../x", false}, {"/abs", false}, {"Misc\\x", false}, {"C:x", false},
               {"Misc/\x7f", false}, {"Misc/\t", false}, {"", false}, {nullptr, false}};
  for (const auto& n : names) EXPECT_EQ(IsSafeSoundName(n.name), n.safe) << (n.name ? n.name : "(null)");
}
