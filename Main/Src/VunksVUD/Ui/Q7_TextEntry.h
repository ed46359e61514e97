// The front end's one-line text field (names, e-mail addresses, passwords, codes). It shows its
// text through a static-text child over a styled box, a blinking caret while it is edited and a
// dark overlay around it that dims the rest of the screen. Typing goes through the platform's
// text input: editing opens the text keyboard and hands the text to the platform keyboard's
// buffer; every logic update reads the buffer back, checks the typed text against the length,
// width and character rules and puts the old text back when a change is refused. Every change
// and the end of an edit queue a callback; a text too short (or marked invalid by its screen)
// shows in the invalid colours; a password can be masked with "*" and coloured by its strength.
// Only one entry of a screen edits at a time: the one the screen holds as its active text entry.
//
// No entry's text is ever logged, and a masked entry empties the keyboard's buffer (and with it
// the view's text field) when its edit ends and when it goes.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_StaticGraphic;
class Q7_StaticText;
class ScreenControlStruct_TextEntry;
class XTextInstance;

class Q7_TextEntry : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_TextEntry, XEntityClass)

 public:
  // Pending changes (the low byte), applied once a frame, then the states the entry keeps.
  enum State : uint32_t {
    kTextChanged = 0x01,
    kColoursChanged = 0x02,
    kVisibilityChanged = 0x04,
    kSizeChanged = 0x08,
    kTextSizeChanged = 0x10,
    kPositionChanged = 0x20,
    kLayerChanged = 0x40,
    kJustificationChanged = 0x80,
    kAllChanges = 0xFF,
    kCaretChanged = 0x100,
    kShownState = 0x200,
    kEnabledState = 0x400,
    kKeyboardHiding = 0x800,
    kKeyboardRequested = 0x1000,
    kKeyboardOwned = 0x2000,
    kRejectSound = 0x4000,
    kInvalidLook = 0x8000,
    kTooShortState = 0x10000,
    kForcedInvalid = 0x20000,
    kPlaceholderFading = 0x40000,
    kPressedWhileEditing = 0x80000,
    kScreenMoving = 0x100000,
    kRootRemembered = 0x200000,
    kOverlayFading = 0x400000,
    kReturning = 0x800000,
  };
  // What Validate reports; 0 is acceptable.
  enum Problem : uint32_t { kTooLong = 1, kTooShort = 2, kBadCharacter = 4, kTooWide = 8 };
  // The options word.
  enum Option : uint32_t {
    kOptionMasked = 1,
    kOptionStrength = 2,  // with kOptionMasked: the password-strength colours
    kOptionDigitsOnly = 4,
    kOptionHint8 = 8,          // a keyboard-mode hint
    kOptionEmailHint = 0x10,   // the keyboard of an e-mail address
    kOptionNoPercentOrBackslash = 32,
    kOptionNoFurtherHint = 0x40,
  };
  // The longest text: the maximum length counts characters, and the keyboard's buffer holds
  // 511 bytes, so a longer text could not come back from it whole.
  static constexpr int32_t kLongestLength = 512;
  static constexpr uint32_t kMostBytes = 511;
  static constexpr uint32_t kMoveMs = 250;
  static constexpr uint32_t kBlinkMs = 500;
  static constexpr uint32_t kOverlayFadeMs = 250;
  static constexpr uint8_t kOverlaySceneBin = 89;
  static constexpr uint32_t kOverlayPieces = 12;
  // The front-end graphics the entry draws: the caret's two frames and the overlay's pieces.
  static constexpr int32_t kGraphicID_TextCursor1 = 136, kGraphicID_TextCursor2 = 137;
  static constexpr int32_t kGraphicID_TextOverlayTop = 257, kGraphicID_TextOverlayTopLeft = 258,
                           kGraphicID_TextOverlayTopRight = 259, kGraphicID_TextOverlayLeft = 260,
                           kGraphicID_TextOverlayRight = 261, kGraphicID_TextOverlayBottom = 262,
                           kGraphicID_TextOverlayBottomLeft = 263, kGraphicID_TextOverlayBottomRight = 264,
                           kGraphicID_TextOverlaySurround = 265;
  static constexpr const char* kStaticTextName = "TextEntryStaticText";
  static constexpr const char* kCaretName = "TextCursor";

  Q7_TextEntry();
  ~Q7_TextEntry() override;

  static Q7_TextEntry* Cast(BaseWindow* window) { return dynamic_cast<Q7_TextEntry*>(window); }
  // Made by class id, described by the record and added to the record's parent window (which
  // initialises it); null when the class is not registered or the record is of another type.
  static ZelPtr<Q7_TextEntry> Create(ScreenControlStruct_TextEntry& desc);

  // The window-source part, then the entry's own fields of a text-entry record.
  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The initial text runs through the checks (its change callback is queued).
  void Initialize() override;
  // Gives the keyboard back and puts the screen root back at once.
  void CleanUp() override;
  // The select key: ends an edit, else begins one (nothing while the screen moves).
  void Activate() override;
  // Focus navigation may not leave an entry being edited.
  bool OnNavigate(int32_t direction) override;
  bool AllowsFocusLeave() { return !IsEditing(); }
  // Zone 6 while editing: a press anywhere and its release end the edit.
  bool OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) override;
  void ColourSetHasChanged() override { m_State |= kColoursChanged; }
  void OnFlagsChanged(uint32_t changed) override;
  bool AllowsFocusPulse() override { return !IsEditing() && BaseWindowSource::AllowsFocusPulse(); }

  // ---- What screens call ---------------------------------------------------------------------
  // Pre-fills the field: a refused text is dropped silently.
  void SetText(const char* text);
  // The screen's own verdict (an e-mail address, say): false shows the invalid look.
  void SetValid(bool valid);
  // The callback queued at every change of the text, in place of the record's.
  void SetChangeCallback(const ZelPtr<FrontEndCallback>& callback) { m_ChangeCallback = callback; }
  // The callback queued when the text is entered, in place of the record's.
  void SetDoneCallback(const ZelPtr<FrontEndCallback>& callback) { m_DoneCallback = callback; }
  void SetBoxStyle(int32_t style);
  void SetLayer(uint8_t layer);
  void SetJustification(uint32_t justification);
  // Ends an edit as Return does (nothing when the entry holds the keyboard without being the
  // screen's active entry).
  void EndEditing();
  // Hides the keyboard and starts the move back; editing goes on. 0 without the keyboard,
  // 0x80000008 when it holds it without being the active entry.
  ZelResult HideKeyboard();
  // Zone 0 and the select key: begins an edit when the keyboard can be had.
  void BeginEditing();

  // ---- The rules -----------------------------------------------------------------------------
  uint32_t Validate(const XString& text);
  // 0 to 9, or 10 outside the password-strength mode.
  int32_t GetPasswordStrength(const XString& text) const;
  // The text shown: the text (or one "*" a character when masked), else the placeholder.
  XString GetDisplayText();

  // ---- Getters -------------------------------------------------------------------------------
  const XString& GetText() const { return m_Text; }
  bool IsEditing() const { return HasFlag(kFlagSelected, false); }
  bool IsMasked() const { return (m_Options & kOptionMasked) != 0; }
  bool IsStrengthMode() const { return (m_Options & (kOptionMasked | kOptionStrength)) == (kOptionMasked | kOptionStrength); }
  bool IsScreenMoving() const { return (m_State & kScreenMoving) != 0; }
  bool HasInvalidLook() const { return (m_State & kInvalidLook) != 0; }
  bool IsCaretShown() const { return m_CaretShown; }
  uint32_t GetState() const { return m_State; }
  uint32_t GetOptions() const { return m_Options; }
  int32_t GetMaximumLength() const { return m_MaxLength; }
  int32_t GetMinimumLength() const { return m_MinLength; }
  float GetMaximumWidth() const { return m_MaxWidth; }
  bool CountsWide() const { return m_CountWide; }
  uint32_t GetFieldBytes() const { return m_FieldBytes; }
  int32_t GetBoxStyle() const { return m_BoxStyle; }
  uint8_t GetLayer() const { return m_Layer; }
  int32_t GetPlaceholderColourSet() const { return m_PlaceholderColourSet; }
  int32_t GetInvalidColourSet() const { return m_InvalidColourSet; }
  const XString& GetPlaceholder() const { return m_Placeholder; }
  float GetPlaceholderFade() const { return m_PlaceholderFade; }
  XColor4ub GetTextColour() const { return m_TextColour; }
  XColor4ub GetSecondColour() const { return m_SecondColour; }
  float GetOverlayFade() const { return m_OverlayFade; }
  Q7_StaticText* GetStaticText() const { return m_StaticText.Get(); }
  Q7_StaticGraphic* GetCaret() const { return m_Caret.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }
  // The overlay pieces that exist (none while the overlay is gone).
  uint32_t GetOverlayPieceCount() const { return static_cast<uint32_t>(m_Overlay.size()); }
  Q7_StaticGraphic* GetOverlayPiece(uint32_t index) const {
    return index < m_Overlay.size() ? m_Overlay[index].Get() : nullptr;
  }
  IXResourceInstance* FindScreenRoot();

 private:
  void BeginFromZone(ZelPtr<Q7_TextEntry> held) { held->BeginEditing(); }
  XString AcceptTypedText(const XString& text);
  void StoreText(const XString& text, bool asKey);
  void TypedOrSet(const XString& text);
  // True when the keyboard is (now) the entry's.
  bool ShowKeyboard();
  bool CheckFirstUse();
  void SetEditing(bool on);
  // Ends an edit as Return does.
  void FinishAsReturn();
  void GiveBackKeyboard();
  bool IsActiveEntry() const;
  void SetActiveEntry(bool on);
  // Empties the keyboard's buffer and the view's field (at the next frame).
  void ClearKeyboardText();
  void RefreshInvalidLook();
  void MoveScreenForKeyboard(bool starting, bool immediate);
  void UpdateScreenMove(uint32_t frameMs);
  void CreateContents();
  void ComputeColours();
  void UpdateBoxLook();
  void ApplyText();
  void ApplySize();
  void ApplyLayer();
  void ApplyVisibility();
  void ApplyPosition();
  void PlaceCaret();
  void UpdateOverlay(uint32_t frameMs);
  void CreateOverlay();
  void RemoveOverlay();
  XVector2f GetTextArea();
  static bool HasChar(const std::vector<uint16_t>& list, uint16_t c);

  XString m_Text;
  XString m_SavedText;
  XString m_Placeholder;
  float m_PlaceholderFade = 0;
  std::vector<uint16_t> m_Disallowed;
  std::vector<uint16_t> m_Allowed;
  bool m_HasDisallowed = false;
  bool m_HasAllowed = false;
  uint32_t m_Justification = 0;
  uint8_t m_Layer = 27;
  int32_t m_InvalidColourSet = 14;
  int32_t m_PlaceholderColourSet = 15;
  XColor4ub m_TextColour{255, 255, 255, 255};
  XColor4ub m_SecondColour{0, 0, 0, 0};
  int32_t m_BoxStyle = 5;
  uint32_t m_Options = kOptionNoPercentOrBackslash;
  ZelPtr<FrontEndCallback> m_ChangeCallback;
  ZelPtr<FrontEndCallback> m_DoneCallback;
  ZelPtr<FrontEndCallback> m_FirstUseCallback;
  XString m_FirstUseKey;
  float m_MaxWidth = 0;
  int32_t m_MaxLength = kLongestLength;
  int32_t m_MinLength = 0;
  bool m_CountWide = false;
  uint32_t m_FieldBytes = 0;
  uint32_t m_CaretBlinkMs = 0;  // time to the next toggle; 0 restarts
  bool m_CaretShown = false;
  XVector3 m_CaretPosition{0, 0, 0};
  XVector2f m_CaretSize{0, 0};
  XVector3 m_RootPosition{0, 0, 0}, m_MoveStart{0, 0, 0}, m_MoveTarget{0, 0, 0};
  int32_t m_MoveLeftMs = 0;
  ZelPtr<Q7_StaticText> m_StaticText;
  ZelPtr<IXResourceInstance> m_Measure;
  ZelPtr<Q7_StaticGraphic> m_Caret;
  uint32_t m_State = 0;
  ZelPtr<MenuBox> m_Box;
  std::vector<ZelPtr<Q7_StaticGraphic>> m_Overlay;
  float m_OverlayFade = 0, m_OverlayTarget = 0;
};
