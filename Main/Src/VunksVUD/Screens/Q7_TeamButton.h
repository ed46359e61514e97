// The pressable slot of one team on the set-up screens: a 3-D preview of its first Vunk on the
// left, its name (or a prompt such as "FEText.AddTeam" while the slot is empty) in the middle
// and, on the right, an icon of how it is controlled (the computer's level, or the human
// player's input method), on a styled box. Setters record a change bit that the graphic update
// applies once a frame, in a fixed order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_RecyclableStaticGraphic;
class Q7_StaticText;
class Q7_VunkControl;
class ScreenControlStruct_TeamButton;

class Q7_TeamButton : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_TeamButton, XEntityClass)

 public:
  enum Change : uint32_t {
    kTextChanged = 0x1,
    kLooksChanged = 0x2,
    kVisibilityChanged = 0x4,
    kSizeChanged = 0x8,
    kTextSizeChanged = 0x10,
    kPositionChanged = 0x20,
    kLayerChanged = 0x40,
    kIconChanged = 0x80,
    kIconScaleChanged = 0x100,
    kJustificationChanged = 0x200,
    kIconRotationChanged = 0x400,
    kAllChanges = 0x7FF,
    kShownState = 0x2000,
    kEnabledState = 0x4000,
  };
  // What an empty slot's icon, and an icon whose table has no entry for the team, show
  // (kGraphicID_Blank).
  static constexpr int32_t kBlankGraphic = 14;
  // The text of an empty slot, looked up.
  static constexpr const char* kAddTeamKey = "FEText.AddTeam";

  Q7_TeamButton();
  // Releases the team, the three children and the box.
  ~Q7_TeamButton() override;

  static Q7_TeamButton* Cast(BaseWindow* window) { return dynamic_cast<Q7_TeamButton*>(window); }
  // Made by class id, set up from the record and added to the record's parent window (which
  // initialises it, making its children); null when the class cannot be made.
  static ZelPtr<Q7_TeamButton> Create(ScreenControlStruct_TeamButton& desc);

  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The window's initialisation, then the children.
  void Initialize() override;
  void ColourSetHasChanged() override;
  void OnFlagsChanged(uint32_t changed) override;

  // The graphic of the icon for a team: a computer team's level (Control 1 to 5), a human
  // team's input method on that pad; graphic 14 for a value past its table.
  static int32_t IconGraphicFor(const TeamData& team, uint32_t pad);
  // The text keys the button looks up.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // Null only hides the preview (the team, the icon and the text stay); otherwise the team's
  // first Vunk (class 0 when it lists none) with its accessories, shown.
  void SetTeam(TeamData* team);
  // Null does nothing; otherwise the icon shows the team's graphic for that pad.
  void SetTeamIcon(TeamData* team, uint32_t pad);
  // Null does nothing; otherwise the text shows the team's name as it stands.
  void SetTeamAndName(TeamData* team);
  void SetText(const char* text, bool lookUp);
  void SetIconGraphic(int32_t graphicId);
  void SetAppearance(const char* hat, const char* glasses, const char* moustache, const char* skinColour,
                     uint8_t vunkClass);
  // At once, with no change bit.
  void SetIconVisible(bool shown);
  void SetPreviewVisible(bool shown);
  void SetIconRotation(float radians);
  void SetIconScale(float scale);
  void SetBoxStyle(int32_t style);
  void SetTextJustification(uint32_t flags);
  void SetSelected(bool selected);
  void SetRenderLayer(uint8_t layer);

  const XString& GetText() const { return m_Text; }
  TeamData* GetTeam() const { return m_Team.Get(); }
  uint32_t GetChangeFlags() const { return m_Dirty; }
  int32_t GetIconGraphic() const { return m_IconGraphic; }
  uint8_t GetRenderLayer() const { return m_Layer; }
  Q7_VunkControl* GetPreview() const { return m_Preview.Get(); }
  Q7_RecyclableStaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticText* GetTextChild() const { return m_TextChild.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }
  // The layout's sizes and centres, from the button's centre.
  XVector2f GetPreviewSize() const { return m_PreviewSize; }
  XVector2f GetIconSize() const { return m_IconSize; }
  XVector2f GetTextSizeOfText() const { return m_TextAreaSize; }
  XVector3 GetPreviewPosition() const { return m_PreviewPosition; }
  XVector3 GetIconPosition() const { return m_IconPosition; }
  XVector3 GetTextPosition() const { return m_TextPosition; }

 private:
  void CreateControls();
  void LayoutChildren();
  void ApplyLayout();
  void ApplyBoxLooks();
  void ShowIconGraphic(int32_t graphicId);

  XString m_Text{"BLAH BLAH BLAH"};
  uint8_t m_Layer = 0;
  int32_t m_IconGraphic = kBlankGraphic;
  float m_IconRotation = 0;
  float m_IconScale = 1.0f;
  int32_t m_BoxStyle = 6;
  int32_t m_IconColourSet = 9;
  ZelPtr<TeamData> m_Team;
  ZelPtr<Q7_VunkControl> m_Preview;
  ZelPtr<Q7_RecyclableStaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_TextChild;
  uint32_t m_Dirty = 0;
  ZelPtr<MenuBox> m_Box;
  XVector2f m_PreviewSize{0, 0};
  XVector3 m_PreviewPosition{0, 0, 0};
  XVector2f m_TextAreaSize{0, 0};
  XVector2f m_IconSize{0, 0};
  XVector3 m_TextPosition{0, 0, 0};
  XVector3 m_IconPosition{0, 0, 0};
  uint32_t m_TextJustification = 0;
  // The one graphic the icon shows (its frame list keeps a copy).
  int32_t m_IconFrame = kBlankGraphic;
};
