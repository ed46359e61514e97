/*
 * Holds the three front-end answers in one table that starts with No everywhere; installing sets
 * every entry, so one left null goes back to No.
 */
#include "VunksVUD/Framework/FrontEndView.h"

namespace {

bool No() { return false; }

FrontEndView g_View = {&No, &No, &No};

}  // namespace

const FrontEndView& GetFrontEndView() { return g_View; }

void SetFrontEndView(const FrontEndView& view) {
  g_View.isOverlayBlocking = view.isOverlayBlocking ? view.isOverlayBlocking : &No;
  g_View.screenTakesInput = view.screenTakesInput ? view.screenTakesInput : &No;
  g_View.isScreenOpen = view.isScreenOpen ? view.isScreenOpen : &No;
}
