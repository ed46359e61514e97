/*
 * Rewrites path and storage names into one canonical form and decides, from the text alone,
 * whether they stay below a root. Segments does the splitting for both ZelResolvePath and
 * ZelConfineStorageName, which then treat ".." differently: the first may keep it, the second
 * fails when it would climb out. ZelOpenConfinedStream passes a name through the confinement step
 * before the storage sees it.
 */
#include <string>
#include <vector>

#include "XBase/IXStorage.h"
#include "XBase/StoragePaths.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Splits on either separator; "" and "." segments go.
std::vector<std::string> Segments(const char* text) {
  std::vector<std::string> out;
  std::string piece;
  for (const char* p = text;; ++p) {
    if (*p == 0 || IsSeparator(*p)) {
      // The terminating null takes this branch as well, which is how the last piece gets stored.
      // ".." is kept for the callers to interpret.
      if (!piece.empty() && piece != ".") out.push_back(piece);
      piece.clear();
      if (*p == 0) break;
    } else {
      piece.push_back(*p);
    }
  }
  return out;
}

}  // namespace

void ZelNormaliseBackslashes(XString& path) {
  if (!path.FindChar('\\')) return;
  std::string out;
  for (const char* p = path.c_str(); *p; ++p) {
    if (*p == '\\') {
      out.push_back('/');
      while (p[1] == '\\') ++p;
    } else {
      out.push_back(*p);
    }
  }
  path.AssignText(out.c_str());
}

void ZelNormaliseSeparators(XString& path) {
  std::string out;
  for (const char* p = path.c_str(); *p; ++p) {
    if (IsSeparator(*p)) {
      out.push_back('/');
      while (IsSeparator(p[1])) ++p;
    } else {
      out.push_back(*p);
    }
  }
  path.AssignText(out.c_str());
}

XString ZelResolvePath(const char* path) {
  if (!path) return XString();
  const bool absolute = IsSeparator(path[0]);
  std::vector<std::string> kept;
  for (std::string& s : Segments(path)) {
    if (s == "..") {
      // "a/../../b" drops a, keeps the second ".." and gives "../b", while "/../b" gives "/b". A
      // kept ".." must not be popped by the next one, or two climbs would cancel out.
      if (!kept.empty() && kept.back() != "..")
        kept.pop_back();
      else if (!absolute)
        kept.push_back(s);
    } else {
      kept.push_back(std::move(s));
    }
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) out.push_back('/');
    out += kept[i];
  }
  return XString(out.c_str());
}

bool ZelPathInsideFolder(const char* path, const char* folder) {
  XString p = ZelResolvePath(path);
  XString f = ZelResolvePath(folder);
  const bool pAbs = p.c_str()[0] == '/';
  const bool fAbs = f.c_str()[0] == '/';
  if (pAbs != fAbs) return false;
  if (f.IsEmpty()) return !p.StartsWith("..");  // the current folder
  if (f == "/") return true;
  if (p == f) return true;
  if (f.StartsWith("..")) return false;  // a folder above the start can't be checked lexically
  // The character after the prefix must be a separator: folder "data" is a textual prefix of
  // "database/x", but index 4 holds 'b', so the path is refused.
  return p.StartsWith(f.c_str()) && p.c_str()[f.GetLength()] == '/';
}

ZelResult ZelConfineStorageName(const char* name, XString& out) {
  // Cleared first, so each failure below leaves an empty text.
  out = "";
  if (!name || !*name) return ZEL_E_FAIL;
  std::string prefix;
  const char* rest = name;
  if (const char* colon = std::char_traits<char>::find(name, std::char_traits<char>::length(name), ':')) {
    for (const char* p = name; p < colon; ++p)
      if (IsSeparator(*p)) return ZEL_E_FAIL;  // a ':' inside a path, not a mount prefix
    if (colon == name) return ZEL_E_FAIL;
    prefix.assign(name, colon);
    rest = colon + 1;
  } else if (IsSeparator(name[0])) {
    return ZEL_E_FAIL;  // absolute
  }
  std::vector<std::string> kept;
  for (std::string& s : Segments(rest)) {
    if (s.find(':') != std::string::npos) return ZEL_E_FAIL;
    if (s == "..") {
      // "a/../b" becomes "b", but "a/../../b" fails here at the second "..", when nothing is left
      // to remove.
      if (kept.empty()) return ZEL_E_FAIL;  // climbs out of the storage or mount
      kept.pop_back();
    } else {
      kept.push_back(std::move(s));
    }
  }
  if (kept.empty()) return ZEL_E_FAIL;
  // The mount prefix is put back with a single slash: "pak:\dir\.\file" becomes "pak:/dir/file".
  std::string text = prefix.empty() ? "" : prefix + ":/";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) text.push_back('/');
    text += kept[i];
  }
  out.AssignText(text.c_str());
  return ZEL_OK;
}

ZelResult ZelOpenConfinedStream(IXStorage* storage, const char* name, uint32_t mode,
                                IXStream** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (!storage) return ZEL_E_POINTER;
  XString safe;
  ZelResult r = ZelConfineStorageName(name, safe);
  if (r < 0) return r;
  // Opens the rewritten text rather than the caller's name, so the storage gets exactly what was
  // checked.
  return storage->OpenStream(safe.c_str(), mode, out);
}
