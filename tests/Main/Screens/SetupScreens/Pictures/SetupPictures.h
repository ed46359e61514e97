// What the set-up screens' picture tests share: where a window was drawn in the frame, a
// rectangle of the frame blanked, and the settings file the game wrote, for the window's run.
#pragma once
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Ui/BaseWindow.h"

namespace SetupPictureTest {

// A rectangle of the frame in pixels, y up from the bottom row as the frame stores it.
struct Box {
  int left = 0, right = 0, bottom = 0, top = 0;
};

// The window's rectangle on a display of the picture tests' size.
inline Box PixelsOf(BaseWindow* w) {
  Box b;
  if (!w) return b;
  const XVector3 at = w->GetAbsolutePosition();
  const XVector2f size = w->GetSize();
  b.left = static_cast<int>(at.x - size.x / 2 + VunksTest::kWidth / 2.0f);
  b.right = static_cast<int>(at.x + size.x / 2 + VunksTest::kWidth / 2.0f);
  b.bottom = static_cast<int>(at.y - size.y / 2 + VunksTest::kHeight / 2.0f);
  b.top = static_cast<int>(at.y + size.y / 2 + VunksTest::kHeight / 2.0f);
  return b;
}

// The box, two pixels wider each way, painted black.
inline void Blank(VunksTest::Frame& frame, const Box& box) {
  for (int y = std::max(box.bottom - 2, 0); y < std::min(box.top + 2, frame.height); ++y)
    for (int x = std::max(box.left - 2, 0); x < std::min(box.right + 2, frame.width); ++x)
      for (int c = 0; c < 3; ++c) frame.rgb[(static_cast<size_t>(y) * frame.width + x) * 3 + c] = 0;
}

// The settings file in the running game's save folder as it stands on disk.
inline std::string WrittenSettings() {
  std::ifstream in(std::string(SaveManager::GetInstance()->GetSavePath()) + "/" +
                       SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary],
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace SetupPictureTest
