// The command line, the start-up configuration file and the configuration files the
// application writes back.
#include <cstdlib>
#include <string>

#include "XBase/XFile.h"
#include "XBase/XLog.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace ZelHelp {

namespace {
// Log levels the "/LOG" switch chooses.
constexpr uint32_t kLogAll = 63;
constexpr uint32_t kLogWarn = 54;
constexpr uint32_t kLogDefault = 20;

// A tab counts as a line break here, so it is folded in the same way as the end of a line and also
// ends a commented-out switch.
bool IsLineBreak(char c) { return c == '\t' || c == '\n' || c == '\r'; }
bool IsSwitchEnd(char c) { return IsLineBreak(c) || c == ' '; }

// Reads the whole file through the default storage; false when it cannot be opened.
bool ReadWholeFile(const char* path, std::string& out) {
  // The loop appends before it looks at the result, so bytes that arrive together with a failing
  // read are kept, and done starts at 0 for a read that delivers none. A short chunk ends the
  // file: one of exactly 4096 bytes takes a second read, which adds nothing. False stands for a
  // failed open alone.
  XFile file;
  if (file.Open(path, kXStorageRead) < 0) return false;
  char chunk[4096];
  for (;;) {
    uint32_t done = 0;
    const ZelResult r = file.Read(chunk, sizeof(chunk), &done);
    out.append(chunk, done);
    if (r < 0 || done < sizeof(chunk)) break;
  }
  return true;
}

}  // namespace

