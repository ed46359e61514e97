/*
 * Shows the network players' names and counts in a titled list box and then leaves by itself.
 * Initialize reads the entries from NetworkMan once, while the screen is being built, and makes a
 * disabled row of two literal columns for each; LogicUpdate then hands over to the screen before.
 */
#include "VunksVUD/Screens/Results/PlayerReview.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/MultiTextMenuItem.h"
#include "VunksVUD/Ui/ScrolledMenu.h"

ZEL_CLASS_RECORD(PlayerReview, "PlayerReview", CLSID_PlayerReview, &g_VunksVUDUnit, 0);
XEntityClass PlayerReview::s_Class(&s_PlayerReview_Record, BaseScreen::StaticClass(), &ZelFactory<PlayerReview>);

namespace {

// Packed as alpha, blue, green, red from the high byte.
constexpr uint32_t kFill = 0xFFFD9C32;    // (50, 156, 253, 255)
// From the low byte up: 0x42 is red 66, 0xD6 green 214, the next 0xFF blue 255 and the high byte
// alpha 255.
constexpr uint32_t kSecond = 0xFFFFD642;  // (66, 214, 255, 255)
constexpr uint32_t kBorder = 0xFFFB2E0E;  // (14, 46, 251, 255)
constexpr uint32_t kNameColumn = 4, kFiguresColumn = 8;
constexpr float kRowWidth = 380.0f, kRowTextSize = 11.0f;

using Call = GenericCallback::ZeroParam<PlayerReview>;

// Without a TextMan the key itself shows up in the line, as in "Error: <Text.VunksLost> Missing",
// so callers get a printable text either way.
XString Text(const char* key) {
  if (TextMan* texts = TextMan::GetInstance()) return texts->GetText(key);
  XString missing;
  missing.Format("Error: <%s> Missing", key);
  return missing;
}

}  // namespace

PlayerReview::PlayerReview() = default;

PlayerReview::~PlayerReview() = default;

void PlayerReview::ScreenStackPush() { BaseScreen::ScreenStackPushT<PlayerReview>(CLSID_PlayerReview, kEntryName, true); }

void PlayerReview::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kKilledKey, kLostKey}) keys.emplace_back(key);
}

XString PlayerReview::FiguresLine(int32_t killed, int32_t lost) {
  XString line;
  // The two temporary strings live until this statement ends, so their c_str() pointers hold
  // during Format. With the texts "Killed" and "Lost", the counts 3 and 1 give "Killed 3 Lost 1".
  line.Format("%s %d %s %d", Text(kKilledKey).c_str(), killed, Text(kLostKey).c_str(), lost);
  return line;
}

void PlayerReview::Initialize() {
  SetLayoutId(-1);
  BaseScreen::Initialize();
  ZelPtr<BaseWindow> made =
      AddTitledListBox(kRootIndex, kListName, {0, 0, 0}, 100, 100, kFill, kSecond, kBorder, false, -1);
  // Set ahead of the early return below, so the back key has its callback even when no rows can be
  // made.
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  auto* box = dynamic_cast<ListBox*>(made.Get());
  ScrolledMenu* menu = box ? box->GetMenu() : nullptr;
  const NetworkMan* net = NetworkMan::GetInstance();
  if (!menu || !net) return;
  // The peers' names and counts are shown as they came: names as literal columns (never looked
  // up as text keys), counts only through "%d".
  const uint32_t players = net->GetPlayerCount();
  // Six players still give rows 0 to 3 only. A null entry ends the list instead of leaving a gap
  // in it.
  for (uint32_t i = 0; i < kMaxRows && i < players; ++i) {
    const NetworkMan::NameEntry* result = net->GetNameEntry(i);
    if (!result) break;
    MultiTextMenuItem::Column columns[2];
    columns[0].key = result->name.c_str();
    columns[0].justification = kNameColumn;
    columns[0].literal = true;
    columns[1].key = FiguresLine(result->statsTotal, result->deadCount);
    columns[1].justification = kFiguresColumn;
    columns[1].literal = true;
    XString name;
    name.Format("Player%u", i + 1);
    MultiTextMenuItem* row =
        menu->AddMultiTextItem(name.c_str(), columns, 2, Call::Make(&PlayerReview::OnRowPressed, this), kRowWidth,
                               kRowTextSize);
    // The rows are for reading only; their callback does nothing.
    if (row) row->SetFlag(BaseWindow::kFlagDisabled, true);
  }
  menu->SetSelectedIndex(1);
}

uint32_t PlayerReview::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // Follows the base's update because going back may take this screen off the stack; only the
  // fixed return value comes after it.
  ReturnToPreviousScreen();
  return 20;
}
