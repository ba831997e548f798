// The ad service behind the host methods showAd, hideAd, displayInterstitial
// and showUnityAds. The game asks; nothing comes back. An APK without an ad
// network keeps the do-nothing default.
package com.silkhand.game.host;

public interface Ads {
  void showBanner();

  void hideBanner();

  void showInterstitial();

  void showVideo();

  /** No ad network: every request does nothing. */
  Ads NONE =
      new Ads() {
        @Override
        public void showBanner() {}

        @Override
        public void hideBanner() {}

        @Override
        public void showInterstitial() {}

        @Override
        public void showVideo() {}
      };
}