std::string StripConfigText(const std::string& text) {
  std::string in = text;
  // The added zeros keep the look-ahead at in[i + 1] inside the buffer when the text ends in a
  // single slash.
  in.push_back(0);
  in.push_back(0);
  std::string out;
  bool quoted = false;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = in[i];
    if (c == 0) break;
    if (IsLineBreak(c)) {
      // A run of breaks gives one space, and none at the start of the output: "/W:640\r\n/H:480"
      // becomes "/W:640 /H:480", since the '\n' finds the space that the '\r' left.
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
      ++i;
    } else if (c == '"') {
      out.push_back(c);
      quoted = !quoted;
      ++i;
    } else if (c == '/' && in[i + 1] == '/') {
      i += 2;
      if (!quoted) {
        // Quotes are tracked while skipping, so a space inside them does not end the comment: in
        // //A:"x y" /W:640 the whole first switch goes and " /W:640" stays. The character that
        // stops the loop is left for the main loop to handle.
        while (i < n && !(IsSwitchEnd(in[i]) && !quoted)) {
          if (in[i] == '"') quoted = !quoted;
          ++i;
        }
      } else {
        while (i < n && in[i] != '"') ++i;
      }
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

void ZelTaskAppBase::ApplySwitch(const XString& key, const XString& value) {
  // A switch without a value gets number 0, because atoi returns 0 for text with no leading
  // digits. The number is worked out for every key, but text switches such as /LOG and /CONFIG
  // ignore it.
  const int number = std::atoi(value.c_str());
  if (key == "/VSynchEnabled") {
    if (number == 1)
      m_DisplayFlags |= kDisplayVerticalSync;
    else
      m_DisplayFlags &= static_cast<uint8_t>(~kDisplayVerticalSync);
  } else if (key == "/WIN") {
    m_DisplayFlags &= static_cast<uint8_t>(~kDisplayFullScreen);
  } else if (key == "/FS") {
    m_DisplayFlags |= kDisplayFullScreen;
  } else if (key == "/W") {
    m_Width = static_cast<uint32_t>(number);
  } else if (key == "/H") {
    m_Height = static_cast<uint32_t>(number);
  } else if (key == "/LOG") {
    // Any value other than ALL or WARN, the empty one included, selects the default level.
    ZelSetLogLevel(value == "ALL" ? kLogAll : value == "WARN" ? kLogWarn : kLogDefault);
  } else if (key == "/REFRESH") {
    m_RefreshOptions[0] = m_RefreshOptions[1] = static_cast<uint8_t>(number & 0xFF);
  } else if (key == "/CONFIG") {
    // Only the path is recorded here; ApplyArgs loads the file once its whole list has been
    // applied.
    m_ConfigPath = value;
  } else if (key == "/NOAUDIO") {
    m_AudioSwitches[0] = m_AudioSwitches[1] = 1;
  }
}

// A filter in front of ApplySwitch: /VSynchEnabled, /CONFIG and /NOAUDIO are not passed on, and
// unknown keys are dropped silently.
void ZelTaskAppBase::ApplyConfigSwitch(const XString& key, const XString& value) {
  if (key == "/WIN" || key == "/FS" || key == "/W" || key == "/H" || key == "/LOG" ||
      key == "/REFRESH")
    ApplySwitch(key, value);
}

// Splits each argument at its colon, so "/W:640" becomes key "/W" and value "640", and an argument
// without one is a flag with an empty value. The configuration file comes after the loop, so a
// switch it contains overrides the same switch in this list, wherever /CONFIG stood.
void ZelTaskAppBase::ApplyArgs(const CommandLineArgs& list) {
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    const XString& arg = list.At(i);
    const char* colon = arg.FindChar(':');
    if (colon) {
      const uint32_t at = static_cast<uint32_t>(colon - arg.c_str());
      ApplySwitch(XString(arg.c_str(), at), XString(colon + 1));
    } else {
      ApplySwitch(arg, XString());
    }
  }
  if (!m_ConfigPath.IsEmpty()) {
    // A copy is needed because loading comes back through ApplyArgs and ApplySwitch, where a
    // /CONFIG inside the file assigns m_ConfigPath while the path is still in use.
    const XString path = m_ConfigPath;
    LoadConfigFile(path.c_str());
  }
}

void ZelTaskAppBase::LoadConfigFile(const char* path) {
  if (!path) return;
  const XString name(path);
  // m_ConfigPath stays set during a load, so the nested ApplyArgs asks for the same file again;
  // this test ends that recursion. If a.cfg names b.cfg, b.cfg is loaded inside a.cfg, and its own
  // repeated request returns here.
  for (const XString& loading : m_ConfigsLoading)
    if (loading == name) return;
  m_ConfigsLoading.push_back(name);
  ++m_LoadDepth;
  std::string text;
  if (ReadWholeFile(path, text)) {
    CommandLineArgs args;
    args.FromText(StripConfigText(text).c_str());
    ApplyArgs(args);
  }
  // Names are forgotten only when the outermost load returns, so a later, separate load may read
  // the same file again. A file that cannot be opened applies nothing but still has to pass
  // through here to keep the depth balanced.
  if (--m_LoadDepth == 0) m_ConfigsLoading.clear();
}

void ZelTaskAppBase::ProcessCommandLine() {
  // The default file is the fallback for having no argument list at all; a list that lacks /CONFIG
  // does not bring it in.
  if (CommandLineArgs* list = GetCurrentArgumentList())
    ApplyArgs(*list);
  else
    LoadConfigFile("Default.cfg");
}

// ---- Configuration files written back ---------------------------------------------------

ZelTaskAppBase::ConfigLine ZelTaskAppBase::ParseConfigLine(const char* text) {
  // The inverse of FormatConfigLine. "//W:640" has two slashes, so it is commented out, keyStart
  // is 1, the key is "/W" and the value "640". Text without a slash is a key from its first
  // character, and null gives an empty line.
  std::string s;
  for (const char* p = text ? text : ""; *p; ++p)
    if (*p != '"') s.push_back(*p);
  size_t slashes = 0;
  while (slashes < s.size() && s[slashes] == '/') ++slashes;
  ConfigLine line;
  line.commentedOut = slashes >= 2 ? 1 : 0;
  const size_t keyStart = slashes > 0 ? slashes - 1 : 0;
  const size_t colon = s.find(':', keyStart);
  if (colon == std::string::npos) {
    line.key = XString(s.c_str() + keyStart);
  } else {
    line.key = XString(s.c_str() + keyStart, static_cast<uint32_t>(colon - keyStart));
    line.value = XString(s.c_str() + colon + 1);
  }
  return line;
}

XString ZelTaskAppBase::FormatConfigLine(const ConfigLine& line) {
  XString text;
  if (line.commentedOut) text.Append("/");
  text.Append(line.key.c_str());
  if (!line.value.IsEmpty()) {
    text.Append(":");
    text.Append(line.value.c_str());
  }
  // The quotes enclose the whole switch, comment slashes included, so that StripConfigText skips a
  // commented-out line up to its closing quote, spaces and all.
  if (text.FindChar(' ')) {
    XString quoted("\"");
    quoted.Append(text.c_str());
    quoted.Append("\"");
    return quoted;
  }
  return text;
}

void ZelTaskAppBase::AddConfigFile(const char* fileName) {
  ConfigFileInfo info;
  info.fileName = fileName;
  // Keep what earlier runs wrote: the file is rewritten whole on every set.
  std::string text;
  if (ReadWholeFile(fileName, text)) {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find_first_of("\r\n", start);
      if (end == std::string::npos) end = text.size();
      // The '\n' of a "\r\n" pair yields an empty piece, which is skipped; blank lines are
      // therefore not kept when the file is rewritten.
      if (end > start) {
        const std::string raw = text.substr(start, end - start);
        if (raw.find_first_not_of(" \t") != std::string::npos) info.lines.push_back(ParseConfigLine(raw.c_str()));
      }
      start = end + 1;
    }
  }
  // A file that could not be read is still held, with no lines, so that it can be the target of a
  // first write.
  m_ConfigFiles.push_back(std::move(info));
}

