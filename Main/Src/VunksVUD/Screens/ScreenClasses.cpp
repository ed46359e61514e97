#include "VunksVUD/Screens/ScreenClasses.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountMaintenanceScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"
#include "VunksVUD/Screens/Account/Q7_CloudSaveModePanel.h"
#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"
#include "VunksVUD/Screens/Account/Q7_ForgotPasswordScreen.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Screens/AutoSaveScreen.h"
#include "VunksVUD/Screens/Cards/CardDetailScreen.h"
#include "VunksVUD/Screens/Cards/Q7_MyCardsScreen.h"
#include "VunksVUD/Screens/Cards/RandomHandScreen.h"
#include "VunksVUD/Screens/Cards/SelectHandScreen.h"
#include "VunksVUD/Screens/Cards/SelectCardsScreen.h"
#include "VunksVUD/Screens/Cards/SetWindScreen.h"
#include "VunksVUD/Screens/Cards/CardsInPlayScreen.h"
#include "VunksVUD/Screens/Cards/ScrapCardScreen.h"
#include "VunksVUD/Screens/CampaignIntroScreen.h"
#include "VunksVUD/Screens/LandscapeScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Screens/Q7_PlayScreen.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Screens/Q7_HowToPlayScreen.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/Q7_TeamGridItem.h"
#include "VunksVUD/Screens/QuickStartScreen.h"
#include "VunksVUD/Screens/JovAdScreen.h"
#include "VunksVUD/Screens/Older/BaseMultiPlayerScreen.h"
#include "VunksVUD/Screens/Older/CreditsScreen.h"
#include "VunksVUD/Screens/Older/OptionsScreen.h"
#include "VunksVUD/Screens/Older/Q7_NewVersionScreen.h"
#include "VunksVUD/Screens/Older/SinglePlayerScreen.h"
#include "VunksVUD/Screens/Older/StartScreen.h"
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Online/ContactCellScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/LeaderboardsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AchievementGridItem.h"
#include "VunksVUD/Screens/Online/Q7_AchievementScreen.h"
#include "VunksVUD/Screens/Online/Q7_GCleaderboardScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsPanel.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Screens/Online/Q7_Duzuz3FriendListPanel.h"
#include "VunksVUD/Screens/Online/Q7_InviteFriendsPanel.h"
#include "VunksVUD/Screens/Online/AsyncGameInfoPanel.h"
#include "VunksVUD/Screens/Q7_OptionsScreen.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Screens/Messages/ViewMessagePanel.h"
#include "VunksVUD/Screens/Online/AsyncAbortScreen.h"
#include "VunksVUD/Screens/Online/AsyncGamesPanel.h"
#include "VunksVUD/Screens/Online/AsyncResultsScreen.h"
#include "VunksVUD/Screens/Online/AsyncSendingScreen.h"
#include "VunksVUD/Screens/Online/ClashvalesEditTeamScreen.h"
#include "VunksVUD/Screens/Online/ClashvalesHistoryScreen.h"
#include "VunksVUD/Screens/Online/ClashvalesGamesScreen.h"
#include "VunksVUD/Screens/Online/FindFriendlyGameScreen.h"
#include "VunksVUD/Screens/Online/PlayClashvalesScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGlobalConquestScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchMakingScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameTypeScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncReceiveScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayerGridItem.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayersScreen.h"
#include "VunksVUD/Screens/Online/Q7_SocialScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Shop/GoldenDonkeyUseScreen.h"
#include "VunksVUD/Shop/Q7_BuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_CardPackGridItem.h"
#include "VunksVUD/Shop/Q7_ConfirmBuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_DailyBonusPanel.h"
#include "VunksVUD/Shop/Q7_DivoreBazaarScreen.h"
#include "VunksVUD/Shop/Q7_GoldenCrate.h"
#include "VunksVUD/Shop/Q7_GenericShopScreen.h"
#include "VunksVUD/Shop/Q7_NewCardsScreen.h"
#include "VunksVUD/Shop/Q7_ShopGridItem.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Screens/Older/HelpScreen.h"
#include "VunksVUD/Screens/Older/HudAdjustScreen.h"
#include "VunksVUD/Screens/Older/InGameOptionsScreen.h"
#include "VunksVUD/Screens/Older/OlderTextMenus.h"
#include "VunksVUD/Screens/Older/SoundScreen.h"

