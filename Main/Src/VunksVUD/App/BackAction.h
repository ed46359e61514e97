// The back key on the logic side. The keyboard only raises a request when Escape is released;
// the game flow's tick takes it and runs this action, installed at start-up: the front end goes
// back, unless its current screen is the attract screen (or one derived from it). Reading the
// front end's screens here, on the logic thread, is safe: the screens are made and destroyed on
// it.
#pragma once

void RunFrontEndBackAction();