int32_t ZelTaskAppBase::WriteLastConfigFile() {
  if (m_ConfigFiles.empty()) return ZEL_OK;
  const ConfigFileInfo& info = m_ConfigFiles.back();
  XFile file;
  const ZelResult r = file.Open(info.fileName.c_str(), kXStorageWrite | kXStorageCreate);
  if (r < 0) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "Cannot write the configuration file '%s'\n",
                info.fileName.c_str());
    return r;
  }
  for (const ConfigLine& line : info.lines) {
    XString text = FormatConfigLine(line);
    text.Append("\r\n");
    uint32_t done = 0;
    file.Write(text.c_str(), text.GetLength(), &done);
  }
  file.Close();
  return ZEL_OK;
}

int32_t ZelTaskAppBase::SetConfigValue(const char* key, const char* value) {
  if (m_ConfigFiles.empty()) AddConfigFile("default.cfg");
  // Both tests run on the first call, which leaves local.cfg last and so the file written;
  // default.cfg is held but not written.
  if (m_ConfigFiles.size() == 1) AddConfigFile("local.cfg");
  std::vector<ConfigLine>& lines = m_ConfigFiles.back().lines;
  const XString wanted(key);
  bool found = false;
  // Searching from the end changes the last of several lines with the same key. Setting a value
  // also brings a commented-out line back into force.
  for (size_t i = lines.size(); i-- > 0;) {
    if (lines[i].key == wanted) {
      lines[i].commentedOut = 0;
      lines[i].value = value;
      found = true;
      break;
    }
  }
  if (!found) {
    ConfigLine line = ParseConfigLine(key);
    line.value = value;
    lines.push_back(std::move(line));
  }
  return WriteLastConfigFile();
}

// An empty value makes FormatConfigLine write the key without a colon; a value the line had before
// is lost.
int32_t ZelTaskAppBase::SetConfigFlag(const char* key) { return SetConfigValue(key, ""); }

int32_t ZelTaskAppBase::SetConfigInt(const char* key, int32_t value) {
  XString text;
  text.Format("%i", value);
  return SetConfigValue(key, text.c_str());
}

int32_t ZelTaskAppBase::SetConfigUInt(const char* key, uint32_t value) {
  XString text;
  text.Format("%u", value);
  return SetConfigValue(key, text.c_str());
}

int32_t ZelTaskAppBase::SetConfigFloat(const char* key, float value) {
  XString text;
  // "%f" keeps six decimals, so 0.5 is stored as "0.500000" and 0.0000001 as "0.000000".
  text.Format("%f", static_cast<double>(value));
  return SetConfigValue(key, text.c_str());
}

int32_t ZelTaskAppBase::CommentOutConfigValue(const char* key) {
  const XString wanted(key);
  for (size_t f = m_ConfigFiles.size(); f-- > 0;) {
    std::vector<ConfigLine>& lines = m_ConfigFiles[f].lines;
    for (size_t i = lines.size(); i-- > 0;) {
      if (!(lines[i].key == wanted)) continue;
      // Only the last file is ever written, so a key whose nearest match lies in an earlier file
      // cannot be commented out and is reported as a failure. A result of 1 means that nothing had
      // to change: the line was already commented out, or no held file has the key.
      if (f + 1 != m_ConfigFiles.size()) return ZEL_E_FAIL;
      if (lines[i].commentedOut) return 1;
      lines[i].commentedOut = 1;
      return WriteLastConfigFile();
    }
  }
  return 1;
}

}  // namespace ZelHelp
