// Every text shown to the player, by key: the language's string tables are loaded into the
// data-resource store in three groups (0 the main table, 1 the front-end and platform tables,
// 2 the tutorial table in use), looked up there, and have their controller-button tokens
// ("%Text.ButtonCross%") and caller-named tokens replaced. Colour markup ("%COL(r,g,b)%")
// becomes plain text plus colour runs for the text controls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "XApp/Service.h"
#include "XBase/XString.h"

// One colour run of a text control: its colour and how many characters it covers.
struct TextColourRun {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint8_t alpha;
  uint32_t count;
};

class TextMan : public Service {
  ZEL_DECLARE_CLASS(TextMan, XServiceClass)

 public:
  static constexpr uint32_t kNumLanguages = 12;
  static constexpr uint32_t kNumParts = 7;
  // Parts of a language's row.
  enum Part : uint32_t {
    kPartMain = 0,
    kPartFrontEnd = 1,
    kPartPlatform = 2,
    kPartTutorial = 3,
    kPartTutorialTouch = 4,
    kPartTutorialCradle = 5,
    kPartTutorialExtended = 6,
  };
  // String-table groups of the data-resource store, and the flags of every load.
  static constexpr uint8_t kGroupMain = 0;
  static constexpr uint8_t kGroupFrontEnd = 1;
  static constexpr uint8_t kGroupTutorial = 2;
  static constexpr uint32_t kLoadFlags = 0x21;
  static constexpr uint32_t kNumButtonTokens = 25;

  TextMan();
  ~TextMan() override;

  // Null while none exists.
  static TextMan* GetInstance();

  // The text under key with its button tokens replaced; "" for an empty key and
  // "Error: <key> Missing" for a key no loaded table holds.
  XString GetText(const char* key);
  // The text of the key through the instance; the key itself without a text manager.
  static XString Localise(const char* key);
  // As GetText, "" for a missing key.
  XString GetTextOrEmpty(const char* key);
  bool HasText(const char* key);

  // text with every "%name%" replaced by value.
  static XString ReplaceToken(const char* text, const char* name, const char* value);
  // Recognises a button token right after the "%" at position and gives its text.
  bool GetButtonText(const char* position, XString& out);
  XString ExpandButtonTokens(const char* text);
  // The keys the button tokens stand for (the data test of the string tables checks them).
  static void CollectTextKeys(std::vector<std::string>& keys);

  void LoadLanguage();
  void UnloadLanguage();
  // Input method 0 touch, 1 keyboard and mouse, 2-6 external controllers (extended: the
  // controller of that method is connected); other methods load nothing.
  void LoadTutorialText(uint32_t inputMethod, bool extended);
  void UnloadTutorialText();

  static const char* GetLanguageName(uint32_t index);
  // "data:/Language/<file word><part suffix>.zel" of a row of the language file table.
  static XString GetLanguageFileName(uint32_t language, uint32_t part);
  // The language index of a platform language code (unknown codes give English).
  static uint32_t LanguageIndexFromCode(uint32_t code);
  uint32_t GetLanguage() const { return m_Language; }
  void SetLanguage(uint32_t index) { m_Language = index < kNumLanguages ? index : 0; }

  // Plain text of markup; runs[0 .. runIndex] get the colours (the packed default colour has
  // red in its low byte, alpha in its high byte). On entry runIndex holds the capacity of
  // runs, on return the index of the last run used. "%%" is one literal "%" that never starts
  // a tag.
  static XString ParseColourMarkup(const char* text, uint32_t defaultColour, TextColourRun* runs,
                                   uint32_t& runIndex, bool countLineBreaks);
  // The text with every "%" doubled, so that a text from outside (a player's name, a message,
  // a server's text) placed in a text parsed for markup shows as it stands and changes no
  // colour. A null text gives "".
  static XString EscapeMarkup(const char* text);
  // The text as valid UTF-8 of 16-bit characters: every byte that starts no valid sequence
  // (and every sequence of a character above U+FFFF, which no text can draw) becomes U+FFFD,
  // everything else stays as it is. A null text gives "".
  static XString ReplaceInvalidUtf8(const char* text);
  // A text from outside (the web service, another player) made safe for a control that reads
  // markup and picture glyphs: invalid UTF-8 repaired as ReplaceInvalidUtf8 repairs it, the
  // private-use characters U+E000 to U+F8FF (which draw pictures) dropped, every "%" doubled as
  // EscapeMarkup doubles it, and the result cut to at most maxBytes on a character boundary
  // (never between the two "%" of a pair). A null text gives "".
  static XString EscapeOutsideText(const char* text, size_t maxBytes = SIZE_MAX);

  uint32_t Update(uint32_t timeMs) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Added: the language is chosen from the platform's language code.
  int32_t HandleMessage(const Message* msg) override;

 private:
  // Index of the button token whose name begins the text, or -1.
  static int32_t MatchButtonToken(const char* text);
  XString Look(const char* key, bool missingAsError, uint32_t depth);
  XString Expand(const char* text, uint32_t depth);
  void LoadPart(uint32_t part, uint8_t group);

  uint32_t m_Language = 0;
};

// The platform's language code, set at launch from the user's first preferred language
// (1 English until set); the text manager reads it when it is added to the task manager.
extern uint32_t PlatformLanguageCode;
