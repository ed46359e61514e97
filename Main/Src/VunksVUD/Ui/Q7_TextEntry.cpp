/*
 * Lets the user type a line through the platform keyboard, checks it against the record's rules
 * and shows it with a caret, a box and a blue overlay around the entry. LogicUpdate polls the
 * keyboard's buffer and passes changes through TypedOrSet, AcceptTypedText and Validate into
 * m_Text. GraphicUpdate then carries the change bits in m_State to the children. The keyboard is
 * shared, so an entry writes to it while kKeyboardOwned is set, and the screen's active entry
 * keeps others from starting. That claim lasts until the screen's timed return is over.
 */
#include "VunksVUD/Ui/Q7_TextEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "XBase/ZelAlloc.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_TextEntry, "Q7_TextEntry", CLSID_Q7_TextEntry, &g_VunksVUDUnit, 0);
XEntityClass Q7_TextEntry::s_Class(&s_Q7_TextEntry_Record, BaseWindowSource::StaticClass(),
                                   &ZelFactory<Q7_TextEntry>);

namespace {


// The password-strength colours by score 0..9; 10 is pure green.
constexpr uint8_t kStrengthRed[10] = {255, 255, 255, 255, 255, 255, 205, 155, 105, 55};
// Read together with the red table: score 2 gives red 255 and green 105, score 7 gives red 155 and
// green 255, so the colour runs from red through yellow towards green.
constexpr uint8_t kStrengthGreen[10] = {0, 55, 105, 155, 205, 255, 255, 255, 255, 255};

// The overlay's blue and the alpha it reaches.
constexpr uint8_t kOverlayBlue = 75;
constexpr float kOverlayAlpha = 180.0f;

// Whether the text is UTF-8 that the 16-bit text path can hold unchanged.
bool IsConvertible(const XString& text) { return TextMan::ReplaceInvalidUtf8(text.c_str()) == text; }

// The 16-bit characters of UTF-8 text (which IsConvertible has passed).
std::vector<uint16_t> Wide(const char* text) {
  std::vector<uint16_t> out;
  if (!text) return out;
  // The converted text ends in a 0, which stops the loop. Its buffer is released here once the
  // characters are copied.
  uint16_t* codes = Utf8ToWide(text, nullptr);
  for (const uint16_t* c = codes; *c; ++c) out.push_back(*c);
  ZelFree(codes);
  return out;
}

void AppendTask(TaskObject* owner, TaskObject* child) {
  if (TaskMan* tasks = TaskMan::GetInstance()) {
    tasks->AddChild(owner, child);
    tasks->SetTreeChanged();
  }
}

bool KeyboardShown() {
  TextEntryKeyboard* keyboard = TextEntryKeyboard::GetInstance();
  return keyboard->IsOpen() || keyboard->IsShown();
}

// A piece's place in kPieces is the number PieceRect switches on, so the table and the switch have
// to change together.
struct OverlayPiece {
  const char* name;
  int32_t graphic;
};
// In the order of the pieces' table: the eight frame pieces, then the four of the surround.
constexpr OverlayPiece kPieces[Q7_TextEntry::kOverlayPieces] = {
    {"OverlayTop", Q7_TextEntry::kGraphicID_TextOverlayTop},
    {"OverlayBottom", Q7_TextEntry::kGraphicID_TextOverlayBottom},
    {"OverlayLeft", Q7_TextEntry::kGraphicID_TextOverlayLeft},
    {"OverlayRight", Q7_TextEntry::kGraphicID_TextOverlayRight},
    {"OverlayTopLeft", Q7_TextEntry::kGraphicID_TextOverlayTopLeft},
    {"OverlayTopRight", Q7_TextEntry::kGraphicID_TextOverlayTopRight},
    {"OverlayBottomLeft", Q7_TextEntry::kGraphicID_TextOverlayBottomLeft},
    {"OverlayBottomRight", Q7_TextEntry::kGraphicID_TextOverlayBottomRight},
    {"OverlayOuter_Top", Q7_TextEntry::kGraphicID_TextOverlaySurround},
    {"OverlayOuter_Bottom", Q7_TextEntry::kGraphicID_TextOverlaySurround},
    {"OverlayOuter_Right", Q7_TextEntry::kGraphicID_TextOverlaySurround},
    {"OverlayOuter_Left", Q7_TextEntry::kGraphicID_TextOverlaySurround},
};

// Centre and size of piece i around an entry of w x h on a display of W x H (y up). The frame
// pieces leave the text area (w - h/2 by h/2) uncovered and meet the surround without a gap.
void PieceRect(uint32_t i, float w, float h, float W, float H, XVector3& at, XVector2f& size) {
  // With w = 300 and h = 50, q is 25: the top strip spans y 12.5 to 37.5 and leaves 275 x 25 free
  // for the text. The outer top piece begins at 3h/4 = 37.5 and the outer right one at w/2 + h/4 =
  // 162.5, exactly where the frame ends. The outer top and bottom are 2W wide so that they still
  // span the display when the entry is not centred.
  const float q = h / 2;
  switch (i) {
    case 0: at = {0, h / 2, 0}, size = {w - q, q}; break;
    case 1: at = {0, -h / 2, 0}, size = {w - q, q}; break;
    case 2: at = {-w / 2, 0, 0}, size = {q, q}; break;
    case 3: at = {w / 2, 0, 0}, size = {q, q}; break;
    case 4: at = {-w / 2, h / 2, 0}, size = {q, q}; break;
    case 5: at = {w / 2, h / 2, 0}, size = {q, q}; break;
    case 6: at = {-w / 2, -h / 2, 0}, size = {q, q}; break;
    case 7: at = {w / 2, -h / 2, 0}, size = {q, q}; break;
    case 8: at = {0, H / 2 + 3 * h / 4, 0}, size = {2 * W, H}; break;
    case 9: at = {0, -H / 2 - 3 * h / 4, 0}, size = {2 * W, H}; break;
    case 10: at = {W / 2 + w / 2 + h / 4, 0, 0}, size = {W, 3 * h / 2}; break;
    default: at = {-W / 2 - w / 2 - h / 4, 0, 0}, size = {W, 3 * h / 2}; break;
  }
}

}  // namespace

Q7_TextEntry::Q7_TextEntry() = default;

Q7_TextEntry::~Q7_TextEntry() = default;

