// What the cards with effects of their own share: the game clock, the camera, the wait for the
// world to settle, the framing of the whole level while an effect plays, the sounds of the
// "Misc" set, whose device shows a choice in an asynchronous match, the pause of the world
// while a player chooses, and the snapshot block of a card with fields of its own (the fields
// as 4-byte words in order, then the card base's block and the task's byte).
#pragma once
#include <cstdint>

class BaseCard;
class Camera;
class TurnLogic;

namespace CardEffect {

// The game clock in ms.
uint32_t Now();
// The match's camera, null without one.
Camera* GetCamera();
// No activity is pending (also without an activity manager).
bool IsWorldIdle();
// With a camera: its zoom level kept in savedZoom, the widest level, tracking off.
void FrameWorld(int32_t& savedZoom);
// With a camera: the kept zoom level back, tracking on.
void UnframeWorld(int32_t savedZoom);
// A sound of the "Misc" set, once (nothing outside a match).
void PlaySound(uint32_t index);
// The device shows the card's choice: no asynchronous match runs, or the team is this
// player's.
bool IsLocalTeam(int32_t team);
// The match turn logic whose world a choice pauses: only in an asynchronous match, and never
// under a tutorial's turn logic; null otherwise.
TurnLogic* GetPausingTurnLogic();

// The block of a card with n own words: writes them, then the card base's block; the total.
uint32_t WriteBlock(BaseCard& card, uint8_t* out, const uint32_t* words, uint32_t n);
// Reads the n own words (the caller checks them before it restores anything).
void ReadWords(const uint8_t* in, uint32_t* words, uint32_t n);
// Restores the card base's block behind n own words: the total read, or 0 when it was refused.
uint32_t RestoreBase(BaseCard& card, const uint8_t* in, uint32_t n);
// The block of a card with one own word.
uint32_t WriteWord(BaseCard& card, uint8_t* out, int32_t word);
// Restores a one-word block whose word lies within [low, high]: the total read, or 0 (nothing
// changed, logged with the class name) when the word or the card base's block is refused.
uint32_t RestoreWord(BaseCard& card, const uint8_t* in, int32_t low, int32_t high, int32_t& word, const char* cardClass);
// Logs a refused block of the card class and answers 0.
uint32_t Refuse(const char* cardClass);

}  // namespace CardEffect
