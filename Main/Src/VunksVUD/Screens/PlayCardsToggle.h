// The play-cards toggle of the screens that start a match (the local set-up screens and the
// online match settings screen): an icon toggle on the last slot of the bottom button row,
// reaching 0.9 of the slot's width further left than the slot and 1 % of the slot's height
// inside its top and bottom, showing "FEText.Off" or "FEText.On", its state the stored
// "bCardsOn" (off when the key is absent). Making it never writes the setting: whether the
// choice is written back is the screen's own decision.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class Q7_GenericScreen;
class Q7_IconToggleButton;

namespace PlayCardsToggle {

constexpr uint32_t kSlot = 25;
constexpr int32_t kGraphic = 151;  // kGraphicID_CardsIcon
constexpr const char* kSettingKey = "bCardsOn";
constexpr const char* kOnKey = "FEText.On";
constexpr const char* kOffKey = "FEText.Off";
// The three edges the toggle is bound to in place of the slot's left, top and bottom.
constexpr const char* kLeftEdge = "playCardsLeft";
constexpr const char* kTopEdge = "playCardsTop";
constexpr const char* kBottomEdge = "playCardsBottom";

// The stored choice: "bCardsOn", false when absent or without a settings store.
bool ReadStoredChoice();

// Makes the toggle on the screen, pressing press, with its state the stored choice, which is
// also written to choice. Null when the control cannot be made (choice is set all the same).
ZelPtr<Q7_IconToggleButton> Create(Q7_GenericScreen& screen, const ZelPtr<FrontEndCallback>& press, bool& choice);

void CollectTextKeys(std::vector<std::string>& keys);

}  // namespace PlayCardsToggle