// Returns null for a record of another type, one without a parent, or when the class cannot be
// made. Setup comes before AddChild because Initialize reads the rules and the initial text that
// Setup stores.
ZelPtr<Q7_TextEntry> Q7_TextEntry::Create(ScreenControlStruct_TextEntry& desc) {
  BaseWindow* parent = desc.parent ? desc.parent : desc.requestedParent;
  if (!desc.IsOfType(kControl_TextEntry) || !parent) return {};
  ZelPtr<Q7_TextEntry> entry = CreateByClassId<Q7_TextEntry>(CLSID_Q7_TextEntry);
  if (!entry) return {};
  entry->Setup(desc);
  parent->AddChild(entry.Get());
  return entry;
}

void Q7_TextEntry::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // The layer is kept unmapped. The box gets it through ResolveSceneBin, while the text child maps
  // the number it is given itself.
  m_Layer = desc.sceneBin;
  const XVector2f size = GetSize();
  // Zone 6 covers the whole screen: while editing, a click anywhere ends the edit.
  AddFingerPoints(kZoneCatchAll, false, {}, 0, 0, 8000, 8000);
  using Begin = GenericCallback::OneParam<Q7_TextEntry, ZelPtr<Q7_TextEntry>>;
  // The zone's callback holds the entry until it has run; clean-up drops the zones and the hold.
  AddFingerPoints(kZoneMain, false, Begin::Make(&Q7_TextEntry::BeginFromZone, this, ZelPtr<Q7_TextEntry>(this)), 0, 0,
                  size.x, size.y);
  m_State |= kAllChanges;
  // The zones and change bits above are set up for any record. The fields below belong to a
  // text-entry record, so another type has to stop before the cast.
  if (!desc.IsOfType(kControl_TextEntry)) return;
  const auto& entry = static_cast<const ScreenControlStruct_TextEntry&>(desc);
  // Carries the initial text to Initialize, which puts it through the rules. SetEditing later uses
  // the same field for the text as it stood when an edit began.
  m_SavedText = entry.initialText ? entry.initialText : "";
  m_Placeholder = entry.placeholder ? entry.placeholder : "";
  if (entry.placeholderIsKey && entry.placeholder)
    if (TextMan* texts = TextMan::GetInstance()) {
      XString found = texts->GetTextOrEmpty(entry.placeholder);
      if (!found.IsEmpty()) m_Placeholder = found;
    }
  m_Options = entry.options;
  // The flags tell a missing list from an empty one: without an allowed list there is no such
  // rule, while an empty allowed list refuses any character.
  m_HasDisallowed = entry.disallowed != nullptr;
  m_Disallowed = Wide(entry.disallowed);
  m_HasAllowed = entry.allowed != nullptr;
  m_Allowed = Wide(entry.allowed);
  m_Justification = entry.justification;
  m_ChangeCallback = entry.changeCallback;
  m_DoneCallback = entry.doneCallback;
  // The first-use notice needs both its key and its callback; if one is missing, neither is kept.
  if (entry.firstUseKey && *entry.firstUseKey && entry.firstUseCallback) {
    m_FirstUseKey = entry.firstUseKey;
    m_FirstUseCallback = entry.firstUseCallback;
  }
  m_PlaceholderColourSet = entry.placeholderColourSet;
  m_InvalidColourSet = entry.invalidColourSet;
  m_BoxStyle = entry.boxStyle;
  m_Shown = entry.shown != 0;
  m_MaxWidth = entry.maxWidth;
  // A length from 1 to kLongestLength is taken as given. Zero or a larger value becomes
  // kLongestLength, so a length limit is in force either way.
  m_MaxLength = entry.maxLength >= 1 && entry.maxLength <= kLongestLength ? entry.maxLength : kLongestLength;
  m_MinLength = entry.minLength;
  m_CountWide = entry.countWide != 0;
  m_FieldBytes = entry.fieldBytes;
}

void Q7_TextEntry::Initialize() {
  BaseWindowSource::Initialize();
  if (m_Shown)
    m_State |= kShownState;
  else
    m_State &= ~kShownState;
  m_State |= kEnabledState;
  // The initial text takes the same path as typed text, so it queues the change callback too. The
  // width rule cannot apply yet, because the measuring instance is made in CreateContents, which
  // validates the text again.
  const XString initial = m_SavedText;
  StoreText(AcceptTypedText(initial), false);
  m_State &= ~kRejectSound;  // a refused initial text is dropped silently
}

// The order counts. A password must be cleared while kKeyboardOwned is still set, and
// GiveBackKeyboard works only for the active entry. The timed return it starts is then cut short
// by the immediate move, which puts the root back and releases the active entry. The layout
// callback leads back to PlaceCaret, so it is detached before the caret and the text go.
void Q7_TextEntry::CleanUp() {
  if (IsMasked() && (m_State & kKeyboardOwned)) ClearKeyboardText();
  GiveBackKeyboard();
  MoveScreenForKeyboard(false, true);
  SetActiveEntry(false);
  if (m_StaticText) m_StaticText->SetLayoutCallback(nullptr);
  RemoveOverlay();
  m_Measure.Reset();
  m_Caret.Reset();
  m_StaticText.Reset();
  m_Box.Reset();
  BaseWindowSource::CleanUp();
}

// ---- The rules ---------------------------------------------------------------------------------

