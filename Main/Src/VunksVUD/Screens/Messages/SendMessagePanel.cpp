/*
 * Lets the player type a message to one recipient and send or cancel it. CreatePanel makes the
 * sliding sides and the panel, and CreateControls hangs the title, entry and buttons on them.
 * SetRecipient must run before each opening, because both ways out pass through Dismiss, which
 * empties the recipient and the entry. Typed text goes through CleanMessage on each change and
 * again in SendTo, which is static so that a message can be sent without a panel.
 */
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"

#include <tuple>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(SendMessagePanel, "SendMessagePanel", CLSID_SendMessagePanel, &g_VunksVUDUnit, 0);
XEntityClass SendMessagePanel::s_Class(&s_SendMessagePanel_Record, BasePanel::StaticClass(),
                                       &ZelFactory<SendMessagePanel>);

namespace {

using Self = SendMessagePanel;
using TeamEditor::kHorizontal;
using TeamEditor::kVertical;
using TeamEditor::Relative;

// The content edges.
constexpr const char* kTitleTop = "SendMessage_TitleTop";
constexpr const char* kTitleBottom = "SendMessage_TitleBottom";
constexpr const char* kTitleLeft = "SendMessage_TitleLeft";
constexpr const char* kTitleRight = "SendMessage_TitleRight";
constexpr const char* kButtonsTop = "SendMessage_ButtonsTop";
constexpr const char* kButtonsBottom = "SendMessage_ButtonsBottom";
constexpr const char* kCancelLeft = "SendMessage_CancelButtonLeft";
constexpr const char* kCancelRight = "SendMessage_CancelButtonRight";
constexpr const char* kSendLeft = "SendMessage_SendButtonLeft";
constexpr const char* kSendRight = "SendMessage_SendButtonRight";
constexpr const char* kEntryTop = "SendMessage_EntryTop";
constexpr const char* kEntryBottom = "SendMessage_EntryBottom";
constexpr const char* kEntryLeft = "SendMessage_EntryLeft";
constexpr const char* kEntryRight = "SendMessage_EntryRight";
// The panel's layer, above the screen it opens over.
constexpr uint8_t kSceneBin = 28;

// Both tests must pass: IsOfType is answered by the record's class, while typeCode is plain data
// that could have been set to something else.
bool IsSendRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_SendMessage) && record.typeCode == kPanel_SendMessage;
}

// Both buttons share the row and text size, and differ in name, key, columns, box style and
// callback. With lookUp at 1 the text is a key to be looked up, unlike the title's literal text.
ZelPtr<BaseWindow> AddButton(BaseScreen& screen, int32_t panelIndex, const char* name, const char* key,
                             const char* left, const char* right, uint32_t boxStyle,
                             const ZelPtr<FrontEndCallback>& press) {
  ScreenControlStruct_StaticText button;
  button.name = name;
  button.screenIndex = panelIndex;
  button.topEdge = kButtonsTop;
  button.bottomEdge = kButtonsBottom;
  button.leftEdge = left;
  button.rightEdge = right;
  button.text = key;
  button.lookUp = 1;
  button.textSizeEdge = "SmallFont";
  button.boxStyle = boxStyle;
  button.sceneBin = kSceneBin;
  button.callback = press;
  return screen.AddControl(&button);
}

}  // namespace

SendMessagePanel::SendMessagePanel() = default;
SendMessagePanel::~SendMessagePanel() = default;

ZelPtr<BasePanel> SendMessagePanel::CreatePanel(BasePanelStruct& record) {
  if (!IsSendRecord(record)) return {};
  // The panel hangs above the screen's top while hidden (its bottom edge, the slide edge, at
  // multiplier 0) and comes down to 0.8 screen heights below that when shown.
  std::vector<EdgeId> edges;
  // Positive vertical offsets go up, so this reference edge lies just above the screen's top.
  edges.push_back(TeamEditor::FixedOffset(kOffscreenTop, "TOP", kVertical, 2.0f));
  edges.push_back(Relative(kBottom, kOffscreenTop, "TOP", "BOTTOM", -0.8f, kVertical, 0.0f));
  // The top is measured from the bottom edge, so the whole panel moves when the bottom slides.
  // Shown, the bottom is 0.8 and the top 0.8 - 0.68 = 0.12 screen heights below the offscreen
  // edge.
  edges.push_back(Relative(kTop, kBottom, "TOP", "BOTTOM", 0.68f, kVertical));
  edges.push_back(Relative(kLeft, "LEFT", "LEFT", "RIGHT", 0.1f, kHorizontal));
  edges.push_back(Relative(kRight, "RIGHT", "LEFT", "RIGHT", -0.1f, kHorizontal));
  // The last argument names the slide edge. It is the bottom here, the edge made above with
  // multiplier 0.
  record.SetSides(kTop, kBottom, kLeft, kRight, kBottom);
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_SendMessagePanel, kPanel_SendMessage, record);
  if (!panel) return {};
  // The ids wait in a local vector until the panel exists, then move into it, so they last as long
  // as the panel does. If creation fails they go with the vector.
  panel->m_Edges = std::move(edges);
  return ZelPtr<BasePanel>(panel.Get());
}

