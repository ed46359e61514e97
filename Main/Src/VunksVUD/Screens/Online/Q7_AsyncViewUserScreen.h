// The screen that shows one user of the web service: for now only its push, whose entry carries
// the text the user was found by and the user's GUID for the screen it makes. While the screen's
// class is not built the push is logged and the current screen stays.
#pragma once
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XString.h"

class Q7_AsyncViewUserScreen {
 public:
  static constexpr const char* kName = "Q7_AsyncViewUserScreen";

  class Entry : public FrontendMan::ScreenStack {
   public:
    Entry(const XString& displayText, const XString& guid)
        : ScreenStack(kName, CLSID_Q7_AsyncViewUserScreen), m_DisplayText(displayText), m_Guid(guid) {}
    const XString& GetDisplayText() const { return m_DisplayText; }
    const XString& GetGuid() const { return m_Guid; }

   private:
    XString m_DisplayText;
    XString m_Guid;
  };

  static void ScreenStackPush(const XString& displayText, const XString& guid) {
    OnlineScreenParts::PushScreenIfBuilt(new Entry(displayText, guid));
  }
};