bool Q7_TextEntry::HasChar(const std::vector<uint16_t>& list, uint16_t c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// Collects the problems as bits, because callers weigh them differently: AcceptTypedText keeps a
// text that is merely too short, while CreateContents drops a text with any problem.
uint32_t Q7_TextEntry::Validate(const XString& text) {
  uint32_t problems = 0;
  // The length limits count characters, or widths if the record asks for that, while kMostBytes
  // and the field size count bytes. A field of 16 bytes takes 15 bytes of text and the terminator.
  const uint32_t count = m_CountWide ? text.GetWidthCount() : text.GetCharCount();
  if ((m_MaxLength != 0 && count > static_cast<uint32_t>(m_MaxLength)) || text.GetLength() > kMostBytes)
    problems |= kTooLong;
  // The bytes and the terminator must fit the field the text is stored in.
  if (m_FieldBytes != 0 && static_cast<uint64_t>(text.GetLength()) + 1 > m_FieldBytes) problems |= kTooLong;
  // Both sides are compared as signed 64-bit numbers, so a minimum of 0 is never missed.
  if (static_cast<int64_t>(count) < m_MinLength) problems |= kTooShort;
  const bool convertible = IsConvertible(text);
  // The width goes unchecked until CreateContents has made the measure, when the limit is 0, and
  // for text that cannot be converted.
  if (m_Measure && convertible && m_MaxWidth != 0) {
    auto* measure = static_cast<XTextInstance*>(m_Measure.Get());
    if (IsMasked()) {
      // The stars' glyph is placed first: the width measures the real text.
      XString stars;
      for (uint32_t i = 0, n = text.GetCharCount(); i < n; ++i) stars.AppendChar('*');
      measure->SetText(stars.c_str());
    }
    measure->SetText(text.c_str());
    const float width = measure->GetTextSize();
    // The hidden instance is emptied again, so the measured text, perhaps a password, does not
    // stay in it.
    measure->SetText("");
    if (width > m_MaxWidth) problems |= kTooWide;
  }
  // Text that is not UTF-8 the 16-bit path can hold has no characters to check: refused as a
  // disallowed character.
  if (!convertible) return problems | kBadCharacter;
  const std::vector<uint16_t> chars = Wide(text.c_str());
  // A leading space is refused before the lists are consulted, even if the allowed list contains a
  // space.
  if (!chars.empty() && chars.front() == ' ') return problems | kBadCharacter;
  bool bad = false;
  // An allowed list replaces the other character rules: the disallowed list and the two options
  // are then not consulted.
  if (m_HasAllowed) {
    for (uint16_t c : chars) bad = bad || !HasChar(m_Allowed, c);
  } else {
    if (m_HasDisallowed)
      for (uint16_t c : chars) bad = bad || HasChar(m_Disallowed, c);
    if (m_Options & kOptionDigitsOnly)
      for (uint16_t c : chars) bad = bad || c < '0' || c > '9';
    if (m_Options & kOptionNoPercentOrBackslash)
      for (uint16_t c : chars) bad = bad || c == '%' || c == '\\';
  }
  return bad ? problems | kBadCharacter : problems;
}

// Outside strength mode the score is the full 10, and a text under 4 characters scores 0. "Ab12"
// has two digits and one capital: 1 for having both, 4 and 1 for their numbers, and 1 for the
// other character make 7. "AB12c" gets 1 + 4 + 2, then 1 for the other character and 2 for having
// several of both, which makes 10. Text of digits and capitals alone stops at the base score.
int32_t Q7_TextEntry::GetPasswordStrength(const XString& text) const {
  if (!IsStrengthMode()) return 10;
  const std::vector<uint16_t> chars = Wide(IsConvertible(text) ? text.c_str() : "");
  const size_t n = chars.size();
  if (n < 4) return 0;
  size_t digits = 0, capitals = 0;
  for (uint16_t c : chars) {
    if (c >= '0' && c <= '9') ++digits;
    if (c >= 'A' && c <= 'Z') ++capitals;
  }
  int32_t base = (digits && capitals) ? 1 : 0;
  base += digits == 0 ? 1 : digits == 1 ? 2 : 4;
  base += capitals == 0 ? 0 : capitals == 1 ? 1 : 2;
  if (digits + capitals == n) return base;
  return base + 1 + (digits > 1 && capitals > 1 ? 2 : 0);
}

// Returns the text to keep: the new one, or the current one if the new one is too long, too wide
// or has a bad character. Text that is only too short is kept and marks the entry, since it passes
// through that state while being typed. The change callback is queued before the check, so it is
// also queued for refused text.
XString Q7_TextEntry::AcceptTypedText(const XString& text) {
  if (m_ChangeCallback) {
    ZelPtr<FrontEndCallback> callback = m_ChangeCallback;
    callback->Queue(m_Name.c_str(), -1);
  }
  const uint32_t problems = Validate(text);
  const bool refused = (problems & (kTooLong | kBadCharacter | kTooWide)) != 0;
  if (refused) m_State |= kRejectSound;
  if (problems & kTooShort)
    m_State |= kTooShortState;
  else
    m_State &= ~kTooShortState;
  RefreshInvalidLook();
  const XString kept = refused ? m_Text : text;
  // The platform's field shows the kept text again; only the entry that holds the keyboard
  // writes into it.
  if (refused && (m_State & kKeyboardOwned)) OSXKeyboard::GetInstance()->SetText(kept.c_str(), true);
  return kept;
}

void Q7_TextEntry::StoreText(const XString& text, bool asKey) {
  XString value = text;
  if (asKey)
    if (TextMan* texts = TextMan::GetInstance()) {
      XString found = texts->GetTextOrEmpty(text.c_str());
      if (!found.IsEmpty()) value = found;
    }
  // An unchanged text raises no bit, so nothing is laid out again.
  if (value == m_Text) return;
  m_Text = value;
  m_State |= kTextChanged;
}

void Q7_TextEntry::TypedOrSet(const XString& text) {
  // Starts the blink afresh with the caret on, so it stays visible during typing. A zero counter
  // makes GraphicUpdate begin a full interval.
  m_CaretShown = true;
  m_CaretBlinkMs = 0;
  StoreText(AcceptTypedText(text), false);
  m_State |= kCaretChanged;
}

void Q7_TextEntry::RefreshInvalidLook() {
  // Two independent reasons share one look: text that is too short and a verdict from SetValid.
  // The colours are refreshed only when the combined result changes.
  const bool invalid = (m_State & (kTooShortState | kForcedInvalid)) != 0;
  if (invalid == HasInvalidLook()) return;
  m_State ^= kInvalidLook;
  m_State |= kColoursChanged;
}

// Besides choosing the text, this drives the placeholder's fade. Any text resets the fade to 0; an
// empty entry starts it from there. Once the fade has moved off 0, further calls do not restart
// it. A masked text of 6 characters comes back as 6 stars, but the placeholder is shown unmasked.
XString Q7_TextEntry::GetDisplayText() {
  if (!m_Text.IsEmpty()) {
    m_PlaceholderFade = 0;
    m_State &= ~kPlaceholderFading;
    if (!IsMasked()) return m_Text;
    XString stars;
    for (uint32_t i = 0, n = m_Text.GetCharCount(); i < n; ++i) stars.AppendChar('*');
    return stars;
  }
  if (!(m_State & kPlaceholderFading) && m_PlaceholderFade == 0 && !m_Placeholder.IsEmpty())
    m_State |= kPlaceholderFading;
  return m_Placeholder;
}

// ---- What screens call -------------------------------------------------------------------------

void Q7_TextEntry::SetText(const char* text) {
  // Null counts as empty. The text still has to pass the rules, so the old text stays if the new
  // one is refused.
  const XString value(text ? text : "");
  if (value == m_Text) return;
  TypedOrSet(value);
  m_State &= ~kRejectSound;  // a refusal from code is silent
  // While editing, the field shows it too: else the next read of the buffer would undo it.
  if (m_State & kKeyboardOwned) OSXKeyboard::GetInstance()->SetText(m_Text.c_str(), true);
}

// The verdict has a bit of its own, so typing does not overwrite it. SetValid(true) does not clear
// the invalid look while the text is too short.
void Q7_TextEntry::SetValid(bool valid) {
  if (valid)
    m_State &= ~kForcedInvalid;
  else
    m_State |= kForcedInvalid;
  RefreshInvalidLook();
}

void Q7_TextEntry::SetBoxStyle(int32_t style) {
  if (style == m_BoxStyle) return;
  m_BoxStyle = style;
  // The colour bit also covers the box, because ComputeColours ends in UpdateBoxLook, which sets
  // the style.
  m_State |= kColoursChanged;
}

void Q7_TextEntry::SetLayer(uint8_t layer) {
  if (layer == m_Layer) return;
  m_Layer = layer;
  m_State |= kLayerChanged;
}

void Q7_TextEntry::SetJustification(uint32_t justification) {
  if (justification == m_Justification) return;
  m_Justification = justification;
  m_State |= kJustificationChanged;
}

bool Q7_TextEntry::IsActiveEntry() const {
  return m_ParentScreen && m_ParentScreen->GetActiveTextEntry() == this;
}

void Q7_TextEntry::SetActiveEntry(bool on) {
  if (!m_ParentScreen) return;
  // Switching off clears the screen's record only if it names this entry, so one entry cannot
  // release another's claim.
  if (on)
    m_ParentScreen->SetActiveTextEntry(this);
  else if (IsActiveEntry())
    m_ParentScreen->SetActiveTextEntry(nullptr);
}

void Q7_TextEntry::ClearKeyboardText() { OSXKeyboard::GetInstance()->SetText("", true); }

// Does nothing unless this entry both owns the keyboard and is the screen's active one. The entry
// stays active while the root travels back, and UpdateScreenMove releases it at the end, so no
// other entry can open the keyboard in the meantime.
void Q7_TextEntry::GiveBackKeyboard() {
  if (!(m_State & kKeyboardOwned) || !IsActiveEntry()) return;
  m_State = (m_State | kKeyboardHiding) & ~(kKeyboardOwned | kKeyboardRequested);
  TextEntryKeyboard::GetInstance()->Close();
  MoveScreenForKeyboard(false, false);
}

void Q7_TextEntry::FinishAsReturn() {
  // An entry that holds the keyboard but is not the screen's active one does not end its edit this
  // way.
  if ((m_State & kKeyboardOwned) && !IsActiveEntry()) return;
  SetEditing(false);
}

void Q7_TextEntry::EndEditing() { FinishAsReturn(); }

// Closes the keyboard without ending the edit, so the done callback is not queued. m_Text survives
// the clearing, because LogicUpdate reads the buffer only while the keyboard is owned, and
// GiveBackKeyboard ends that in the same call.
ZelResult Q7_TextEntry::HideKeyboard() {
  if (!(m_State & kKeyboardOwned)) return 0;
  if (!IsActiveEntry()) return static_cast<ZelResult>(0x80000008);
  if (IsMasked()) ClearKeyboardText();
  GiveBackKeyboard();
  return 0;
}

// ---- Editing -----------------------------------------------------------------------------------

bool Q7_TextEntry::CheckFirstUse() {
  // True means the keyboard may open: there is no notice, no store to remember it in, or the store
  // says it has been given.
  if (m_FirstUseKey.IsEmpty() || !m_FirstUseCallback) return true;
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return true;
  store->SetBool(m_FirstUseKey.c_str(), false, true);
  if (store->GetBool(m_FirstUseKey.c_str())) return true;
  // Marked as given before the callback is queued. This attempt returns false and opens no
  // keyboard; a later one finds the mark and goes on.
  store->SetBool(m_FirstUseKey.c_str(), true, false);
  ZelPtr<FrontEndCallback> callback = m_FirstUseCallback;
  callback->Queue(m_Name.c_str(), -1);
  return false;
}

bool Q7_TextEntry::ShowKeyboard() {
  if (m_State & kKeyboardOwned) return true;
  // The first-use check comes first, and a pending notice ends the attempt there. An entry without
  // a screen, or on a screen that already has an active entry, cannot take the keyboard.
  if (!CheckFirstUse() || !m_ParentScreen || m_ParentScreen->GetActiveTextEntry()) return false;
  m_State |= kKeyboardRequested | kKeyboardOwned;
  // The buffer is filled with the current text before the keyboard opens, so the first poll in
  // LogicUpdate does not take old contents for typing.
  OSXKeyboard::GetInstance()->SetText(m_Text.c_str(), true);
  // The keyboard-mode hints of the options: digits, else an e-mail address, else option 8;
  // and a further hint unless option 0x40 is given. Nothing on this platform reads them.
  TextEntryKeyboard* keyboard = TextEntryKeyboard::GetInstance();
  if (m_Options & kOptionDigitsOnly)
    keyboard->OpenStyle1();
  else if (m_Options & kOptionEmailHint)
    keyboard->OpenStyle2();
  else if (m_Options & kOptionHint8)
    keyboard->OpenStyle3();
  else
    keyboard->Open();
  if (m_Options & kOptionNoFurtherHint)
    keyboard->ClearOption();
  else
    keyboard->SetOption();
  SetActiveEntry(true);
  MoveScreenForKeyboard(true, false);
  return true;
}

void Q7_TextEntry::BeginEditing() {
  // Discards a Return left over from earlier, which LogicUpdate would otherwise take as the end of
  // the new edit.
  TextEntryKeyboard::GetInstance()->TakeDone();
  // A remembered root means an earlier move of the screen has not been undone yet, so a new edit
  // has to wait for it.
  if (IsEditing() || KeyboardShown() || (m_State & (kScreenMoving | kRootRemembered))) return;
  if (m_ParentScreen && m_ParentScreen->GetActiveTextEntry()) return;
  if (ShowKeyboard()) SetEditing(true);
}

void Q7_TextEntry::SetEditing(bool on) {
  // A repeated call changes nothing, so ending an edit twice queues the done callback once. The
  // toggle below relies on the state being different.
  if (on == IsEditing()) return;
  ToggleFlag(kFlagSelected);
  m_State |= kAllChanges;
  if (on) {
    // Forgets a touch from before the edit, so that its release does not close the edit it has
    // just opened.
    m_State &= ~kPressedWhileEditing;
    SetFlag(kFlagPressed, false);
    m_SavedText = m_Text;
    m_CaretShown = true;
    m_CaretBlinkMs = 0;
    m_OverlayTarget = 1;
  } else {
    // A password leaves nothing behind in the keyboard's buffer or the view's field.
    if (IsMasked() && (m_State & kKeyboardOwned)) ClearKeyboardText();
    // Comes after the clearing above, because it drops kKeyboardOwned, which that step tests.
    GiveBackKeyboard();
    if (m_DoneCallback) {
      ZelPtr<FrontEndCallback> callback = m_DoneCallback;
      callback->Queue(m_Name.c_str(), -1);
    }
    m_OverlayTarget = 0;
  }
  m_State |= kOverlayFading | kCaretChanged;
}

void Q7_TextEntry::Activate() {
  // While the screen moves, an activation is dropped, not kept for later.
  if (IsScreenMoving()) return;
  if (IsEditing())
    FinishAsReturn();
  else
    BeginEditing();
}

bool Q7_TextEntry::OnNavigate(int32_t direction) {
  (void)direction;
  return AllowsFocusLeave();
}

bool Q7_TextEntry::OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) {
  (void)inside, (void)timeMs, (void)x, (void)y;
  // An edit ends on a touch that both begins and ends during it. The release of the touch that
  // opened the edit has no recorded beginning, so it is ignored.
  if (!IsEditing()) return true;
  if (began) {
    m_State |= kPressedWhileEditing;
  } else if (ended && (m_State & kPressedWhileEditing)) {
    m_State &= ~kPressedWhileEditing;
    if (!IsScreenMoving()) FinishAsReturn();
  }
  return true;
}

