// Parts the card screens build alike: an edge a fixed offset from a named one, found when it
// exists already, the match HUD cleared under an overlay, and the plain panel that slides in
// over the match.
#pragma once
#include <cstdint>
#include <string>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"

class BaseScreen;
class BaseScreenControlStruct;

// The vertical edge name at base + offset, made once.
EdgeId FindOrCreateFixedEdge(const char* name, const char* base, float offset);

// The match HUD's action buttons, direction pad and jump buttons hidden under an overlay (they
// are not shown again by it).
// An overlay over a running match takes the nested pause, raises the open-prompt count (the
// pads do not reach the match) and fades the dimmer in; leaving, it lowers the count (not below
// 0) and fades the dimmer out before the screen's own clean-up, and releases the pause after it.
void EnterMatchOverlay();
void LeaveMatchOverlayBeforeCleanUp();
void LeaveMatchOverlayAfterCleanUp();
// An overlay's close: back to the screen below when there is one, else the bare match.
void CloseMatchOverlay(BaseScreen& screen);

inline constexpr uint32_t kOverlayHiddenHudElements[] = {12, 13, 16, 21, 15, 14, 17, 18};
void HideMatchActionButtons();

// A plain panel of screen on the four edges named, sliding on slide in 150 ms, with box style 1
// and no fade; its panel index.
int32_t AddSlidingCardPanel(BaseScreen& screen, const char* name, const char* top, const char* bottom,
                            const char* left, const char* right, const char* slide);

// A card cell of a row over the match ("PlayingCard"): the face of card, enabled, slightly
// tilted, held 2 s for its detail; owned by team with its pip when pip is set (else by no team),
// and marked used when used is. The caller gives the id and the tap callback.
GridItemStruct_Card MatchCardCell(uint32_t id, int32_t card, int32_t team, bool pip, bool used);

// The four edges named prefix + "_Top", "_Bottom", "_Left" and "_Right", which a control's
// description points at for as long as this lives.
struct PrefixedEdges {
  explicit PrefixedEdges(const char* prefix);
  void SetOn(BaseScreenControlStruct& control) const;
  std::string top, bottom, left, right;
};
