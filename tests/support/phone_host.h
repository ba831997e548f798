// Makes a scripted host act as a phone's: every service only a phone has
// (share, like, store pages, the more-games list, the community page, videos)
// stands behind its method, so the buttons call the host instead of saying
// what they would do on a phone.
#pragma once
#include "game/platform/ScriptedHost.h"

namespace testutil {

inline void actAsPhone(ScriptedHost& host) {
  for (const char* m : {"LikeOnFB", "ShareOnAndroid", "DownloadProjectRowan", "DownloadProjectAlder",
                        "DownloadProjectBirch", "DownloadProjectCedar", "DownloadProjectHazel", "DownloadProjectLarch",
                        "OpenMoreGame", "OpenBaha", "showUnityAds"})
    host.setAnswer(m, 0);
}

}  // namespace testutil