void Q7_TextEntry::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & (kFlagPressed | kFlagDisabled)) m_State |= kColoursChanged;
}

// ---- The screen's move -------------------------------------------------------------------------

IXResourceInstance* Q7_TextEntry::FindScreenRoot() {
  // Climbs from the parent window's node to the topmost one, whose position moves the whole
  // screen. Returns null if there is no parent or it has no node.
  IXResourceInstance* node = m_Parent ? m_Parent->pResource() : nullptr;
  while (node && node->GetParent()) node = node->GetParent();
  return node;
}

// Starting remembers the root's position and opens a timed move; ending leads back to that
// position, timed or at once. The two calls form a pair around an edit, with kRootRemembered set
// in between.
void Q7_TextEntry::MoveScreenForKeyboard(bool starting, bool immediate) {
  IXResourceInstance* root = FindScreenRoot();
  const XVector3 now = root ? *root->GetPosition() : XVector3{0, 0, 0};
  if (starting) {
    // A second start is ignored, or it would replace the remembered position with one taken during
    // a move.
    if (m_State & kRootRemembered) return;
    m_RootPosition = now;
    m_State |= kRootRemembered;
    if (immediate) {
      if (root) root->SetPosition(m_RootPosition, false);
      return;
    }
    // The keyboard covers nothing on a desktop: the root settles where it is.
    m_MoveStart = m_RootPosition;
    // Start and target are equal, yet the time still runs: until kMoveMs has passed, LogicUpdate
    // reads no typed text and Activate does nothing.
    m_MoveTarget = m_RootPosition;
    m_MoveLeftMs = static_cast<int32_t>(kMoveMs);
    m_State = (m_State | kScreenMoving) & ~kReturning;
    return;
  }
  if (!(m_State & kRootRemembered)) return;
  // Without a root there is nothing to animate, so the return finishes here and the active entry
  // is released at once.
  if (immediate || !root) {
    if (root) root->SetPosition(m_RootPosition, false);
    m_State &= ~(kScreenMoving | kRootRemembered | kReturning);
    SetActiveEntry(false);
    return;
  }
  // A timed return starts from where the root is now, which may be partway through a move.
  m_MoveStart = now;
  m_MoveTarget = m_RootPosition;
  m_MoveLeftMs = static_cast<int32_t>(kMoveMs);
  m_State |= kScreenMoving | kReturning;
}

