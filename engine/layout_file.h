// Layout files: a tree of named nodes and a timeline of keyframes, in JSON text
// (the format is described in docs/layout-files.md).
//
//   auto root = LayoutFile::load("images/animate/info_EN.csb");
//   auto timeline = LayoutFile::loadTimeline("images/animate/info_EN.csb");
//   root->runAction(timeline);
//   timeline->gotoFrameAndPlay(0, 60, false);
//   Node* yes = root->findNodeByName("YesBtn");
//
// A missing or broken file gives nothing and one log line. Fields that are wrong
// are left at their defaults, with one log line for the file.
#pragma once
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace eng {

// A button of a layout file: shows its normal picture. It takes no touches by
// itself; screens bind their own listeners to it.
class LayoutButton : public Sprite {
 public:
  static Ref<LayoutButton> create(const std::string& normal, const std::string& pressed, const std::string& disabled);
  const std::string& getPressedImage() const { return pressed_; }
  const std::string& getDisabledImage() const { return disabled_; }

 protected:
  LayoutButton() = default;

 private:
  std::string pressed_, disabled_;
};

// Plays the keyframes of a layout file on the tree it runs on. The nodes are
// found by name when the timeline starts on a node. Frames run at 60 a second.
// It stays on its node when it reaches its last frame, so that it can be played
// again; stopping it (or the node's clean-up) takes it off.
class Timeline : public Action {
 public:
  static constexpr double kFramesPerSecond = 60;

  enum class Property { Position, Scale, Rotation, Opacity, Visible };
  struct Key {
    double frame;
    std::vector<float> value;  // 2 numbers for position and scale, else 1
    bool tween = true;         // false: hold the value until the next key
  };
  struct Track {
    std::string node;
    Property property;
    std::vector<Key> keys;  // by frame
  };

  static Ref<Timeline> create(std::vector<Track> tracks, int duration);

  // Shows frame a at once and plays on to frame b (and again from a, when looping).
  void gotoFrameAndPlay(int a, int b, bool loop);
  void gotoFrameAndPlay(int a) { gotoFrameAndPlay(a, duration_, false); }
  void gotoFrameAndPause(int frame);
  bool isPlaying() const { return playing_; }
  // The frame shown now (whole frames).
  int getCurrentFrame() const;
  // The file's last frame.
  int getDuration() const { return duration_; }
  const std::vector<Track>& tracks() const { return tracks_; }

  void start(Node* target) override;
  double advance(double dt) override;
  void stop() override;

 private:
  Timeline(std::vector<Track> tracks, int duration) : tracks_(std::move(tracks)), duration_(duration) {}
  void apply(double frame);
  std::vector<Track> tracks_;
  std::vector<Ref<Node>> nodes_;  // per track, found at start
  int duration_;
  int from_ = 0, to_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool started_ = false;
  double frame_ = 0;
};

class LayoutFile {
 public:
  // The root node of the file's tree, or nothing.
  static Ref<Node> load(const std::string& name);
  // The file's timeline (empty when the file has no keyframes), or nothing.
  static Ref<Timeline> loadTimeline(const std::string& name);
};

}  // namespace eng
