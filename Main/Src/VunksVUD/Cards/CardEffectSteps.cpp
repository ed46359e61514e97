/*
 * Gathers the small steps that cards with effects of their own build on, as free functions with no
 * state of their own. The camera, activity, sound and turn-logic helpers look their manager up
 * again on each call and test it for null, so they can run without a match. FrameWorld and
 * UnframeWorld form a pair joined by the zoom level that the card keeps. The block functions put a
 * card's own words in front of the card base's block, and reading follows the same order: words
 * first, checked, then the base.
 */
#include "VunksVUD/Cards/CardEffectSteps.h"

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/BaseCard.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "XBase/XLog.h"

namespace CardEffect {

namespace {
// The zoom level that shows the whole level.
constexpr uint32_t kWidestZoom = 2;
}  // namespace

uint32_t Now() { return TaskMan::CurrentGameTime(); }

Camera* GetCamera() {
  const CameraMan* cameras = CameraMan::GetInstance();
  return cameras ? cameras->GetCamera() : nullptr;
}

bool IsWorldIdle() {
  const ActivityMan* activities = ActivityMan::GetInstance();
  return !activities || activities->GetActivityCount() == 0;
}

void FrameWorld(int32_t& savedZoom) {
  Camera* camera = GetCamera();
  if (!camera) return;
  // Left unwritten without a camera, so the caller's starting value survives until UnframeWorld.
  savedZoom = static_cast<int32_t>(camera->GetZoomLevel());
  camera->SetZoomLevel(kWidestZoom);
  camera->TrackMainTarget(false);
}

void UnframeWorld(int32_t savedZoom) {
  Camera* camera = GetCamera();
  if (!camera) return;
  // A negative saved level counts as 0, because the cast to unsigned would turn -1 into a huge
  // level.
  camera->SetZoomLevel(savedZoom < 0 ? 0u : static_cast<uint32_t>(savedZoom));
  camera->TrackMainTarget(true);
}

void PlaySound(uint32_t index) {
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(index);
}

bool IsLocalTeam(int32_t team) {
  if (!IsAsyncMatchRunning()) return true;
  // The sign test comes first, so a team of -1 is not cast to a large index.
  return team >= 0 && TurnBasedMatchHelper::GetInstance()->IsTeamLocal(static_cast<uint32_t>(team));
}

TurnLogic* GetPausingTurnLogic() {
  if (!IsAsyncMatchRunning()) return nullptr;
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const ZelClass* cls = logic ? logic->GetClass() : nullptr;
  return cls && cls->IsKindOf(TurnLogic::StaticClass()) ? static_cast<TurnLogic*>(logic) : nullptr;
}

uint32_t WriteBlock(BaseCard& card, uint8_t* out, const uint32_t* words, uint32_t n) {
  SnapshotWriter w(out);
  for (uint32_t i = 0; i < n; ++i) w.U32(words[i]);
  // The qualified call bypasses virtual dispatch, so a card's own SnapshotTo can call this without
  // recursing. One word gives 4 + 81 = 85 bytes.
  return w.Size() + card.BaseCard::SnapshotTo(w.Cursor());
}

void ReadWords(const uint8_t* in, uint32_t* words, uint32_t n) {
  SnapshotReader r(in, 4 * n);
  for (uint32_t i = 0; i < n; ++i) words[i] = r.U32();
}

uint32_t RestoreBase(BaseCard& card, const uint8_t* in, uint32_t n) {
  const uint32_t base = card.BaseCard::RestoreFrom(in + 4 * n);
  return base ? 4 * n + base : 0;
}

uint32_t WriteWord(BaseCard& card, uint8_t* out, int32_t word) {
  const uint32_t w = static_cast<uint32_t>(word);
  return WriteBlock(card, out, &w, 1);
}

uint32_t RestoreWord(BaseCard& card, const uint8_t* in, int32_t low, int32_t high, int32_t& word, const char* cardClass) {
  uint32_t w = 0;
  ReadWords(in, &w, 1);
  const int32_t v = static_cast<int32_t>(w);
  if (v < low || v > high) return Refuse(cardClass);
  const uint32_t read = RestoreBase(card, in, 1);
  // The word is stored only after the base accepted its block, so a refusal leaves it as it was.
  if (read) word = v;
  return read;
}

uint32_t Refuse(const char* cardClass) {
  ZelLogPrint(kZelLogUnit, kZelLogError, "%s: snapshot refused: a step or count out of range\n", cardClass);
  return 0;
}

}  // namespace CardEffect
