// The free-coins dialog of the more-games strip: coins for liking the game's
// page (once ever), for sharing it (once a calendar day) and for each of the
// maker's other games found installed (once ever each). The host cannot tell
// whether a like or a share really happened, so the dialog only remembers the
// press; every reward is paid when the dialog is closed, each with an alert.
#pragma once
#include <string>
#include <vector>

#include "game/ui/Dialog.h"

namespace eng {
class Label;
class MenuItemImage;
}  // namespace eng

class FreeCoinLayer : public ui::Dialog {
 public:
  static constexpr int kDownloadButtons = 5;
  static constexpr int kLikeCoins = 1000;
  static constexpr int kShareCoins = 200;
  static constexpr int kDownloadCoins = 1000;

  static eng::Ref<FreeCoinLayer> createLayer(GameData& data);
  // The content parts its pictures come in, in the language of the code (the browser's; none elsewhere): the
  // button that opens it waits under a ring until they are in.
  static std::vector<std::string> parts(const std::string& code);

  void menuOnBtnLike();
  void menuOnBtnShare();
  // index 0 … 4: Hazelbrook, Alderwood, Birchfield, Larchmont, Cedarline.
  void menuOnBtnDownload(int index);
  // Pays what was earned, then removes the dialog.
  void menuOnBtnClose();
  // Enables the buttons whose reward can still be earned; their labels show only over enabled buttons.
  void refreshBtnType();
  // A field of the current local time: "year", "mon" (1 … 12), "day" (1 … 31),
  // "hour", "min", "sec"; 0 for any other name.
  static int getTime(const std::string& field);

  eng::MenuItemImage* likeButton = nullptr;
  eng::MenuItemImage* shareButton = nullptr;
  eng::MenuItemImage* downloadButtons[kDownloadButtons] = {};
  // 0 on the like button, 1 on the share button, 2 … 6 on the download buttons.
  eng::Label* buttonLabels[kDownloadButtons + 2] = {};
  int likePressed = 0;
  bool sharePressed = false;

 protected:
  explicit FreeCoinLayer(GameData& data) : Dialog(data) {}
  bool initLayer();
};