void Q7_TextEntry::UpdateScreenMove(uint32_t frameMs) {
  if (!IsScreenMoving()) return;
  IXResourceInstance* root = FindScreenRoot();
  if (static_cast<int32_t>(frameMs) < m_MoveLeftMs) {
    m_MoveLeftMs -= static_cast<int32_t>(frameMs);
    // t is the part of the time already used: with a quarter of kMoveMs left it is 0.75, and the
    // root stands three quarters of the way to the target.
    const float t = static_cast<float>(static_cast<int32_t>(kMoveMs) - m_MoveLeftMs) / static_cast<float>(kMoveMs);
    const XVector3 at{m_MoveStart.x + (m_MoveTarget.x - m_MoveStart.x) * t,
                      m_MoveStart.y + (m_MoveTarget.y - m_MoveStart.y) * t,
                      m_MoveStart.z + (m_MoveTarget.z - m_MoveStart.z) * t};
    if (root) root->SetPosition(at, false);
    return;
  }
  m_State &= ~kScreenMoving;
  // The last step sets the target itself, so rounding leaves no offset behind.
  if (root) root->SetPosition(m_MoveTarget, false);
  const bool home = m_MoveTarget.x == m_RootPosition.x && m_MoveTarget.y == m_RootPosition.y &&
                    m_MoveTarget.z == m_RootPosition.z;
  // The opening move also ends at the remembered position, so the position alone does not show
  // that the edit is over; kReturning does. Only then are the position forgotten and the active
  // entry released.
  if ((m_State & kReturning) && home) {
    m_State &= ~(kRootRemembered | kReturning);
    SetActiveEntry(false);
  }
}

// ---- The logic update --------------------------------------------------------------------------

