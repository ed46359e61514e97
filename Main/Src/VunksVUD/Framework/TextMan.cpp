/*
 * Turns text keys into finished strings. Tables for the current language index are loaded into
 * groups of the data-resource store, and every lookup goes through FindText to that store, so a
 * key reads as missing until its table is loaded. Look and Expand call each other, since a button
 * text may hold further button tokens, with a depth count to end the recursion. The language index
 * is set when the task-birth message arrives and read at each table load. The markup, escaping and
 * UTF-8 helpers are static and work on their arguments alone.
 */
#include "VunksVUD/Framework/TextMan.h"

#include <cstring>
#include <iterator>
#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/IXStorage.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XrmIds.h"

ZEL_CLASS_RECORD(TextMan, "TextMan", CLSID_TextMan, &g_VunksVUDUnit, 0);
XServiceClass TextMan::s_Class(&s_TextMan_Record, Service::StaticClass(), &ZelFactory<TextMan>);

uint32_t PlatformLanguageCode = 1;

namespace {

// Not owned: the constructor sets it and the destructor clears it.
TextMan* g_TextMan = nullptr;

// The position is the language index, on which kJapanese, kItalian and kCodeToLanguage rely, and
// the word is also the start of the file name, so entries can be neither reordered nor reworded
// alone.
constexpr const char* kLanguageNames[TextMan::kNumLanguages] = {
    "English",  "French", "Spanish",  "German",  "Italian", "Korean",
    "Japanese", "Dutch",  "American", "Russian", "Turkish", "BrazilianPortuguese"};
// Indexed by Part; the main table has no suffix, so French gives French.zel for it and
// FrenchFE.zel for the front end.
constexpr const char* kPartSuffixes[TextMan::kNumParts] = {"", "FE", "Platform", "Tut", "TutTouch", "TutCradle",
                                                           "TutExtended"};
constexpr uint32_t kJapanese = 6;
constexpr uint32_t kItalian = 4;

// Platform language code -> language index (codes 0-11).
constexpr uint32_t kCodeToLanguage[] = {0, 0, 1, 2, 3, 4, 5, 0, 7, 9, 10, 11};

// Each token stands for the text under its key.
struct ButtonToken {
  const char* name;
  // Differs from the name for two tokens: START shows the circle button's text and BACK the cross
  // button's.
  const char* key;
};
// The first match in this order wins, and names are matched without their last letter, so a new
// name must not, so shortened, begin a later one. With fewer entries than kNumButtonTokens the
// rest would hold null names, which MatchButtonToken passes to strlen.
constexpr ButtonToken kButtonTokens[TextMan::kNumButtonTokens] = {
    {"Text.Ltrigger", "Text.Ltrigger"},
    {"Text.Rtrigger", "Text.Rtrigger"},
    {"Text.ButtonSquare", "Text.ButtonSquare"},
    {"Text.ButtonCircle", "Text.ButtonCircle"},
    {"Text.ButtonTriangle", "Text.ButtonTriangle"},
    {"Text.ButtonCross", "Text.ButtonCross"},
    {"Text.Icon.Left", "Text.Icon.Left"},
    {"Text.Icon.Right", "Text.Icon.Right"},
    {"Text.Icon.Down", "Text.Icon.Down"},
    {"Text.Icon.Up", "Text.Icon.Up"},
    {"Text.Icon.CPU", "Text.Icon.CPU"},
    {"Text.RIGHTANALOGSTICK", "Text.RIGHTANALOGSTICK"},
    {"Text.LEFTANALOGSTICK", "Text.LEFTANALOGSTICK"},
    {"Text.DPAD", "Text.DPAD"},
    {"Text.LDPAD", "Text.LDPAD"},
    {"Text.RDPAD", "Text.RDPAD"},
    {"Text.RBUTTON", "Text.RBUTTON"},
    {"Text.LBUTTON", "Text.LBUTTON"},
    {"Text.START", "Text.ButtonCircle"},
    {"Text.BACK", "Text.ButtonCross"},
    {"Text.ButtonGameCircle", "Text.ButtonGameCircle"},
    {"Text.ButtonGameCross", "Text.ButtonGameCross"},
    {"Text.StartButton", "Text.StartButton"},
    {"Text.ButtonL2", "Text.ButtonL2"},
    {"Text.ButtonR2", "Text.ButtonR2"},
};

// Button texts may hold tokens themselves; a text that names its own token must not recurse
// without end.
constexpr uint32_t kMaxTokenDepth = 4;

XDataResourceManager* Store() { return Zelmo::GetInstance() ? GetDataResourceManager() : nullptr; }

// The stored text of key, or null.
const char* FindText(const char* key) {
  // An entry found with a null text gives "", so that null from here means only that the key could
  // not be looked up.
  XDataResourceManager* store = Store();
  const char* text = nullptr;
  if (!store || store->GetString(key, &text) < 0) return nullptr;
  return text ? text : "";
}

// While the language tables load, files are opened from their storages, not served from a
// pre-recorded load file.
class LafModeOff {
 public:
  // Lives for the scope of a load: the LoadPart calls must come while the object exists, and the
  // destructor turns the mode on again at every way out.
  LafModeOff() {
    if (IXStorage* s = GetDefaultStorage()) s->EnableLafMode(false);
  }
  ~LafModeOff() {
    if (IXStorage* s = GetDefaultStorage()) s->EnableLafMode(true);
  }
};

// Where scanning goes on after a token: past its closing "%", or at the end of the text when
// there is none.
const char* SkipPastClosing(const char* p) {
  const char* close = std::strchr(p, '%');
  return close ? close + 1 : p + std::strlen(p);
}

// One colour component of the markup: "DEF", "---" or decimal digits (modulo 256).
uint8_t Component(const char* begin, const char* end, uint8_t byDefault, uint8_t current) {
  // The length test comes first so that a component shorter than three characters is not compared
  // with what follows it in the text.
  const size_t n = static_cast<size_t>(end - begin);
  if (n >= 3 && std::strncmp(begin, "DEF", 3) == 0) return byDefault;
  if (n >= 3 && std::strncmp(begin, "---", 3) == 0) return current;
  // Characters other than digits are skipped, so " 12" gives 12 and an empty component 0. The
  // remainder is taken at each digit, which keeps v from overflowing: "300" gives 3, 30, then 300
  // % 256 = 44.
  uint32_t v = 0;
  for (const char* p = begin; p < end; ++p)
    if (*p >= '0' && *p <= '9') v = (v * 10 + static_cast<uint32_t>(*p - '0')) % 256;
  return static_cast<uint8_t>(v);
}

}  // namespace

