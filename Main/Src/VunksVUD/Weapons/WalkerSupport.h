// What the walking rounds (sheep, old woman, buffalo, concrete donkey) share: the ground and
// head-room probes through the collision manager, the settling against the land after a fall,
// and the snapshot forms of an embedded generator (28 bytes) and of a pad record (44 bytes).
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/PadState.h"
#include "XBase/XRandom.h"
#include "XMath/XValueTypes.h"

class BaseMesh;
class BaseSound;
class CollidableEntity;
class Round;
class SnapshotReader;
class TaskObject;
template <class T>
class ZelPtr;
class SnapshotWriter;

namespace Walker {

// Probe ignore masks: rounds, crates, gravestones, mines and flames; while near the launch
// point also Vunks and phantom Vunks.
inline constexpr uint32_t kIgnoreMask = 4268;
inline constexpr uint32_t kNearLauncherMask = 4334;
// The fill of a task's allocation, which never-written padding bytes carry into a snapshot.
inline constexpr uint8_t kTaskFill = 0xFA;
inline constexpr uint32_t kGeneratorBytes = 28;
inline constexpr uint32_t kPadBytes = 44;

// The ground height below (x, y) within drop, -1 for none.
float Probe(CollidableEntity& self, float x, float y, float drop, uint32_t mask);
// The three probes at x - span, x and x + span from above over the feet: y := the highest
// + 1.001 pixel when one finds ground (the position set); false when none does.
bool SnapToGround(CollidableEntity& self, float span, float above, float drop, uint32_t mask);
// The three head-room probes at x - span, x and x + span from above over the feet; on a
// closed landscape (closedEdges) a probe outside the land's columns blocks too.
bool IsHeadroomBlocked(CollidableEntity& self, float span, float above, float drop, uint32_t mask, bool closedEdges);
// Lands on a surface after a fall with velocity v: true when v falls and the surface there is
// under 70 degrees, the body then stopped and moved against the land (unit steps along v, at
// most 51, one back at the first contact; without contact back where it was).
bool SettleOnLand(CollidableEntity& self, const XVector3& v);
// World units per land pixel (1 without land).
float PixelSize();

// A sound of the "Misc" bank as a child of parent, following nothing yet.
ZelPtr<BaseSound> MakeMiscSound(uint32_t index, bool loop, TaskObject* parent);
// Plays a sound unless it is playing, with the entity it follows.
void PlayOnce(BaseSound* sound, int32_t entity);
void StopIfPlaying(BaseSound* sound);
// Stops a round's trail where it is on (the effect parked at the origin, stopped gently).
void StopTrail(Round& round);
// Fills a pad record from the match's player for the input pass (flags and player as given).
void FillPad(PadState& pad, uint32_t flags, uint32_t player);

// The facing of the weapon the current Vunk holds: 1 right, 0 left (or no weapon).
uint32_t HeldFacing();
// The walker's collision record: centre offset (0, up), its half extents and their circle.
void ShapeRecord(CollidableEntity& self, float up, float halfWidth, float halfHeight);
// Whether p lies farther than the root of far2 from from.
bool IsFarther(const XVector3& p, const XVector3& from, float far2);
// Loads the round's mesh once to find its animations by name (-1 for each that is missing).
// The last "kept" names are clips the round only keeps the index of and never plays: a mesh
// without them is complete, so their look-ups are probes, not failed look-ups.
void FindAnimations(BaseMesh* mesh, const char* meshName, const char* const* names, int32_t* out, uint32_t n,
                    uint32_t kept = 0);
// Plays an animation of a mesh that has an instance.
void PlayAnimation(BaseMesh* mesh, int32_t clip, bool loop);
// The sinking walker's "SinkEnd", once, in the last half second of its fuse.
void EndSinking(BaseMesh* mesh, int32_t sink, int32_t sinkEnd, uint32_t now, uint32_t fuseEnd);
// The countdown shown in the last 5 s of the fuse while the walker is neither idle nor sinking.
void ShowCountdown(Round& round, bool shown, uint32_t now);
// A test shot's count of the Vunks and phantom Vunks within radius of the round: +1 for each
// enemy of the computer player's Vunk, -1 for each other.
int32_t EnemyBalance(Round& round, float radius);

// The untagged draw of an embedded generator: r, or 0.5 while its fixed-output switch is on.
inline float Draw(XRandom& random) { return random.RandFloat(); }

// An embedded generator: the switch byte, three fill bytes, the 24-byte state.
void WriteGenerator(SnapshotWriter& w, const XRandom& random);
void ReadGenerator(SnapshotReader& r, bool& fixed, XRandom::State_t& state);
// A pad record: the six words, the analogue bytes and two zero bytes.
void WritePad(SnapshotWriter& w, const PadState& pad);
void ReadPad(SnapshotReader& r, PadState& pad);

}  // namespace Walker
