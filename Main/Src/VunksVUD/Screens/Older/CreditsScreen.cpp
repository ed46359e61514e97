/*
 * Shows the credits as a touch-scrolled text block inside a titled box and reports how long they
 * were open. Initialize builds the box, ties the text block to its resource and notes the game
 * time. LogicUpdate then feeds touches and the game clock to the text, and OnBack turns the time
 * since Initialize into the logged seconds before leaving.
 */
#include "VunksVUD/Screens/Older/CreditsScreen.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

ZEL_CLASS_RECORD(CreditsScreen, "CreditsScreen", CLSID_CreditsScreen, &g_VunksVUDUnit, 0);
XEntityClass CreditsScreen::s_Class(&s_CreditsScreen_Record, BaseScreen::StaticClass(), &ZelFactory<CreditsScreen>);

namespace {

// The packed colours hold alpha in the top byte and red in the lowest: 0x32 is the red 50 here,
// 0xFD the blue 253.
constexpr uint32_t kFill = 0xFFFD9C32;    // (50, 156, 253, 255)
constexpr uint32_t kSecond = 0xFFFFD642;  // (66, 214, 255, 255)
constexpr uint32_t kBorder = 0xFFFB2E0E;  // (14, 46, 251, 255)
constexpr float kSpacerHeight = 180.0f;

}  // namespace

CreditsScreen::CreditsScreen() = default;

// Releases the box ahead of the text block, which as the later member would otherwise be destroyed
// first.
CreditsScreen::~CreditsScreen() { m_Box.Reset(); }

void CreditsScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<CreditsScreen>(CLSID_CreditsScreen, "CreditsScreen", true);
}

void CreditsScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kCreditsKey); }

XString CreditsScreen::MakeBuildLine() {
  XString line;
  // Both macros give the moment this source file was compiled.
  line.Format("%s %s:F", __DATE__, __TIME__);
  return line;
}

XString CreditsScreen::MakeText() {
  XString text;
  if (TextMan* texts = TextMan::GetInstance()) text = texts->GetTextOrEmpty(kCreditsKey);
  if (text.IsEmpty()) text = kCreditsKey;
  // Nothing is put between the two parts; any gap has to come from the credits text itself.
  text.Append(MakeBuildLine().c_str());
  return text;
}

void CreditsScreen::Initialize() {
  BaseScreen::Initialize();
  m_Box = ZelPtr<ListBox>(dynamic_cast<ListBox*>(
      AddTitledListBox(kRootIndex, kBoxName, {0, 25, 0}, kBoxWidth, kBoxHeight, kFill, kSecond, kBorder, false, -1)
          .Get()));
  if (m_Box)
    if (ScrolledMenu* menu = m_Box->GetMenu()) {
      // The hidden row only takes up height in the box's menu; the visible text is drawn by
      // m_Text.
      m_Spacer = menu->AddBlankItem(nullptr, kSpacerHeight);
      if (m_Spacer) m_Spacer->SetShown(false);
    }
  SetBackCallback(GenericCallback::ZeroParam<CreditsScreen>::Make(&CreditsScreen::OnBack, this));
  SetActiveMenu(m_Box.Get());

  m_Text.Setup(0, 75, 28, true, true, XColor4ub{0xFA, 0xFA, 0xFA, 0xFF}, 18, 2, 160, XColor4ub{0, 0, 0, 0xFF}, false,
               0, true);
  m_Text.SetScroller(m_Box ? m_Box->pResource() : nullptr, this);
  const uint32_t now = TaskMan::CurrentGameTime();
  // The text is looked up already: the build line is no key.
  m_Text.SetText(MakeText().c_str(), now, true, kWrapWidth, false);
  if (m_Box) m_Box->SetSize(kBoxWidth, kBoxHeight);
  m_StartTime = now;
}

uint32_t CreditsScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  m_Text.HandleTouch(IsTouchDown(), GetTouchX(), GetTouchY());
  // The text was started on the game clock in Initialize, so it is advanced on that clock and not
  // on timeMs.
  m_Text.Update(TaskMan::CurrentGameTime(), false);
  return 20;
}

uint32_t CreditsScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  // Hidden again after each base update, so the spacer stays unseen whatever that update did to
  // it.
  if (m_Spacer) m_Spacer->SetShown(false);
  return 0;
}

void CreditsScreen::CleanUp() {
  // The menu owns this row, so the pointer is cleared before the base clean-up can leave it
  // dangling.
  m_Spacer = nullptr;
  BaseScreen::CleanUp();
}

void CreditsScreen::OnBack() {
  // Unsigned subtraction stays right if the clock wraps once, and the division drops the
  // remainder: 12999 ms gives 12.
  const uint32_t seconds = (TaskMan::CurrentGameTime() - m_StartTime) / 1000u;
  char value[16];
  std::snprintf(value, sizeof value, "%d", static_cast<int32_t>(seconds));
  LogStatistic("Options", "TimeInCredits", value);
  ReturnToPreviousScreen();
}
