/*
 * Builds and runs a panel with a title, a mode button and an accept button on its parent screen. A
 * record passes through CreatePanel and Setup, whose intro flag must be stored before
 * CreateControls, because the layout depends on it. CreateControls reads the mode once for the
 * first texts; after that, OnModePressed asks for a change and passes the mode it gets back to
 * ShowMode. The back key and the accept button both end in OnClose. OnShowing, OnClose and CleanUp
 * share m_BackHandler, where -1 means that no handler is registered.
 */
#include "VunksVUD/Screens/Account/Q7_CloudSaveModePanel.h"

#include <vector>

#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(Q7_CloudSaveModePanel, "Q7_CloudSaveModePanel", CLSID_Q7_CloudSaveModePanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_CloudSaveModePanel::s_Class(&s_Q7_CloudSaveModePanel_Record, BasePanel::StaticClass(),
                                            &ZelFactory<Q7_CloudSaveModePanel>);

namespace {

using Self = Q7_CloudSaveModePanel;
using Row = AccountLayout::EdgeRow;
constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;

// Both tests must hold before Setup may cast the record down: IsOfType asks the record's class,
// typeCode is a plain field that can be changed after construction.
bool IsModeRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_CloudSaveMode) && record.typeCode == kPanel_CloudSaveMode;
}

// A key's text, or the key itself when it has none (as looked-up controls show it).
XString Looked(const char* key) {
  TextMan* texts = TextMan::GetInstance();
  // Without a text manager the string is empty too, so the key is shown in that case as well.
  XString text = texts ? texts->GetTextOrEmpty(key) : XString();
  return text.IsEmpty() ? XString(key) : text;
}

// A negative index or an unnamed edge gives an empty string, never null, so callers can build an
// XString from the result directly.
const char* EdgeName(int32_t edge) {
  const char* name = edge >= 0 ? ScreenEdgeManager::GetEdgeName(edge) : nullptr;
  return name ? name : "";
}

}  // namespace

// The looks are function statics, so the returned reference stays valid after the call. The last
// case takes every remaining value: 0 and 3 both give the automatic look, so no mode is left
// without texts.
const Q7_CloudSaveModePanel::ModeLook& Q7_CloudSaveModePanel::LookOf(uint32_t mode) {
  static const ModeLook kManual{"FEText.Manual", "FEText.Cloud.InfoManual", 9, 10};
  static const ModeLook kOff{"FEText.Off", "FEText.Cloud.InfoOff", 15, 16};
  static const ModeLook kAutomatic{"FEText.Automatic", "FEText.Cloud.InfoAuto", 12, 13};
  return mode == 1 ? kManual : mode == 2 ? kOff : kAutomatic;
}

Q7_CloudSaveModePanel::Q7_CloudSaveModePanel() = default;

Q7_CloudSaveModePanel::~Q7_CloudSaveModePanel() {
  m_InfoText.Reset();
  m_ModeButton.Reset();
  m_CloseButton.Reset();
  m_Title.Reset();
  // CleanUp leaves this callback alone, so it is held until the panel is destroyed.
  m_ClosedCallback.Reset();
}

ZelPtr<BasePanel> Q7_CloudSaveModePanel::CreatePanel(BasePanelStruct& record) {
  if (!IsModeRecord(record)) return {};
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_CloudSaveModePanel, kPanel_CloudSaveMode, record);
  return ZelPtr<BasePanel>(panel.Get());
}

ZelResult Q7_CloudSaveModePanel::Setup(const BasePanelStruct& record) {
  if (!IsModeRecord(record)) return ZEL_E_FAIL;
  // The base goes first: if it refuses the record, the callback and the intro flag keep their
  // former values.
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  const auto& r = static_cast<const PanelStruct_CloudSaveMode&>(record);
  m_ClosedCallback = r.closedCallback;
  m_Intro = r.intro;
  return ZEL_OK;
}

uint32_t Q7_CloudSaveModePanel::ReadMode() {
  // The two source functions are tested separately, so one can be replaced while the other still
  // goes to the manager. With neither a function nor a manager the mode is 0, shown as automatic.
  if (s_Source.get) return s_Source.get();
  const CloudFileMan* cloud = CloudFileMan::GetInstance();
  return cloud ? cloud->GetSyncMode() : 0;
}

uint32_t Q7_CloudSaveModePanel::ChangeMode() {
  if (s_Source.change) return s_Source.change();
  CloudFileMan* cloud = CloudFileMan::GetInstance();
  return cloud ? cloud->ChangeSyncMode() : 0;
}