// The instance constructed last is the one Localise uses.
TextMan::TextMan() { g_TextMan = this; }

TextMan::~TextMan() {
  // An instance that a later one has replaced must not clear the pointer to its successor.
  if (g_TextMan == this) g_TextMan = nullptr;
}

XString TextMan::Localise(const char* key) {
  TextMan* text = GetInstance();
  return text ? text->GetText(key) : XString(key);
}

TextMan* TextMan::GetInstance() { return g_TextMan; }

// The depth is that of the text being looked up: 0 for a caller's key, one more for each token
// inside a token's text.
XString TextMan::Look(const char* key, bool missingAsError, uint32_t depth) {
  if (!key || !*key) return XString();
  const char* text = FindText(key);
  if (!text) {
    if (!missingAsError) return XString();
    XString missing;
    missing.Format("Error: <%s> Missing", key);
    return missing;
  }
  return Expand(text, depth);
}

XString TextMan::GetText(const char* key) { return Look(key, true, 0); }
XString TextMan::GetTextOrEmpty(const char* key) { return Look(key, false, 0); }
bool TextMan::HasText(const char* key) { return key && *key && FindText(key) != nullptr; }

int32_t TextMan::MatchButtonToken(const char* text) {
  // The last letter of a token's name is not compared.
  for (uint32_t i = 0; i < kNumButtonTokens; ++i) {
    const size_t n = std::strlen(kButtonTokens[i].name) - 1;
    if (std::strncmp(text, kButtonTokens[i].name, n) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

bool TextMan::GetButtonText(const char* position, XString& out) {
  if (!position || *position != '%') return false;
  const int32_t token = MatchButtonToken(position + 1);
  if (token < 0) return false;
  // out is written only when a token was recognised; on false it keeps what the caller had in it.
  out = GetText(kButtonTokens[token].key);
  return true;
}

XString TextMan::ExpandButtonTokens(const char* text) { return Expand(text, 0); }

void TextMan::CollectTextKeys(std::vector<std::string>& keys) {
  for (const ButtonToken& t : kButtonTokens) keys.emplace_back(t.key);
}

// Copies text and replaces the button tokens. Percent signs that open no button token are taken in
// pairs: the first is copied and sets pending, the next is copied as its closing sign without
// being tried as an opening one. So "%name%" passes through whole for ReplaceToken, and "%%" stays
// doubled for ParseColourMarkup.
XString TextMan::Expand(const char* text, uint32_t depth) {
  XString out;
  if (!text) return out;
  bool pending = false;
  const char* p = text;
  while (*p) {
    if (*p != '%') {
      out.AppendChar(*p++);
      continue;
    }
    if (pending) {
      out.AppendChar(*p++);
      pending = false;
      continue;
    }
    const int32_t token = MatchButtonToken(p + 1);
    if (token < 0) {
      out.AppendChar(*p++);
      pending = true;
      continue;
    }
    // At the depth limit the token is dropped, not copied. A text "a%Text.DPAD%" stored under
    // Text.DPAD itself is expanded at depths 0 to 4 and ends as "aaaaa". A token whose key is
    // missing shows the error text, even when the outer lookup came from GetTextOrEmpty.
    if (depth < kMaxTokenDepth) out.Append(Look(kButtonTokens[token].key, true, depth + 1).c_str());
    // Scanning goes on right after the closing "%", so a token written straight behind this
    // one is replaced as well.
    p = SkipPastClosing(p + 1);
  }
  return out;
}

// Pairs percent signs as Expand does, so an escaped "%%name%" is left alone. The value is appended
// without being scanned, so tokens inside it stay as they are. With a null or empty name the text
// is copied unchanged.
XString TextMan::ReplaceToken(const char* text, const char* name, const char* value) {
  XString out;
  if (!text) return out;
  const size_t n = name ? std::strlen(name) : 0;
  bool pending = false;
  const char* p = text;
  while (*p) {
    if (*p != '%') {
      out.AppendChar(*p++);
      continue;
    }
    if (pending) {
      out.AppendChar(*p++);
      pending = false;
      continue;
    }
    // The whole name and its closing "%": "theme" does not take "%themeName%".
    if (n > 0 && std::strncmp(p + 1, name, n) == 0 && p[1 + n] == '%') {
      out.Append(value);
      // The name and its two percent signs: for "%name%" n is 4 and p moves on by 6.
      p += n + 2;
      continue;
    }
    out.AppendChar(*p++);
    pending = true;
  }
  return out;
}

const char* TextMan::GetLanguageName(uint32_t index) {
  return index < kNumLanguages ? kLanguageNames[index] : nullptr;
}

// An index out of range gives an empty name. French with the platform part gives
// "data:/Language/FrenchPlatform.zel".
XString TextMan::GetLanguageFileName(uint32_t language, uint32_t part) {
  XString name;
  if (language >= kNumLanguages || part >= kNumParts) return name;
  // Japanese reads the English tables; the Italian cradle tutorial has a shorter name.
  const char* word = language == kJapanese ? kLanguageNames[0] : kLanguageNames[language];
  if (language == kItalian && part == kPartTutorialCradle) {
    name = "data:/Language/ItalianCradle.zel";
    return name;
  }
  name.Format("data:/Language/%s%s.zel", word, kPartSuffixes[part]);
  return name;
}

uint32_t TextMan::LanguageIndexFromCode(uint32_t code) {
  // Codes are not indices: code 2 gives index 1, French, and code 8 gives index 7, Dutch. Codes 0
  // and 7 give English, as does any code past the table.
  return code < std::size(kCodeToLanguage) ? kCodeToLanguage[code] : 0;
}

// Reads m_Language at the time of the call, so SetLanguage has no effect on tables already loaded.
// A failed load is only logged and the caller is not told.
void TextMan::LoadPart(uint32_t part, uint8_t group) {
  XDataResourceManager* store = Store();
  const XString file = GetLanguageFileName(m_Language, part);
  if (!store) return;
  const ZelResult r = store->LoadBankFile(file.c_str(), group, kLoadFlags);
  // The group stays empty: its keys read as missing.
  if (r < 0)
    ZelLogPrint(kZelLogUnit, kZelLogError, "TextMan: cannot load %s (0x%08x)\n", file.c_str(),
                static_cast<uint32_t>(r));
}

void TextMan::LoadLanguage() {
  LafModeOff laf;
  LoadPart(kPartMain, kGroupMain);
  LoadPart(kPartFrontEnd, kGroupFrontEnd);
  // Shares the front-end group, so one ClearSection in UnloadLanguage drops both tables.
  LoadPart(kPartPlatform, kGroupFrontEnd);
}

void TextMan::UnloadLanguage() {
  if (XDataResourceManager* store = Store()) {
    // The tutorial group is left alone; UnloadTutorialText clears it.
    store->ClearSection(kGroupFrontEnd);
    store->ClearSection(kGroupMain);
  }
}

void TextMan::LoadTutorialText(uint32_t inputMethod, bool extended) {
  // extended matters only for methods 2 to 6. An unknown method returns before the storage mode is
  // touched.
  uint32_t part;
  if (inputMethod == 0)
    part = kPartTutorialTouch;
  else if (inputMethod == 1)
    part = kPartTutorial;
  else if (inputMethod >= 2 && inputMethod <= 6)
    part = extended ? kPartTutorialExtended : kPartTutorialCradle;
  else
    return;
  LafModeOff laf;
  LoadPart(part, kGroupTutorial);
}

void TextMan::UnloadTutorialText() {
  if (XDataResourceManager* store = Store()) store->ClearSection(kGroupTutorial);
}

// Builds the plain text while counting characters into the current run, runs[cur]; a tag that
// changes the colour starts the next run. With a white default, "A%COL(255,0,0)%BC" gives "ABC", a
// white run of 1, a red run of 2 and runIndex 1.
XString TextMan::ParseColourMarkup(const char* text, uint32_t defaultColour, TextColourRun* runs,
                                   uint32_t& runIndex, bool countLineBreaks) {
  XString out;
  const uint32_t capacity = runIndex;
  if (!text || !*text || !runs || capacity == 0) {
    // No run is written here, though 0 is also what a text with a single run returns.
    runIndex = 0;
    return out;
  }
  const uint8_t def[4] = {static_cast<uint8_t>(defaultColour), static_cast<uint8_t>(defaultColour >> 8),
                          static_cast<uint8_t>(defaultColour >> 16), static_cast<uint8_t>(defaultColour >> 24)};
  uint32_t cur = 0;
  runs[0] = {def[0], def[1], def[2], def[3], 0};
  const char* p = text;
  while (*p) {
    // An escaped percent sign: one character, never the start of a tag.
    if (p[0] == '%' && p[1] == '%') {
      out.AppendChar('%');
      ++runs[cur].count;
      p += 2;
      continue;
    }
    // A backslash followed by the letter n, not a newline byte. Uncounted here; with
    // countLineBreaks set the two go on as ordinary characters and count 2.
    if (p[0] == '\\' && p[1] == 'n' && !countLineBreaks) {
      out.AppendN(p, 2);
      p += 2;
      continue;
    }
    if (std::strncmp(p, "%COL(", 5) == 0) {
      // Three components and ")%"; a malformed change ends the scan.
      const char* a = p + 5;
      if (!*a) break;
      const char* c1 = std::strchr(a, ',');
      if (!c1) break;
      const char* c2 = std::strchr(c1 + 1, ',');
      if (!c2) break;
      const char* close = std::strstr(c2 + 1, ")%");
      // Every break here drops the rest of the text, tag included; the text and runs gathered so
      // far are still returned.
      if (!close) break;
      TextColourRun& run = runs[cur];
      const uint8_t r = Component(a, c1, def[0], run.red);
      const uint8_t g = Component(c1 + 1, c2, def[1], run.green);
      const uint8_t b = Component(c2 + 1, close, def[2], run.blue);
      if (r != run.red || g != run.green || b != run.blue) {
        // A run that covers no characters yet is recoloured in place, so a tag at the very start
        // uses runs[0] and adjacent tags use up no runs. With all runs used, the change is ignored
        // and the last run goes on counting. A changed run gets alpha 255, whatever the default's
        // alpha.
        if (run.count == 0) {
          run = {r, g, b, 255, 0};
        } else if (cur < capacity - 1) {
          runs[++cur] = {r, g, b, 255, 0};
        }
      }
      p = close + 2;
      continue;
    }
    // Counts are in characters: UTF-8 continuation bytes are not counted.
    const uint8_t byte = static_cast<uint8_t>(*p);
    out.AppendChar(*p++);
    if (byte == '\n') {
      if (countLineBreaks) ++runs[cur].count;
    } else if (byte < 0x80 || byte > 0xBF) {
      // An accented letter stored as C3 A9 counts once, for its lead byte.
      ++runs[cur].count;
    }
  }
  runIndex = cur;
  return out;
}

// "100%" becomes "100%%", which ParseColourMarkup turns back into "100%" and counts as four
// characters.
XString TextMan::EscapeMarkup(const char* text) {
  XString out;
  for (const char* p = text; p && *p; ++p) {
    if (*p == '%') out.AppendChar('%');
    out.AppendChar(*p);
  }
  return out;
}

XString TextMan::ReplaceInvalidUtf8(const char* text) {
  XString out;
  if (!text) return out;
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  // The terminating zero is no continuation byte, and the checks below stop at the first failure,
  // so a sequence cut off by the end of the text is not read past it.
  const auto continuation = [](uint8_t b) { return (b & 0xC0) == 0x80; };
  while (*p) {
    const uint8_t b = *p;
    // Stays 0 for bytes that can start no sequence: stray continuation bytes, C0, C1 and F5 to FF.
    uint32_t length = 0;
    bool representable = true;
    if (b < 0x80) {
      length = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = continuation(p[1]) ? 2 : 0;
    } else if (b >= 0xE0 && b <= 0xEF) {
      // No overlong forms (E0 needs A0..BF) and no surrogates (ED needs 80..9F).
      const uint8_t lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
      length = p[1] >= lo && p[1] <= hi && continuation(p[2]) ? 3 : 0;
    } else if (b >= 0xF0 && b <= 0xF4) {
      // The bounds on the second byte keep the character within U+10000 to U+10FFFF. The whole
      // valid sequence then becomes a single U+FFFD.
      const uint8_t lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
      length = p[1] >= lo && p[1] <= hi && continuation(p[2]) && continuation(p[3]) ? 4 : 0;
      representable = false;
    }
    if (length == 0) {
      out.Append("\xEF\xBF\xBD");
      // Only one byte is skipped, so a good character behind a broken lead survives: C3 41 gives
      // U+FFFD and "A". The result can grow to three times the input, which is why
      // EscapeOutsideText applies its bound after the repair.
      ++p;
      continue;
    }
    if (representable)
      out.AppendN(reinterpret_cast<const char*>(p), length);
    else
      out.Append("\xEF\xBF\xBD");
    p += length;
  }
  return out;
}

XString TextMan::EscapeOutsideText(const char* text, size_t maxBytes) {
  const XString repaired = ReplaceInvalidUtf8(text);
  // The repaired text is valid UTF-8 of at most three bytes a character: keep the characters
  // that draw no picture while their escaped form stays within the bound.
  std::string kept;
  size_t escapedBytes = 0;
  const char* p = repaired.c_str();
  while (p && *p) {
    const auto lead = static_cast<uint8_t>(*p);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    uint32_t code = lead;
    // Joins the payload bits: E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
    if (length == 2) code = ((lead & 0x1Fu) << 6) | (static_cast<uint8_t>(p[1]) & 0x3Fu);
    if (length == 3)
      code = ((lead & 0x0Fu) << 12) | ((static_cast<uint8_t>(p[1]) & 0x3Fu) << 6) | (static_cast<uint8_t>(p[2]) & 0x3Fu);
    if (code < 0xE000 || code > 0xF8FF) {
      const size_t cost = lead == '%' ? 2 : length;
      // Stops at the first character that does not fit, so the result is a prefix and no later,
      // shorter character slips in. With maxBytes 5, "ab%" costs 1 + 1 + 2 = 4, a following
      // two-byte letter would make 6, and "ab%%" is returned.
      if (escapedBytes + cost > maxBytes) break;
      kept.append(p, length);
      escapedBytes += cost;
    }
    p += length;
  }
  return EscapeMarkup(kept.c_str());
}

// Nothing is done per tick: the text manager works only when called.
uint32_t TextMan::Update(uint32_t) { return kTaskStop; }
uint32_t TextMan::LogicUpdate(uint32_t) { return kTaskStop; }
uint32_t TextMan::GraphicUpdate(uint32_t) { return kTaskStop; }

int32_t TextMan::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    // The base class goes first; if it fails, the language index is left as it was.
    // PlatformLanguageCode must be set before this message, since it is not read again afterwards.
    // No table is loaded here; that takes a call of LoadLanguage.
    if (Service::HandleMessage(msg) < 0) return ZEL_E_FAIL;
    m_Language = LanguageIndexFromCode(PlatformLanguageCode);
    return 0;
  }
  return Service::HandleMessage(msg);
}
