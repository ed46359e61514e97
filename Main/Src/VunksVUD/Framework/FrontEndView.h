// What the match asks of the front end above it while it plays: whether an overlay of the
// front end holds the game's input, whether the screen it shows takes this tick's input, and
// whether a screen is open over the match. The game installs the answers at start-up; until it
// does (and in a match that runs alone, as in its tests) there is no front end and every
// answer is no.
#pragma once

struct FrontEndView {
  // The front end's blocking flag: an overlay it opened (the pause screen, the golden-donkey
  // screen) is up.
  bool (*isOverlayBlocking)();
  // The front-end screen shown over the match consumes the game's input.
  bool (*screenTakesInput)();
  // A front-end screen is stacked over the match.
  bool (*isScreenOpen)();
};

// The installed answers; each entry is always callable.
const FrontEndView& GetFrontEndView();
// Installs answers; a null entry installs that answer's default (so {} restores them all).
void SetFrontEndView(const FrontEndView& view);
