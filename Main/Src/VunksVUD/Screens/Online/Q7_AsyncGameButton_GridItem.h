// The grid cell of one asynchronous online match: on the cell's own box, a small animated
// creature preview at the left end, an upper line naming the game type and the opponent (one
// text with three tokens) and a second line below it (the turn state on the games screen). The
// cell can flash between two colour sets to draw the player's eye to it.
//
// The lines are made on the cell's first size change and the preview on the logic update after
// them, so a long list makes its parts over two frames rather than in the add call. An opponent
// name given as it stands (not a key) comes from another player: it is cut to a list entry's
// field and its colour markup escaped, so it shows as the player typed it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticText;
class Q7_VunkControl;

// Grid type 7: one match. The texts are borrowed (they need only live until the cell is made;
// the cell copies them); null stands for the empty text. The base's destructor releases the
// counted callbacks, and nothing else is freed.
class GridItemStruct_AsyncGame : public BaseGridStruct {
 public:
  static constexpr uint32_t kAccessoryCount = 4;
  static constexpr int32_t kDefaultPose = 4;
  static constexpr uint32_t kDefaultFlashPeriodMs = 500;

  GridItemStruct_AsyncGame() {
    typeCode = kGrid_AsyncGame;
    colourSet = kColourSet_TextButton;
    boxStyle = 6;
  }
  bool IsOfType(uint32_t code) const override { return code == kGrid_AsyncGame || BaseGridStruct::IsOfType(code); }

  int32_t gameId = 0;  // the match's id in the current-games list; kept for the owner, never shown
  const char* gameTypeText = nullptr;  // the upper line's "gametype" token
  const char* opponentName = nullptr;  // the upper line's "name" token
  const char* versusText = nullptr;    // the upper line's "vs" token
  const char* standingText = nullptr;  // kept by the cell, not shown
  const char* turnText = nullptr;      // the whole second line
  uint8_t textsAreKeys = 1;            // the five texts are text keys; else shown as they stand
  // Hat, glasses, moustache and skin of the previewed creature; null: none.
  const char* accessoryNames[kAccessoryCount] = {};
  uint8_t vunkClass = 0;  // 0 to 3
  int32_t vunkPose = kDefaultPose;  // the preview's animation number
  int32_t flashColourSet = kColourSet_TextEditNormal;  // both lines' colour set while highlighted
  uint32_t flashPeriod = kDefaultFlashPeriodMs;  // the highlighted phase in ms; the plain one lasts half
};

class Q7_AsyncGameButton_GridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_AsyncGameButton_GridItem, XEntityClass)

 public:
  // The cell's own states, beside the base's bits in the same word.
  enum FlashBit : uint32_t { kFlashing = 0x20000, kHighlighted = 0x40000 };
  static constexpr const char* kUpperTextKey = "FEText.GameTypeText";
  static constexpr const char* kUpperTextName = "upperText";
  static constexpr const char* kLeftTextName = "leftText";
  static constexpr const char* kPreviewName = "Vunk1";
  static constexpr const char* kTextSizeEdge = "SSmallFont";
  static constexpr const char* kSubTextSizeEdge = "TinyFont";
  static constexpr uint8_t kPartLayer = 30;

  // Where the parts stand in a W x H cell, relative to its centre.
  struct Places {
    float upperX, upperY, upperWidth, upperHeight;
    float leftX, leftY, leftWidth, leftHeight;
    float previewX, previewY, previewSide;
  };
  // The lines as they are made; relaid, the upper line stands further right.
  static Places Arrange(float W, float H, bool relaid);
  // The upper line's text: the key's text with "gametype", "vs" and "name" put in, in that
  // order (so a token a name holds stays as it stands).
  static XString ComposeUpperText(const char* gameType, const char* versus, const char* name);
  static void CollectTextKeys(std::vector<std::string>& keys);

  Q7_AsyncGameButton_GridItem();
  ~Q7_AsyncGameButton_GridItem() override;

  // Null for a missing record, one without parent grid or one not of grid type 7; else the cell
  // set up from the record and added to the grid.
  static ZelPtr<Q7_AsyncGameButton_GridItem> Create(const BaseGridStruct* desc);
  static Q7_AsyncGameButton_GridItem* Cast(BaseWindow* window) {
    return dynamic_cast<Q7_AsyncGameButton_GridItem*>(window);
  }

  // The base's, then the preview once the lines exist.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base's, then the flash phases the frame's time ran through.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override { BaseGridItem::Initialize(); }
  void CleanUp() override { BaseGridItem::CleanUp(); }
  void OnVisibilityChanged() override;
  // The first one makes the lines; later ones place every part again.
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override { BaseGridItem::OnScaleChanged(); }
  // The base's, then the match's values; the five texts are looked up when they are keys. The
  // texts are read when the lines are made: a later Setup leaves made lines as they are.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  // Switched on, the cell starts highlighted; switched off, both lines take the cell's own
  // colour set. Asking for the state it is in changes nothing.
  void SetFlashing(bool on);

  int32_t GetGameId() const { return m_GameId; }
  int32_t GetVunkPose() const { return m_VunkPose; }
  uint8_t GetVunkClass() const { return m_VunkClass; }
  bool IsFlashing() const { return (m_ChangeBits & kFlashing) != 0; }
  bool IsHighlighted() const { return (m_ChangeBits & kHighlighted) != 0; }
  uint32_t GetFlashCountdown() const { return m_FlashCountdown; }
  uint32_t GetFlashPeriod() const { return m_FlashPeriod; }
  int32_t GetFlashColourSet() const { return m_FlashColourSet; }
  bool IsPreviewPending() const { return m_PreviewPending; }
  const XString& GetGameTypeText() const { return m_GameTypeText; }
  const XString& GetOpponentName() const { return m_OpponentName; }
  const XString& GetVersusText() const { return m_VersusText; }
  const XString& GetStandingText() const { return m_StandingText; }
  const XString& GetTurnText() const { return m_TurnText; }
  const XString& GetAccessoryName(uint32_t slot) const {
    return m_AccessoryNames[slot < GridItemStruct_AsyncGame::kAccessoryCount ? slot : 0];
  }
  Q7_StaticText* GetUpperText() const { return m_UpperText.Get(); }
  Q7_StaticText* GetLeftText() const { return m_LeftText.Get(); }
  Q7_VunkControl* GetPreview() const { return m_Preview.Get(); }

 private:
  void CreateTexts();
  void CreatePreview();
  ZelPtr<Q7_StaticText> MakeLine(const char* name, const char* text, float x, float y, float width, float height);
  // Both lines in the colour set of the phase the cell is in.
  void ColourLines();

  int32_t m_GameId = 0;
  int32_t m_VunkPose = 0;
  ZelPtr<Q7_StaticText> m_UpperText;
  ZelPtr<Q7_StaticText> m_LeftText;
  ZelPtr<Q7_VunkControl> m_Preview;
  XString m_GameTypeText, m_OpponentName, m_VersusText, m_StandingText, m_TurnText;
  XString m_AccessoryNames[GridItemStruct_AsyncGame::kAccessoryCount];
  uint8_t m_VunkClass = 0;
  // True until the lines exist (no preview before them) and again once the preview is made.
  bool m_PreviewPending = true;
  int32_t m_FlashColourSet = kColourSet_TextEditNormal;
  uint32_t m_FlashPeriod = 0;
  uint32_t m_FlashCountdown = 0;  // ms left in the current phase
};