void Q7_CloudSaveModePanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (screen) {
    const XString topName = EdgeName(m_Anchor.GetTopEdge()), bottomName = EdgeName(m_Anchor.GetBottomEdge());
    const XString leftName = EdgeName(m_Anchor.GetLeftEdge()), rightName = EdgeName(m_Anchor.GetRightEdge());
    // A row holds the new edge's name, the edge it starts from, the two edges whose distance is
    // scaled, the share and the axis. Across, the centre lies at 0.5 of the width and the text
    // edges 0.45 to either side, so at 0.05 and 0.95. Down the panel shares are negative: the
    // title starts 0.07 of the height below the top and ends at 0.22, and the first text starts at
    // 0.27.
    const char *top = topName.c_str(), *bottom = bottomName.c_str(), *left = leftName.c_str(),
               *right = rightName.c_str();
    // The button heights and the gap above the mode button are shares of the panel's width.
    std::vector<Row> rows = {
        {"CloudMode_centreEdge", left, left, right, 0.5f, kH},
        {"CloudMode_left", "CloudMode_centreEdge", left, right, -0.45f, kH},
        {"CloudMode_right", "CloudMode_centreEdge", left, right, 0.45f, kH},
        {"CloudMode_TitleTop", top, top, bottom, -0.07f, kV},
        {"CloudMode_TitleBottom", "CloudMode_TitleTop", top, bottom, -0.15f, kV},
        {"CloudMode_Text1Top", "CloudMode_TitleTop", top, bottom, -0.2f, kV},
        {"CloudMode_Text1Bottom", "CloudMode_Text1Top", top, bottom, m_Intro ? -0.35f : -0.1f, kV},
        {"CloudMode_ModeButton_Top", "CloudMode_Text1Bottom", left, right, -0.02f, kV},
        {"CloudMode_ModeButton_Bottom", "CloudMode_ModeButton_Top", left, right, -0.1f, kV},
        {"CloudMode_ModeButton_left", "CloudMode_centreEdge", left, right, -0.3f, kH},
        {"CloudMode_ModeButton_right", "CloudMode_centreEdge", left, right, 0.3f, kH},
    };
    // The intro wording takes 0.35 of the height instead of 0.1 and has no second text below the
    // mode button.
    if (!m_Intro) {
      rows.push_back({"CloudMode_Text2Top", "CloudMode_ModeButton_Bottom", top, bottom, -0.05f, kV});
      rows.push_back({"CloudMode_Text2Bottom", "CloudMode_Text2Top", top, bottom, -0.2f, kV});
    }
    // The accept button straddles the panel's lower edge: its top is 0.05 of the width above it,
    // and its height of 0.1 puts its bottom 0.05 below.
    rows.push_back({"CloudMode_CloseButton_Top", bottom, left, right, 0.05f, kV});
    rows.push_back({"CloudMode_CloseButton_Bottom", "CloudMode_CloseButton_Top", left, right, -0.1f, kV});
    rows.push_back({"CloudMode_CloseButton_left", "CloudMode_centreEdge", left, right, -0.2f, kH});
    rows.push_back({"CloudMode_CloseButton_right", "CloudMode_centreEdge", left, right, 0.2f, kH});
    // The order of the rows matters to whoever adds one: each starts from an edge of the panel or
    // from one named in an earlier row.
    AccountLayout::MakeEdges(rows.data(), rows.size(), m_Edges);

    const int32_t index = GetScreenIndex();
    const auto text = [&](const char* name, const char* topEdge, const char* bottomEdge, const char* leftEdge,
                          const char* rightEdge, const char* font, uint32_t justification) {
      ScreenControlStruct_StaticText t;
      t.name = name;
      t.screenIndex = index;
      t.SetEdges(topEdge, bottomEdge, leftEdge, rightEdge);
      t.textSizeEdge = font;
      t.justification = justification;
      t.sceneBin = kLayer;
      return t;
    };
    ScreenControlStruct_StaticText title = text(kTitleName, "CloudMode_TitleTop", "CloudMode_TitleBottom",
                                                "CloudMode_left", "CloudMode_right", "LargeFont", 1);
    title.text = kTitleKey;
    title.lookUp = 1;
    title.colourSet = kTitleColours;
    m_Title = screen->AddControl(&title);

    // This control is not kept in a member, since its wording depends only on the intro flag and
    // ShowMode never touches it.
    ScreenControlStruct_StaticText text1 = text(kText1Name, "CloudMode_Text1Top", "CloudMode_Text1Bottom",
                                                "CloudMode_left", "CloudMode_right", "SmallFont", 5);
    text1.text = m_Intro ? kIntroKey : kCurrentModeKey;
    text1.lookUp = 1;
    (void)screen->AddControl(&text1);

    // One reading serves the name, the box style and the information text, so the three agree.
    const uint32_t mode = ReadMode();
    const XString name = Looked(LookOf(mode).nameKey);
    ScreenControlStruct_StaticText modeButton =
        text(kModeName, "CloudMode_ModeButton_Top", "CloudMode_ModeButton_Bottom", "CloudMode_ModeButton_left",
             "CloudMode_ModeButton_right", "MediumFont", 0);
    modeButton.text = name.c_str();
    // The text has already been looked up, so the control must not treat it as a key.
    modeButton.lookUp = 0;
    modeButton.boxStyle = LookOf(mode).builtStyle;
    modeButton.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnModePressed, this);
    m_ModeButton = screen->AddControl(&modeButton);
    GetNavigation().AddEntry(kModeName);

    if (!m_Intro) {
      const XString info = Looked(LookOf(mode).infoKey);
      ScreenControlStruct_StaticText text2 = text(kText2Name, "CloudMode_Text2Top", "CloudMode_Text2Bottom",
                                                  "CloudMode_left", "CloudMode_right", "SmallFont", 5);
      text2.text = info.c_str();
      text2.lookUp = 0;
      m_InfoText = screen->AddControl(&text2);
    }

    ScreenControlStruct_StaticText close =
        text(kCloseName, "CloudMode_CloseButton_Top", "CloudMode_CloseButton_Bottom", "CloudMode_CloseButton_left",
             "CloudMode_CloseButton_right", "MediumFont", 0);
    close.text = kAcceptKey;
    close.lookUp = 1;
    close.boxStyle = kCloseBoxStyle;
    close.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnClose, this);
    m_CloseButton = screen->AddControl(&close);
    GetNavigation().AddEntry(kCloseName);
  }
  GetNavigation().SetLinks(kCloseName, "U", kModeName);
  GetNavigation().SetLinks(kModeName, "D", kCloseName);
}

