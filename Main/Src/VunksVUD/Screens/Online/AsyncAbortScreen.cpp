/*
 * Puts up a message box with an exit button and holds the game paused meanwhile. Initialize
 * publishes the screen through s_Open, takes the pause and has CreatePopup make the controls;
 * GraphicUpdate keeps the message text going. CleanUp withdraws the pointer, releases the controls
 * and gives the pause back last.
 */
#include "VunksVUD/Screens/Online/AsyncAbortScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Older/OlderTextMenus.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(AsyncAbortScreen, "AsyncAbortScreen", CLSID_AsyncAbortScreen, &g_VunksVUDUnit, 0);
XEntityClass AsyncAbortScreen::s_Class(&s_AsyncAbortScreen_Record, BaseScreen::StaticClass(),
                                       &ZelFactory<AsyncAbortScreen>);

namespace {
constexpr uint8_t kTextLayer = 28;
}  // namespace

// Covers a screen destroyed without CleanUp. The test keeps an older pop-up from clearing the
// pointer of a newer one.
AsyncAbortScreen::~AsyncAbortScreen() {
  if (s_Open == this) s_Open = nullptr;
}

void AsyncAbortScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<AsyncAbortScreen>(CLSID_AsyncAbortScreen, kName, true);
}

void AsyncAbortScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kMessageKey);
  keys.emplace_back(kExitKey);
}

// Null before CreatePopup, after CleanUp, or if the window is not a list box.
ListBox* AsyncAbortScreen::GetInfoBox() const { return dynamic_cast<ListBox*>(m_Box.Get()); }

void AsyncAbortScreen::Initialize() {
  s_Open = this;
  BaseScreen::Initialize();
  PauseScreen::SetGamePaused(true);
  // Remembers that the pause was taken, so that CleanUp gives back only what Initialize took.
  m_Paused = true;
  CreatePopup();
  m_ExitPressed = false;
}

void AsyncAbortScreen::CreatePopup() {
  m_Box = AddTitledListBox(kRootIndex, kBoxName, XVector3{0, 16, 0}, 338, 130, LegacyColour(0, 80, 40, 255),
                           LegacyColour(20, 224, 100, 255), LegacyColour(255, 255, 255, 255), false, 0);
  ListBox* box = GetInfoBox();
  if (!box) return;
  // One blank row as high as the box (130) stands in the menu; the message itself is drawn by
  // m_Text.
  if (ScrolledMenu* menu = box->GetMenu()) m_Info = ZelPtr<BaseWindow>(menu->AddBlankItem(nullptr, 130));
  const XColor4ub white{250, 250, 250, 255}, shadow{0, 0, 0, 255};
  m_Text.Setup(0, ScaleToDisplayX(48), kTextLayer, true, true, white, ScaleToDisplayY(18), 2, ScaleToDisplayY(80),
               shadow, true, 0, true);
  m_Text.SetScroller(box->pResource(), this);
  m_Text.SetText(kMessageKey, 0, false, ScaleToDisplayX(326));
  ZelPtr<StaticText> exit = StaticText::Create("Exit", kExitKey, XVector3{0, ScaleToDisplayX(-49), 0}, true, 0,
                                               ScaleToDisplayY(25), 0, ScaleToDisplayX(288), box, kTextLayer, false);
  if (exit) {
    exit->SetText(kExitKey);
    exit->SetCallback(GenericCallback::ZeroParam<AsyncAbortScreen>::Make(&AsyncAbortScreen::OnExit, this));
  }
  m_Exit = ZelPtr<BaseWindow>(exit.Get());
}

uint32_t AsyncAbortScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t AsyncAbortScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  // The message is a text block held by value and not one of the windows, so it is updated here.
  m_Text.Update(timeMs, false);
  return 0;
}

void AsyncAbortScreen::CleanUp() {
  if (s_Open == this) s_Open = nullptr;
  m_Exit.Reset();
  m_Info.Reset();
  m_Box.Reset();
  BaseScreen::CleanUp();
  // The flag is cleared afterwards, so a second CleanUp does not release a pause that someone else
  // holds.
  if (m_Paused) PauseScreen::SetGamePaused(false);
  m_Paused = false;
}