uint32_t Q7_TextEntry::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  if (IsScreenMoving()) return 20;
  const bool owned = (m_State & kKeyboardOwned) != 0;
  if (IsEditing() && owned) {
    // The buffer is read before Return is handled below, so characters typed just before Return
    // are stored before the edit ends.
    const XString typed(OSXKeyboard::GetInstance()->GetText().c_str());
    if (!(typed == m_Text)) TypedOrSet(typed);
  }
  // Only an entry being edited takes Return, so that no other entry swallows it.
  if ((IsEditing() || owned) && TextEntryKeyboard::GetInstance()->TakeDone()) {
    if (!owned || IsActiveEntry()) SetEditing(false);
  }
  return 20;
}

// ---- Contents ----------------------------------------------------------------------------------

XVector2f Q7_TextEntry::GetTextArea() {
  const XVector2f size = GetSize();
  if (!HasFingerPointsCallback(kZoneMain)) return size;
  // A clickable entry leaves room for its box: 300 x 50 gives 300 - 20 = 280 by 40.
  return {size.x - 0.4f * size.y, 0.8f * size.y};
}

// Builds the text, the measure, the box and the caret, skipping those that exist. GraphicUpdate
// calls it when a text or size change is pending and there is no text child.
void Q7_TextEntry::CreateContents() {
  const XVector2f size = GetSize();
  const XVector2f area = GetTextArea();
  if (!m_StaticText) {
    ScreenControlStruct_StaticText text;
    text.name = kStaticTextName;
    // Left empty at first. The real text is set further down, after the measure exists and the
    // width rule can be applied.
    text.text = "";
    text.width = area.x;
    text.height = area.y;
    text.textSize = GetTextSize();
    text.subTextSize = GetSubTextSize();
    text.justification = m_Justification;
    text.sceneBin = static_cast<uint8_t>(m_Layer + 1);
    text.colourSet = kColourSet_Custom;
    text.rotationMin = text.rotationMax = 0;
    text.textTiltMin = text.textTiltMax = 0;
    text.fitMode = Q7_StaticText::kFitAreaOneLine;
    text.introType = 0;
    m_StaticText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(text, m_ParentScreen).Get()));
    // Typed spaces at the end stay, so that the caret moves past them.
    if (m_StaticText) m_StaticText->SetDropTrailingSpaces(false);
    m_Measure = GrmMakeInstance("Font", static_cast<uint8_t>(ResolveSceneBin(m_Layer) + 1));
    // Validate casts this instance to a text instance without a check, so one of another type must
    // not be kept.
    if (m_Measure && m_Measure->GetType() != kResourceTypeText) m_Measure.Reset();
    if (m_Measure) m_Measure->SetVisibility(false);
    const uint32_t before = m_Text.GetLength();
    // The first check that includes the width. Any problem empties the text here, even being too
    // short, which AcceptTypedText lets pass.
    if (!m_Text.IsEmpty() && Validate(m_Text) != 0) m_Text = XString();
    // Lengths only: an entry's text (a password, say) never reaches the output.
    ZelLogDebugLine("CreateContents was (%u bytes) now (%u bytes)\n", before, m_Text.GetLength());
    if (m_StaticText) m_StaticText->SetText(GetDisplayText().c_str(), false);
    ComputeColours();
  }
  if (!m_Box && HasFingerPointsCallback(kZoneMain)) {
    m_Box = MenuBox::Create(m_BoxStyle);
    if (m_Box) {
      m_Box->SetLayer(ResolveSceneBin(m_Layer));
      UpdateBoxLook();
      m_Box->Initialize();
      AppendTask(this, m_Box.Get());
      if (IXResourceInstance* node = GetNode()) m_Box->AttachTo(node);
      m_Box->SetPosition(0, 0, 0);
      m_Box->SetSize(size.x, size.y);
      m_Box->SetVisible(IsVisible());
      m_Box->SetRotation(m_Rotation);
    }
  }
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  SetFingerPointsOffset(kZoneMain, 0, 0);
  if (!m_Caret) {
    static const int32_t kCaretFrames[2] = {kGraphicID_TextCursor1, kGraphicID_TextCursor2};
    ScreenControlStruct_StaticGraphic caret;
    caret.name = kCaretName;
    caret.graphicIds = kCaretFrames;
    caret.graphicCount = 2;
    // A starting size only; PlaceCaret sets the real one from the height of the line and shows the
    // caret during an edit.
    caret.width = caret.height = 45;
    caret.sceneBin = static_cast<uint8_t>(m_Layer + 2);
    caret.colourSet = 9;
    caret.introType = 0;
    caret.shown = 0;
    m_Caret = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(caret, m_ParentScreen).Get()));
  }
  if (m_StaticText) {
    using Place = GenericCallback::ZeroParam<Q7_TextEntry>;
    m_StaticText->SetLayoutCallback(Place::Make(&Q7_TextEntry::PlaceCaret, this).Get());
  }
  // What was just built already reflects the current values, so the Apply steps need not repeat it
  // in this frame.
  m_State &= ~kAllChanges;
}

void Q7_TextEntry::ComputeColours() {
  m_State &= ~kColoursChanged;
  const bool disabled = HasFlag(kFlagDisabled, true);
  const bool pressed = HasFlag(kFlagPressed, true);
  const bool editing = IsEditing();
  XColor4ub c0, c1;
  // The first matching case wins: disabled, then the placeholder, then editing or invalid, then
  // the plain colours. An empty entry with a placeholder therefore keeps the placeholder's colours
  // even when it has the invalid look.
  if (disabled) {
    const bool selected = HasFlag(kFlagSelected, true);
    c0 = GetColour(0, false, pressed, selected);
    c1 = GetColour(1, false, pressed, selected);
  } else if (m_Text.IsEmpty() && !m_Placeholder.IsEmpty()) {
    c0 = *GetColourSetColour(m_PlaceholderColourSet, 0, true, pressed, editing);
    // The fade scales the colour set's own alpha, so 200 at a fade of 0.5 becomes 100. The second
    // colour is fully transparent here.
    c0.a = static_cast<uint8_t>(static_cast<float>(c0.a) * m_PlaceholderFade);
    c1 = {0, 0, 0, 0};
  } else if (editing || HasInvalidLook()) {
    // The invalid look comes before the strength colours, so a password that is too short shows as
    // invalid, not as weak.
    if (HasInvalidLook()) {
      c0 = *GetColourSetColour(m_InvalidColourSet, 0, true, pressed, editing);
      c1 = *GetColourSetColour(m_InvalidColourSet, 1, true, pressed, editing);
    } else {
      if (IsStrengthMode()) {
        const int32_t s = GetPasswordStrength(m_Text);
        c0 = s >= 10 ? XColor4ub{0, 255, 0, 255} : XColor4ub{kStrengthRed[s], kStrengthGreen[s], 0, 255};
      } else {
        c0 = GetColour(0, (m_State & kEnabledState) != 0, pressed, HasFlag(kFlagSelected, true));
      }
      c1 = GetColour(1, true, pressed, editing);
    }
  } else {
    c0 = GetColour(0, true, pressed, editing);
    c1 = GetColour(1, true, pressed, editing);
  }
  m_TextColour = c0;
  m_SecondColour = c1;
  if (m_StaticText) {
    m_StaticText->SetShadowColour(PackColour(c1));
    m_StaticText->SetForegroundColour(PackColour(c0));
  }
  UpdateBoxLook();
}