ZEL_CLASS_RECORD(AttractScreen, "AttractScreen", CLSID_AttractScreen, &g_VunksVUDUnit, 0);
XEntityClass AttractScreen::s_Class(&s_AttractScreen_Record, BaseScreen::StaticClass(), &ZelFactory<AttractScreen>);
ZEL_CLASS_RECORD(Q7_LandscapeScreen, "Q7_LandscapeScreen", CLSID_Q7_LandscapeScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_LandscapeScreen::s_Class(&s_Q7_LandscapeScreen_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<Q7_LandscapeScreen>);
ZEL_CLASS_RECORD(CampaignIntroScreen, "CampaignIntroScreen", CLSID_CampaignIntroScreen, &g_VunksVUDUnit, 0);
XEntityClass CampaignIntroScreen::s_Class(&s_CampaignIntroScreen_Record, BaseScreen::StaticClass(),
                                          &ZelFactory<CampaignIntroScreen>);

void RegisterScreenClasses() {
  ZelRegisterClass(AttractScreen::StaticClass());
  ZelRegisterClass(Q7_LandscapeScreen::StaticClass());
  ZelRegisterClass(CampaignIntroScreen::StaticClass());
  ZelRegisterClass(Q7_TeamButton::StaticClass());
  ZelRegisterClass(Q7_TeamGridItem::StaticClass());
  ZelRegisterClass(Q7_FacebookFriendSelectionPanel::StaticClass());
  // The main menu, the local play menu and the sign-in stand-in.
  ZelRegisterClass(Q7_MainMenuScreen::StaticClass());
  ZelRegisterClass(Q7_PlayScreen::StaticClass());
  ZelRegisterClass(Q7_AccountLoginScreen2::StaticClass());
  ZelRegisterClass(Q7_HowToPlayScreen::StaticClass());
  ZelRegisterClass(Q7_CreditsScreen::StaticClass());
  ZelRegisterClass(PauseScreen::StaticClass());
  ZelRegisterClass(AutoSaveScreen::StaticClass());
  // The quick-start difficulty choice and the advert screen.
  ZelRegisterClass(QuickStartScreen::StaticClass());
  ZelRegisterClass(JovAdScreen::StaticClass());
  // The player hub with its two message panels, and the avatar picker.
  ZelRegisterClass(Q7_PlayerHubScreen::StaticClass());
  ZelRegisterClass(Q7_OptionsScreen::StaticClass());
  ZelRegisterClass(ViewMessagePanel::StaticClass());
  ZelRegisterClass(SendMessagePanel::StaticClass());
  ZelRegisterClass(Q7_AvatarSelectionPanel::StaticClass());
  // The contact cell, the invite-friends panel and the screen that shows one cell for review.
  ZelRegisterClass(Q7_Contact_GridItem::StaticClass());
  ZelRegisterClass(Q7_InviteFriendsPanel::StaticClass());
  ZelRegisterClass(ContactCellScreen::StaticClass());
  // The leaderboards screen, its board panel and its row cell.
  ZelRegisterClass(Q7_LeaderboardsScreen::StaticClass());
  ZelRegisterClass(Q7_LeaderboardsPanel::StaticClass());
  ZelRegisterClass(Q7_LeaderboardGridItem::StaticClass());
  // The conquest board, the achievements list with its cell, and the older game history.
  ZelRegisterClass(Q7_GCleaderboardScreen::StaticClass());
  ZelRegisterClass(Q7_AchievementScreen::StaticClass());
  ZelRegisterClass(Q7_AchievementGridItem::StaticClass());
  ZelRegisterClass(LeaderboardsScreen::StaticClass());
  // The cell of one asynchronous match in a games grid.
  ZelRegisterClass(Q7_AsyncGameButton_GridItem::StaticClass());
  // The older screens that no live menu opens.
  ZelRegisterClass(SettingsScreen::StaticClass());
  ZelRegisterClass(SaveLoadScreen::StaticClass());
  ZelRegisterClass(MoviesSelect::StaticClass());
  ZelRegisterClass(DownloadContentScreen::StaticClass());
  ZelRegisterClass(SoundScreen::StaticClass());
  ZelRegisterClass(HudAdjustScreen::StaticClass());
  ZelRegisterClass(InGameOptionsScreen::StaticClass());
  ZelRegisterClass(HelpScreen::StaticClass());
  // The card detail screen and the card collection.
  ZelRegisterClass(CardDetailScreen::StaticClass());
  ZelRegisterClass(Q7_MyCardsScreen::StaticClass());
  // The hand screens of a match with cards.
  ZelRegisterClass(BaseHandScreen::StaticClass());
  ZelRegisterClass(SelectHandScreen::StaticClass());
  ZelRegisterClass(SelectCardsScreen::StaticClass());
  ZelRegisterClass(SetWindScreen::StaticClass());
  ZelRegisterClass(CardsInPlayScreen::StaticClass());
  ZelRegisterClass(ScrapCardScreen::StaticClass());
  ZelRegisterClass(RandomHandScreen::StaticClass());
  // The older front-end menus, which no live menu opens.
  ZelRegisterClass(Q7_NewVersionScreen::StaticClass());
  ZelRegisterClass(StartScreen::StaticClass());
  ZelRegisterClass(SinglePlayerScreen::StaticClass());
  ZelRegisterClass(BaseMultiPlayerScreen::StaticClass());
  ZelRegisterClass(CreditsScreen::StaticClass());
  ZelRegisterClass(OptionsScreen::StaticClass());
  // The asynchronous mode's own screens.
  ZelRegisterClass(AsyncSendingScreen::StaticClass());
  ZelRegisterClass(AsyncResultsScreen::StaticClass());
  ZelRegisterClass(AsyncAbortScreen::StaticClass());
  ZelRegisterClass(PlayClashvalesScreen::StaticClass());
  ZelRegisterClass(ClashvalesGamesScreen::StaticClass());
  ZelRegisterClass(FindFriendlyGameScreen::StaticClass());
  ZelRegisterClass(ClashvalesEditTeamScreen::StaticClass());
  // The list of the player's finished matches.
  ZelRegisterClass(ClashvalesHistoryScreen::StaticClass());
  // The friendly match's settings screen.
  ZelRegisterClass(Q7_AsyncMatchSettingsScreen::StaticClass());
  // The asynchronous games screen.
  ZelRegisterClass(Q7_AsyncScreen::StaticClass());
  // The games panel over it.
  ZelRegisterClass(AsyncGamesPanel::StaticClass());
  // The panel of one online match.
  ZelRegisterClass(AsyncGameInfoPanel::StaticClass());
  // Finding an opponent: the match-making screen and the friend search panel.
  ZelRegisterClass(Q7_AsyncMatchMakingScreen::StaticClass());
  ZelRegisterClass(Q7_FriendSearchMan::StaticClass());
  // The find-opponent screen of a friendly match.
  ZelRegisterClass(Q7_AsyncFindOpponentScreen::StaticClass());
  // The conquest mode's choice of nation.
  ZelRegisterClass(Q7_AsyncGlobalConquestScreen::StaticClass());
  // A new online match: ranked or friendly, and the page of a player found by name.
  ZelRegisterClass(Q7_AsyncGameTypeScreen::StaticClass());
  ZelRegisterClass(Q7_AsyncViewUserScreen::StaticClass());
  // The friends and block list.
  ZelRegisterClass(Q7_FriendsList::StaticClass());
  ZelRegisterClass(Q7_SocialScreen::StaticClass());
  ZelRegisterClass(Q7_AsyncReceiveScreen::StaticClass());
  ZelRegisterClass(Q7_RecentPlayersScreen::StaticClass());
  ZelRegisterClass(Q7_RecentPlayerGridItem::StaticClass());
  // The friends list panel that any screen can add.
  ZelRegisterClass(Q7_Duzuz3FriendListPanel::StaticClass());
  // The forgotten-password screen of the online account.
  ZelRegisterClass(Q7_ForgotPasswordScreen::StaticClass());
  // The account help page and the new-account screen.
  ZelRegisterClass(Q7_AccountHelpScreen::StaticClass());
  ZelRegisterClass(Q7_AccountEmailScreen::StaticClass());
  // The user name and avatar of an account made through the social network.
  ZelRegisterClass(Q7_AccountUsernameScreen::StaticClass());
  // The sign-in form in front of the screens that need an account.
  ZelRegisterClass(Q7_AccountLoginScreen::StaticClass());
  // The two-page sign-up behind the gate's "New User".
  ZelRegisterClass(Q7_AccountSignupScreen::StaticClass());
  // The bare account-details screen and the cloud-save mode panel, which no menu opens.
  ZelRegisterClass(Q7_AccountMaintenanceScreen::StaticClass());
  ZelRegisterClass(Q7_CloudSaveModePanel::StaticClass());
  // The shop: its screens' base, the front, the card-pack shop, the purchase, the new cards,
  // and the two cells.
  ZelRegisterClass(Q7_GenericShopScreen::StaticClass());
  ZelRegisterClass(Q7_DivoreBazaarScreen::StaticClass());
  ZelRegisterClass(Q7_BuyCardsScreen::StaticClass());
  ZelRegisterClass(Q7_ConfirmBuyCardsScreen::StaticClass());
  ZelRegisterClass(Q7_NewCardsScreen::StaticClass());
  ZelRegisterClass(Q7_CardPackGridItem::StaticClass());
  ZelRegisterClass(Q7_ShopGridItem::StaticClass());
  // The daily bonus's panel and the golden crate.
  ZelRegisterClass(Q7_DailyBonusPanel::StaticClass());
  ZelRegisterClass(Q7_GoldenCrate::StaticClass());
  // The Zozodo Vavozu's first-use picture over the match.
  ZelRegisterClass(GoldenDonkeyUseScreen::StaticClass());
}
