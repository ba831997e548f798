// Fuzzes the layout file reader: the tree and the timeline of an arbitrary file,
// then the timeline played over the tree. Nothing may crash, hang or leak, and
// a file the reader takes keeps the frames it plays within its duration.
#include "engine/layout_file.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/render/texture.h"
#include "engine/ref.h"
#include "fuzz/fuzz_support.h"

using fuzzsupport::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::debuglog::setEcho(false);
  static const std::string root = fuzzsupport::scratch("layout");
  eng::resources::setRoot(root);
  fuzzsupport::writeFile(root + "/info.csb", std::string(reinterpret_cast<const char*>(data), size));

  auto node = eng::LayoutFile::load("info.csb");
  auto timeline = eng::LayoutFile::loadTimeline("info.csb");
  if (node && timeline) {
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, timeline->getDuration(), size % 2 == 0);
    for (int f = 0; f < 90; ++f) {
      timeline->advance(1.0 / 60);
      check(timeline->getCurrentFrame() >= 0 && timeline->getCurrentFrame() <= timeline->getDuration());
    }
    timeline->gotoFrameAndPause(int(size));
    node->stopAllActions();
  }
  // Released objects wait for the end of a frame, which a fuzz input never reaches.
  eng::ReleaseQueue::drain();
  // The pictures the input named (missing ones are remembered too): an input
  // that leaves more allocated than it found makes libFuzzer scan the whole
  // heap for leaks, which took half of each input's time.
  eng::TextureCache::clear();
  eng::debuglog::clear();
  return 0;
}