void Q7_TextEntry::UpdateBoxLook() {
  if (!m_Box) return;
  m_Box->SetStyle(m_BoxStyle);
  m_Box->SetDisabled(HasFlag(kFlagDisabled, true));
  m_Box->SetSelected(IsEditing());
  m_Box->SetPressed(HasFlag(kFlagPressed, true));
}

void Q7_TextEntry::ApplyText() {
  m_State &= ~kTextChanged;
  if (m_StaticText) m_StaticText->SetText(GetDisplayText().c_str(), false);
  // Emptying or filling the entry switches between placeholder and text colours. The size bit
  // leads through ApplySize and ApplyPosition to the caret; GraphicUpdate tests these bits after
  // this step, so it all happens in one frame.
  m_State |= kColoursChanged | kSizeChanged;
}

void Q7_TextEntry::ApplySize() {
  m_State &= ~(kSizeChanged | kTextSizeChanged);
  const XVector2f size = GetSize();
  const XVector2f area = GetTextArea();
  if (m_StaticText) {
    m_StaticText->SetSize(area.x, area.y);
    m_StaticText->SetTextSize(GetTextSize());
    m_StaticText->SetSubTextSize(GetSubTextSize());
  }
  if (m_Box) m_Box->SetSize(size.x, size.y);
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  m_State |= kPositionChanged;
}

void Q7_TextEntry::ApplyLayer() {
  m_State &= ~kLayerChanged;
  if (m_Box) m_Box->SetLayer(ResolveSceneBin(m_Layer));
  if (m_StaticText) m_StaticText->SetRenderLayer(static_cast<uint8_t>(m_Layer + 1));
  if (m_Caret) m_Caret->SetLayer(static_cast<uint8_t>(m_Layer + 2));
}

void Q7_TextEntry::ApplyVisibility() {
  m_State &= ~kVisibilityChanged;
  const bool visible = IsVisible();
  if (m_Box) m_Box->SetVisible(visible);
  // A hidden entry must not go on holding the keyboard, so hiding it ends the edit.
  if (!visible && IsEditing()) FinishAsReturn();
}

void Q7_TextEntry::ApplyPosition() {
  m_State &= ~kPositionChanged;
  if (m_StaticText) {
    const XVector2f area = GetTextArea();
    m_StaticText->SetSize(area.x, area.y);
    m_StaticText->SetPosition(0, 0, 0);
  }
  m_State |= kCaretChanged;
}

// Runs every graphic update and whenever the text child reports that its last line moved. With
// text the caret stands at the end of the last line; without, at the edge given by the
// justification, or in the middle if neither side is set. An area 280 wide, justified left, gives
// x = -140.
void Q7_TextEntry::PlaceCaret() {
  if (!m_Caret || !m_StaticText) return;
  XVector3 at;
  float height;
  if (!m_Text.IsEmpty()) {
    at = m_StaticText->GetLastLineEnd();
    height = m_StaticText->GetLastLineScale().y;
  } else {
    const XVector2f area = GetTextArea();
    at = {0, 0, 0};
    if (m_Justification & Q7_StaticText::kJustifyLeft)
      at.x = -area.x / 2;
    else if (m_Justification & Q7_StaticText::kJustifyRight)
      at.x = area.x / 2;
    height = std::min(area.y, GetTextSize());
  }
  // The text child reports zeros when it has no area text, so the text size stands in for the line
  // height. The caret is a quarter as wide as it is high: 40 high gives 10 wide.
  if (height <= 0) height = GetTextSize();
  const XVector2f size{height / 4, height};
  // Only a real change moves the caret and restarts its blink; doing so every frame would keep it
  // from ever blinking off.
  if (at.x != m_CaretPosition.x || at.y != m_CaretPosition.y || size.x != m_CaretSize.x || size.y != m_CaretSize.y) {
    m_CaretPosition = at;
    m_CaretSize = size;
    m_CaretShown = true;
    m_CaretBlinkMs = 0;
    m_Caret->SetPosition(at.x, at.y, 0);
    m_Caret->SetSize(size.x, size.y);
  }
  m_Caret->SetShown(IsVisible() && IsEditing() && m_CaretShown);
  m_State &= ~kCaretChanged;
}

// ---- The overlay -------------------------------------------------------------------------------

void Q7_TextEntry::CreateOverlay() {
  // Pieces are added in the order of kPieces because UpdateOverlay hands their list index to
  // PieceRect.
  for (uint32_t i = 0; i < kOverlayPieces; ++i) {
    ScreenControlStruct_StaticGraphic piece;
    piece.name = kPieces[i].name;
    piece.graphicIds = &kPieces[i].graphic;
    piece.graphicCount = 1;
    piece.sceneBin = kOverlaySceneBin;
    piece.colourSet = kColourSet_Custom;
    piece.fitMode = 0;  // stretched over its rectangle
    piece.introType = 0;
    ZelPtr<Q7_StaticGraphic> made(Q7_StaticGraphic::Cast(AddControl(piece, m_ParentScreen).Get()));
    if (made) m_Overlay.push_back(made);
  }
}

void Q7_TextEntry::RemoveOverlay() {
  // The pieces are also children of the window, so they are taken out there before the list drops
  // its references.
  for (ZelPtr<Q7_StaticGraphic>& piece : m_Overlay)
    if (piece) RemoveChild(piece.Get());
  m_Overlay.clear();
}

