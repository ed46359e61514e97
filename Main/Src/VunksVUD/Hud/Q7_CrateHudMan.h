// The crates' contents labels: one text over every crate lying in the land that says what it
// holds (which weapon or utility and how many, or how much health), shown only while a card in
// play lets the players see inside crates. One label per pooled crate of the crate manager
// (kind x 13 + slot), made once and reused for the whole match; barrels get none and coin
// crates never show theirs. Every drawn frame rewrites (only when it changed) and re-places each
// label, and hides those of crates out of play: the labels are drawing only, so nothing is done for
// them on logic ticks that are not drawn. A manager task of the HUD, behind one global
// pointer; its snapshot block is the base task's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/World/CrateMan.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class Crate;
class XTextInstance;

class Q7_CrateHudMan : public BaseManager {
  ZEL_DECLARE_CLASS(Q7_CrateHudMan, XEntityClass)

 public:
  static constexpr uint32_t kLabels = CrateMan::kKinds * CrateMan::kPerKind;
  static constexpr uint8_t kSceneBin = 20;
  static constexpr float kTextScale = 15.0f;
  // How far above the crate's position the label stands, in world units.
  static constexpr float kLift = 12.5f;
  static constexpr const char* kWeaponKey = "Comm.Crate.Weapon";
  static constexpr const char* kUtilityKey = "Comm.Crate.Utility";
  static constexpr const char* kHealthKey = "Comm.Crate.Health2";

  Q7_CrateHudMan();
  ~Q7_CrateHudMan() override;
  Q7_CrateHudMan(const Q7_CrateHudMan&) = delete;
  Q7_CrateHudMan& operator=(const Q7_CrateHudMan&) = delete;

  // Null outside a match.
  static Q7_CrateHudMan* GetInstance() { return s_Instance; }

  // The labels of every kind but the barrels: "Font" in scene 20, centred, empty, green with a
  // black shadow, scale 15, hidden. A label whose text resource is missing stays empty.
  void Initialize() override;
  // The base manager's update; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Every label brought up to date, then the base manager's graphics update.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Each label's text (set only when it changed), position and visibility from its crate and the
  // cards in play.
  void RefreshLabels();
  uint32_t GetUpdateType() override { return 6; }
  // Every label released.
  void CleanUp() override;

  // The label text of a crate as the cards in play change it; empty for a barrel, a coin
  // crate or no crate.
  static XString DescribeCrate(const Crate* crate);
  // Where a crate's label goes: its position raised by kLift, projected to the display;
  // (0, 0, 0) without a crate.
  static XVector3 GetLabelPosition(const Crate* crate);
  // The texts the labels show.
  static void CollectTextKeys(std::vector<std::string>& keys);
  // Whether a card in play lets the players see inside crates.
  static bool AreContentsVisible();

  // The label of pool index i (kind x 13 + slot); null for a barrel's, one never made or past
  // the pool.
  XTextInstance* GetLabel(uint32_t i) const { return i < kLabels ? m_Labels[i].Get() : nullptr; }

 private:
  static inline Q7_CrateHudMan* s_Instance = nullptr;
  ZelPtr<XTextInstance> m_Labels[kLabels];
  // The text each label was last given.
  XString m_Texts[kLabels];
};