ZelResult SendMessagePanel::Setup(const BasePanelStruct& record) {
  if (!IsSendRecord(record)) return ZEL_E_FAIL;
  // Any failure of the base set-up is reported as the one code ZEL_E_FAIL.
  return BasePanel::Setup(record) == ZEL_OK ? ZEL_OK : ZEL_E_FAIL;
}

void SendMessagePanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const char *t = kTop, *b = kBottom, *l = kLeft, *r = kRight;
  // Each row gives an edge's name, the edge it starts from, the two edges whose distance is the
  // unit, the fraction of it and the axis. The entry's rows come after kTitleBottom and
  // kButtonsTop because they start from those. The entry's top is 0.24 + 0.05 = 0.29 of the
  // panel's height below the top and its bottom 0.11 + 0.1 = 0.21 above the bottom, which leaves
  // it half the height.
  for (const auto& [name, base, from, to, fraction, axis] :
       {std::tuple{kTitleTop, t, t, b, -0.07f, kVertical}, std::tuple{kTitleBottom, t, t, b, -0.24f, kVertical},
        std::tuple{kTitleLeft, l, l, r, 0.04f, kHorizontal}, std::tuple{kTitleRight, r, l, r, -0.04f, kHorizontal},
        std::tuple{kButtonsTop, b, t, b, 0.11f, kVertical}, std::tuple{kButtonsBottom, b, t, b, -0.11f, kVertical},
        std::tuple{kCancelLeft, l, l, r, 0.01f, kHorizontal}, std::tuple{kCancelRight, l, l, r, 0.49f, kHorizontal},
        std::tuple{kSendLeft, r, l, r, -0.49f, kHorizontal}, std::tuple{kSendRight, r, l, r, -0.03f, kHorizontal},
        std::tuple{kEntryTop, kTitleBottom, t, b, -0.05f, kVertical},
        std::tuple{kEntryBottom, kButtonsTop, t, b, 0.1f, kVertical},
        std::tuple{kEntryLeft, l, l, r, 0.1f, kHorizontal}, std::tuple{kEntryRight, r, l, r, -0.1f, kHorizontal}})
    m_Edges.push_back(Relative(name, base, from, to, fraction, axis));

  const int32_t index = GetScreenIndex();
  ScreenControlStruct_StaticText title;
  title.name = kTitleName;
  title.screenIndex = index;
  title.topEdge = kTitleTop;
  title.bottomEdge = kTitleBottom;
  title.leftEdge = kTitleLeft;
  title.rightEdge = kTitleRight;
  // A blank stands in until SetRecipient, called further down, puts the name here.
  title.text = " ";
  title.lookUp = 0;
  title.textSizeEdge = "LargeFont";
  title.fitMode = 1;
  title.colourSet = 18;
  title.sceneBin = kSceneBin;
  m_Title = screen->AddControl(&title);

  // Cancel in the red look on the left, Send in the green one on the right.
  m_Cancel = AddButton(*screen, index, kCancelName, kCancelKey, kCancelLeft, kCancelRight, 16,
                       GenericCallback::ZeroParam<Self>::Make(&Self::OnCancel, this));
  m_Send = AddButton(*screen, index, kSendName, kSendKey, kSendLeft, kSendRight, 13,
                     GenericCallback::ZeroParam<Self>::Make(&Self::OnSend, this));

  ScreenControlStruct_TextEntry entry;
  entry.name = kEntryName;
  entry.screenIndex = index;
  entry.topEdge = kEntryTop;
  entry.bottomEdge = kEntryBottom;
  entry.leftEdge = kEntryLeft;
  entry.rightEdge = kEntryRight;
  entry.textSizeEdge = "SmallFont";
  entry.placeholder = kEntryHintKey;
  entry.placeholderIsKey = 1;
  entry.sceneBin = kSceneBin;
  // The separators, control characters and what passes the byte limit are taken out of the
  // typed text by OnEntryChanged rather than refused: a pasted text keeps the rest.
  entry.disallowed = nullptr;
  entry.changeCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnEntryChanged, this);
  m_Entry = screen->AddControl(&entry);
  // Applies the stored recipient again, so that a name set before the title control existed now
  // appears in it.
  SetRecipient(m_RecipientId.c_str(), m_RecipientName.c_str());

  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kEntryName);
  nav.AddEntry(kSendName);
  nav.AddEntry(kCancelName);
  // The direction letters pair with the names that follow, in order: from Send, "UL" means up to
  // the entry and left to Cancel.
  nav.SetLinks(kEntryName, "D", kSendName);
  nav.SetLinks(kSendName, "UL", kEntryName, kCancelName);
  nav.SetLinks(kCancelName, "UR", kEntryName, kSendName);
  nav.SetShortcutButton(kCancelName, 2);
  nav.SetSelected(kEntryName);
}

void SendMessagePanel::CleanUp() {
  // The back entry goes first, since its callback leads into this panel, whose controls are
  // released next.
  m_Back.Remove();
  m_Title.Reset();
  m_Entry.Reset();
  m_Cancel.Reset();
  m_Send.Reset();
  BasePanel::CleanUp();
}

