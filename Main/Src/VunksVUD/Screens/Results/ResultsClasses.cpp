#include "VunksVUD/Screens/Results/ResultsClasses.h"

#include "VunksVUD/Screens/Results/PlayerReview.h"
#include "VunksVUD/Screens/Results/Q7_NewPostRoundScreen.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/Shop/Q7_CoinControl.h"
#include "VunksVUD/Shop/Q7_ShareButton.h"

void RegisterResultsScreenClasses() {
  ZelRegisterClass(Q7_PostRoundScreen::StaticClass());
  // The tabbed variant is registered so that the screen switch can open it; nothing in the
  // game's flow pushes it.
  ZelRegisterClass(Q7_NewPostRoundScreen::StaticClass());
  ZelRegisterClass(PlayerReview::StaticClass());
  // The shop's coin controls the results screens are made of.
  ZelRegisterClass(Q7_CoinControl::StaticClass());
  ZelRegisterClass(Q7_ShareButton::StaticClass());
}
