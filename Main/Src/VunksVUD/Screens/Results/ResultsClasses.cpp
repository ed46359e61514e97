#include "VunksVUD/Screens/Results/ResultsClasses.h"

#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"

void RegisterResultsScreenClasses() { ZelRegisterClass(Q7_PostRoundScreen::StaticClass()); }