// While the panel is shown, the back entry runs OnCancel, so going back discards the draft just as
// the Cancel button does.
void SendMessagePanel::OnShowing() { m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnCancel, this)); }

void SendMessagePanel::Show(bool quiet) {
  // Only a warning: with no GUID the panel still opens, but SendTo will refuse to send from it. A
  // missing name merely leaves the title empty.
  if (m_RecipientId.IsEmpty())
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "Recipient GUID has not been set, call SetRecipient before trying to open panel\n");
  if (m_RecipientName.IsEmpty())
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "Recipient user name has not been set, call SetRecipient before trying to open panel\n");
  BasePanel::Show(quiet);
}

// Null counts as empty. Both values are stored even when there is no title control yet, and
// CreateControls shows the name later. The stored name stays unescaped, so GetRecipientName
// returns it as given.
void SendMessagePanel::SetRecipient(const char* guid, const char* userName) {
  m_RecipientId = XString(guid ? guid : "");
  m_RecipientName = XString(userName ? userName : "");
  // Another player's name: shown as it stands, never as markup.
  if (Q7_StaticText* title = Q7_StaticText::Cast(m_Title.Get()))
    title->SetText(TextMan::EscapeMarkup(m_RecipientName.c_str()).c_str(), false);
}

void SendMessagePanel::Reset() {
  SetRecipient("", "");
  if (Q7_TextEntry* entry = Q7_TextEntry::Cast(m_Entry.Get())) entry->SetText("");
}

void SendMessagePanel::OnSend() {
  Q7_TextEntry* entry = Q7_TextEntry::Cast(m_Entry.Get());
  // The send must come before Dismiss, which empties the recipient and the entry read here.
  // Without an entry control the text is empty and SendTo sends nothing.
  SendTo(m_RecipientId.c_str(), entry ? entry->GetText().c_str() : "", {}, {});
  Dismiss(true);
}

int32_t SendMessagePanel::SendTo(const char* guid, const char* text, const ZelPtr<FrontEndCallback>& sent,
                                 const ZelPtr<FrontEndCallback>& added, bool* requested) {
  // Set before the early return, so the caller's flag is defined on each path.
  if (requested) *requested = false;
  // Cleaned here as well because callers may pass text that never went through the entry. The
  // emptiness test looks at the result: "^|" cleans to nothing, so it returns -1 and makes no
  // friend request either.
  const std::string message = CleanMessage(text);
  ServerMan* server = ServerMan::GetInstance();
  if (message.empty() || !guid || !*guid || !server) return -1;
  const int32_t slot = server->SendPlayerMessage(guid, message.c_str(), sent);
  // The friend request does not depend on slot: it is made even if the message got -1 from the
  // manager. Without a friends service only the message goes.
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance(); friends && !friends->IsFriend(guid)) {
    friends->AddFriend(guid, added);
    // Says that the request was made, not that it succeeded; its outcome is left to the added
    // callback.
    if (requested) *requested = true;
  }
  return slot;
}

void SendMessagePanel::OnCancel() { Dismiss(false); }

void SendMessagePanel::Dismiss(bool sent) {
  // Emptied before hiding, so the next opening cannot show or send to the previous recipient.
  Reset();
  TeamEditor::Conclude(*this, m_Back, sent);
}

void SendMessagePanel::OnEntryChanged() {
  Q7_TextEntry* entry = Q7_TextEntry::Cast(m_Entry.Get());
  if (!entry) return;
  const std::string clean = CleanMessage(entry->GetText().c_str());
  // Written back only when cleaning changed something, which leaves ordinary typing alone.
  // Cleaning already clean text changes nothing, so a change raised by this SetText would stop at
  // the comparison.
  if (clean != entry->GetText().c_str()) entry->SetText(clean.c_str());
}

// Works byte by byte and drops what is not allowed without putting anything in its place, so "a",
// a newline and "b" become "ab". Null gives an empty string, and spaces are kept.
std::string SendMessagePanel::CleanMessage(const char* text) {
  std::string kept;
  for (const char* c = text ? text : ""; *c; ++c) {
    // Bytes of multi-byte UTF-8 characters are 0x80 and above. Where char is signed they would be
    // negative, pass the test for less than 0x20 and be dropped, so the comparison needs the
    // unsigned value.
    const auto byte = static_cast<unsigned char>(*c);
    if (byte == '^' || byte == '|' || byte < 0x20 || byte == 0x7F) continue;
    kept.push_back(*c);
  }
  // Cut after filtering, so dropped bytes do not use up the limit. With 158 ASCII bytes and then a
  // two-byte character, the total of 160 passes the limit of 159 and the cut falls at 158, not
  // inside the character.
  kept.resize(Utf8PrefixLength(kept, kMostMessageBytes));
  return kept;
}

// Lists the keys that the controls look up. The title is absent because it shows a player's name,
// and a new looked-up text in CreateControls needs its key added here.
void SendMessagePanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kCancelKey, kSendKey, kEntryHintKey});
}