void Q7_CloudSaveModePanel::CleanUp() {
  // The handler's callback is bound to this panel, so it is taken off before the controls go. The
  // test keeps -1 from being cast to a huge unsigned id.
  if (m_BackHandler != -1) {
    if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
    m_BackHandler = -1;
  }
  m_InfoText.Reset();
  m_ModeButton.Reset();
  m_CloseButton.Reset();
  m_Title.Reset();
  m_Edges.clear();
  BasePanel::CleanUp();
}

void Q7_CloudSaveModePanel::ShowMode(uint32_t mode, uint32_t boxStyle) {
  const ModeLook& look = LookOf(mode);
  // For example, a change to mode 2 while the panel is up gives the button the "FEText.Off" text
  // and style 16, where a panel built in that mode has style 15.
  if (Q7_StaticText* button = Q7_StaticText::Cast(m_ModeButton.Get())) {
    button->SetBoxStyle(boxStyle);
    button->SetText(Looked(look.nameKey).c_str(), false);
  }
  // With the intro wording m_InfoText was never filled, so only the button changes.
  if (Q7_StaticText* info = Q7_StaticText::Cast(m_InfoText.Get())) info->SetText(Looked(look.infoKey).c_str(), false);
}

void Q7_CloudSaveModePanel::OnModePressed() {
  // CleanUp empties this pointer, so a press that arrives afterwards does not change the mode.
  if (!m_ModeButton) return;
  const uint32_t mode = ChangeMode();
  ShowMode(mode, LookOf(mode).pressedStyle);
}

void Q7_CloudSaveModePanel::OnShowing() {
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    // If the panel is shown again without having been closed, the earlier handler is removed
    // first, so the panel never has two registered.
    if (m_BackHandler != -1) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
    m_BackHandler = man->PushBackHandler(GenericCallback::ZeroParam<Self>::Make(&Self::OnClose, this));
  } else {
    m_BackHandler = -1;
  }
  // The selection starts on accept, so confirming at once closes the panel and leaves the mode as
  // it was.
  GetNavigation().SetSelected(kCloseName);
}

void Q7_CloudSaveModePanel::OnClose() {
  FrontendMan* man = FrontendMan::GetInstance();
  // The sound is tied to a registered handler; clearing the id here also keeps CleanUp from
  // removing the same handler again.
  if (man && m_BackHandler != -1) {
    man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandler));
    man->PlayCursorSelectSound();
    m_BackHandler = -1;
  }
  if (BaseScreen* screen = GetParentScreen()) (void)screen->HidePanel(GetScreenIndex());
  // The callback is queued under the accept button's name even when the back key closed the panel,
  // so its receiver cannot tell the two apart by that name.
  if (m_ClosedCallback) m_ClosedCallback->Queue(kCloseName, -1);
}

void Q7_CloudSaveModePanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kTitleKey, kIntroKey, kCurrentModeKey, kAcceptKey});
  // Modes 0, 1 and 2 reach all three looks, which adds six keys to the four above. Both first-text
  // keys are listed because this static method knows no intro flag.
  for (uint32_t mode : {0u, 1u, 2u}) keys.insert(keys.end(), {LookOf(mode).nameKey, LookOf(mode).infoKey});
}
