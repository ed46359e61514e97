// A bare screen holding one contact cell for the signed-in player's first friend, as the friends
// service last fetched the list (none, or nobody signed in: an empty cell that does nothing).
// Pressing the cell opens the invite-friends panel for that friend. No menu opens it: it is
// reached by the screen switch, to review the cell and the panel.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;
class Q7_Contact_GridItem;
struct UserListEntry;

class ContactCellScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(ContactCellScreen, XEntityClass)

 public:
  static constexpr const char* kName = "ContactCellScreen";
  static constexpr const char* kGridName = "ContactCellGrid";
  static constexpr const char* kCellName = "contact0";

  ContactCellScreen();
  ~ContactCellScreen() override;

  static void ScreenStackPush();

  // The base's, then the grid and its cell.
  void Initialize() override;
  // The base's, then the cell made again when the first friend is another than it shows; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The cell's press: the invite-friends panel for its contact, nothing for the empty cell.
  void OnContactPressed();

  Q7_Contact_GridItem* GetCell() const;
  GridList* GetGrid() const { return m_Grid; }

 private:
  // The first friend of the signed-in player, null for none; its GUID, "" for none.
  static const UserListEntry* FirstFriend();
  static XString FirstFriendGuid();
  void FillCell();

  GridList* m_Grid = nullptr;  // a child window: the window tree holds it
  ZelPtr<BaseWindow> m_GridWindow;
  XString m_ShownGuid;
  std::vector<EdgeId> m_Edges;
};
