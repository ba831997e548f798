// The banner advertisement: "showAd" and "hideAd" ("()V") on the host activity
// class named by AppActivityClassName.
#pragma once

class AdmobHelper {
 public:
  static void showAd();
  static void hideAd();
};
