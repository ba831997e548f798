/*
 * Shows and hides the banner through the run's host; a missing method is skipped.
 */
#include "game/platform/AdmobHelper.h"

#include "game/platform/HostBridge.h"

void AdmobHelper::showAd() {
  host().call(AppActivityClassName, "showAd", "()V");
}

void AdmobHelper::hideAd() {
  host().call(AppActivityClassName, "hideAd", "()V");
}