void Q7_TextEntry::UpdateOverlay(uint32_t frameMs) {
  if (m_State & kOverlayFading) {
    const float step = static_cast<float>(frameMs) / static_cast<float>(kOverlayFadeMs);
    // Within one step of the target the fade lands on it exactly, so it neither overshoots nor
    // swings around it. An edit that ends halfway through simply fades back from the value
    // reached.
    if (std::fabs(m_OverlayTarget - m_OverlayFade) <= step) {
      m_OverlayFade = m_OverlayTarget;
      m_State &= ~kOverlayFading;
    } else {
      m_OverlayFade += m_OverlayTarget > m_OverlayFade ? step : -step;
    }
  }
  // The pieces exist only while something of the overlay is visible: they are removed once the
  // fade is back at 0 and made again when it rises.
  if (m_OverlayFade <= 0) {
    if (!m_Overlay.empty()) RemoveOverlay();
    return;
  }
  if (m_Overlay.empty()) CreateOverlay();
  const XVector2f size = GetSize();
  const float W = GetDisplayWidth(), H = GetDisplayHeight();
  // A fade of 0.5 gives an alpha of 90.
  const XColor4ub colour{0, 0, kOverlayBlue, static_cast<uint8_t>(std::trunc(m_OverlayFade * kOverlayAlpha))};
  for (uint32_t i = 0; i < m_Overlay.size(); ++i) {
    XVector3 at;
    XVector2f extent;
    // Placed again every frame, so the frame follows the entry's current size and the display's.
    PieceRect(i, size.x, size.y, W, H, at, extent);
    Q7_StaticGraphic* piece = m_Overlay[i].Get();
    piece->SetPosition(at.x, at.y, at.z);
    piece->SetSize(extent.x, extent.y);
    piece->SetForegroundColour(PackColour(colour));
  }
}

// ---- The graphic update ------------------------------------------------------------------------

uint32_t Q7_TextEntry::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // A negative frame time counts as 0, as it would become a huge number once unsigned.
  const uint32_t frameMs = static_cast<uint32_t>(std::max(GetGraphicDelta(), 0));
  if ((m_State & kKeyboardHiding) && !KeyboardShown()) m_State &= ~kKeyboardHiding;
  if ((m_State & kKeyboardRequested) && KeyboardShown()) m_State &= ~kKeyboardRequested;
  if (IsEditing()) {
    // Zero means the blink was restarted, so a full interval begins with the caret as it is.
    if (m_CaretBlinkMs == 0) {
      m_CaretBlinkMs = kBlinkMs;
    } else if (frameMs >= m_CaretBlinkMs) {
      m_CaretShown = !m_CaretShown;
      // The time by which the frame overran is taken off the next interval: 100 ms left and a
      // frame of 130 ms make it 30 ms shorter. The limit keeps at least 1 ms, because 0 would mean
      // a restart.
      m_CaretBlinkMs = kBlinkMs - std::min(frameMs - m_CaretBlinkMs, kBlinkMs - 1);
      m_State |= kCaretChanged;
    } else {
      m_CaretBlinkMs -= frameMs;
    }
  }
  if (IsFingerPointsActive(kZoneMain) != HasFlag(kFlagPressed, false)) {
    ToggleFlag(kFlagPressed);
    m_State |= kColoursChanged | kSizeChanged;
  }
  if (m_Anchor.TakeAnyChange()) {
    if (m_Anchor.TakePositionChange()) m_State |= kPositionChanged;
    if (m_Anchor.TakeSizeChange()) m_State |= kSizeChanged;
    if (m_Anchor.TakeTextSizeChange() || m_Anchor.TakeSubTextSizeChange()) m_State |= kTextSizeChanged;
  }
  const bool visible = IsVisible();
  // The remembered bit is compared with the window so that showing or hiding is handled once,
  // whatever caused it.
  if (visible != ((m_State & kShownState) != 0)) {
    m_State ^= kShownState;
    m_State |= kVisibilityChanged;
  }
  const bool disabled = HasFlag(kFlagDisabled, true);
  if (disabled == ((m_State & kEnabledState) != 0)) {
    m_State ^= kEnabledState;
    m_State |= kColoursChanged;
  }
  // The contents are made here, not in Initialize. They must exist before the steps below, which
  // skip missing children but still clear their change bits.
  if ((m_State & (kTextChanged | kSizeChanged | kTextSizeChanged)) && !m_StaticText) CreateContents();
  if (m_State & kTextChanged) ApplyText();
  if (m_State & (kSizeChanged | kTextSizeChanged)) ApplySize();
  if (m_State & kJustificationChanged) {
    m_State &= ~kJustificationChanged;
    if (m_StaticText) m_StaticText->SetJustification(m_Justification);
    m_State |= kPositionChanged;
  }
  if (m_State & kPlaceholderFading) {
    // The placeholder fades in over a second, so a frame of 250 ms adds 0.25. This runs before
    // ComputeColours, which turns the fade into alpha.
    m_PlaceholderFade = std::min(1.0f, m_PlaceholderFade + static_cast<float>(frameMs) / 1000.0f);
    if (m_PlaceholderFade >= 1.0f) m_State &= ~kPlaceholderFading;
    m_State |= kColoursChanged;
  }
  if (m_State & kColoursChanged) ComputeColours();
  if (m_State & kLayerChanged) ApplyLayer();
  if (m_State & kVisibilityChanged) ApplyVisibility();
  if (m_State & kPositionChanged) ApplyPosition();
  // Read again because ApplyVisibility may just have ended the edit. The entry's own zone and the
  // screen-wide one are enabled in turn, never together, so a click either starts an edit or ends
  // it.
  const bool live = IsVisible() && !HasFlag(kFlagDisabled, true);
  EnableFingerPoints(kZoneMain, live && !IsEditing());
  EnableFingerPoints(kZoneCatchAll, live && IsEditing());
  // However many texts were refused since the last graphic update, the sound is played once.
  if (m_State & kRejectSound) {
    m_State &= ~kRejectSound;
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayRejectSound();
  }
  // Comes after the text, size and position steps, so the caret is placed by this frame's layout.
  PlaceCaret();
  UpdateScreenMove(frameMs);
  UpdateOverlay(frameMs);
  return 0;
}
