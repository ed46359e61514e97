// A slide-in panel of item buttons: a title, a scrolling grid of cells (pictures, texts, icons
// with texts, turning 3-D meshes or live Vunks) with a slider beside or below it, and a back
// button. Everything it shows comes from its description, which an owner fills: the title's
// text key, the grid's shape and one info record per button. The panel lays out and builds the
// controls, keeps the selected button, wires key navigation and closes itself; what a button
// does is the press callback its info record carries.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;

// Panel type 9.
class PanelStruct_IconGrid : public BasePanelStruct {
 public:
  // What one button shows; the kind is told by infoType (any other value makes no cell).
  class ButtonInfo {
   public:
    enum Kind : uint32_t { kIcon = 0, kText = 1, kMesh = 2, kVunk = 3, kTextIcon = 4, kNone = 5 };
    ButtonInfo() { ++s_Live; }
    ButtonInfo(const ButtonInfo&) = delete;
    ButtonInfo& operator=(const ButtonInfo&) = delete;
    virtual ~ButtonInfo() { --s_Live; }
    // The records alive, for the leak checks of the owners.
    static int32_t LiveCount() { return s_Live; }

    uint32_t itemId = 0;
    uint32_t infoType = kNone;
    uint32_t boxStyle = 6;
    ZelPtr<FrontEndCallback> callback;
    bool enabled = true;
    int32_t sponsorIconId = -1;

   private:
    static inline int32_t s_Live = 0;
  };
  // A picture: a front-end graphic, or the picture file when the graphic is -1.
  class IconInfo : public ButtonInfo {
   public:
    IconInfo() { infoType = kIcon; }
    int32_t graphicId = -1;
    const char* picturePath = nullptr;
    float offsetX = 0, offsetY = 0;  // fractions of the cell's width and height
  };
  class TextInfo : public ButtonInfo {
   public:
    TextInfo() { infoType = kText; }
    const char* textKey = nullptr;
    int32_t colourSet = 0;
  };
  class TextIconInfo : public ButtonInfo {
   public:
    TextIconInfo() { infoType = kTextIcon; }
    int32_t iconGraphicId = -1;
    const char* textKey = nullptr;
    int32_t colourSet = 2;
  };
  // A 3-D mesh: an intro clip played once, then the first clip of the list the mesh has, looped.
  class MeshInfo : public ButtonInfo {
   public:
    MeshInfo() { infoType = kMesh; }
    const char* meshName = nullptr;
    XString texturePath;  // "" none
    const char* introAnim = nullptr;
    const char* loopAnims = nullptr;  // comma-separated
    const char* extraAnim1 = nullptr;
    const char* extraAnim2 = nullptr;
    float animSpeed = 1.0f;
    float offsetX = 0, offsetY = 0;
    float scale = 1.0f;  // of the cell size
  };
  // A live Vunk, dressed, playing a clip (0 repeats: for ever) or its mood's idles.
  class VunkInfo : public ButtonInfo {
   public:
    VunkInfo() { infoType = kVunk; }
    uint32_t vunkClass = 0;
    const char* accessoryNames[4] = {};  // hat, glasses, moustache, skin
    const char* animName = nullptr;
    uint32_t animRepeats = 0;
    uint32_t eMood = 0;
    uint32_t facing = 0;  // 1 unrotated, 0 turned half round
    float offsetX = 0;    // of the cell width
  };

  PanelStruct_IconGrid() { PanelStruct_IconGrid::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_IconGrid; }
  void Reset() override;
  // The base part and every field of the grid (callbacks counted, the buttons as a pointer).
  void CopyGridFields(const PanelStruct_IconGrid& other);

  const char* title;  // a text key; null: no title
  float cellsAcross;
  float cellAspect;
  uint32_t buttonCount;
  ButtonInfo* const* buttons;  // not owned; null entries are skipped
  bool horizontal;
  ZelPtr<FrontEndCallback> selectionCallback;
  float margin;
  float titleGap;
  float spacing;
  float titleHeight;
  uint32_t initialSelection;
};

class Q7_IconGridPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_IconGridPanel, XEntityClass)

 public:
  static constexpr int32_t kBackGraphic = 15;
  // The slider's share of the panel's width (upright) or height (sideways).
  static constexpr float kSliderShare = 0.065f;

  Q7_IconGridPanel();
  ~Q7_IconGridPanel() override;

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(record).Get()); }
  // The panel made by class id from an icon grid record with a parent window, set up and
  // placed under that window; null otherwise.
  static ZelPtr<Q7_IconGridPanel> Create(BasePanelStruct& record);
  using BasePanel::Setup;
  // 0x80000008 for a missing record or one of another kind; otherwise the panel keeps a
  // copy of the record until its controls are built, then the base's set-up decides.
  ZelResult Setup(const BasePanelStruct& record) override;
  // The base's box, then (on a screen) back button, title, grid, cells and the initial
  // selection; the copy dropped; the navigation.
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;

  // Moves the selection to the cell of that id; a missing or disabled cell only loses the
  // previous selection.
  void SelectButton(uint32_t itemId);
  void SetButtonEnabled(uint32_t itemId, bool enable);
  // Queues the selection callback, hides the panel and lets its back-stack entry go; with
  // playSound, the cursor-select sound when chosen, the negative one otherwise.
  bool Close(bool playSound, bool chosen);
  // The window's own Close stays callable beside this one.
  using BasePanel::Close;
  void OnClosePressed() { Close(true, false); }

  GridList* GetGrid() const { return m_Grid.Get(); }
  BaseWindow* GetSlider() const { return m_Slider.Get(); }
  BaseWindow* GetTitleText() const { return m_TitleText.Get(); }
  BaseWindow* GetCloseButton() const { return m_CloseButton.Get(); }
  uint32_t GetButtonCount() const { return buttonCount; }
  int32_t GetSelectedId() const { return selectedId; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }
  const PanelStruct_IconGrid* GetDescription() const { return description.get(); }

 protected:
  void CreateCloseButton();
  void CreateTitle();
  void CreateGrid();
  void CreateButtons();
  void SetupNavigation();

  ZelPtr<BaseWindow> m_CloseButton, m_TitleText;
  ZelPtr<GridList> m_Grid;
  ZelPtr<BaseWindow> m_Slider;
  ZelPtr<FrontEndCallback> selectionCallback;
  uint32_t buttonCount = 0;
  int32_t selectedId = -1;
  TeamEditor::BackEntry m_Back;
  std::unique_ptr<PanelStruct_IconGrid> description;

 private:
  std::vector<EdgeId> m_Edges;
};
