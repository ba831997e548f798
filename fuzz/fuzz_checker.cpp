// Fuzzes the content checker on a pack made from the input: cut at "%%" lines
// into the five tables and a layout file (images/animate/info_EN.csb). The
// check may find any number of faults, but it must not crash, hang or overflow,
// and every message names a file and a line.
#include <filesystem>

#include "engine/log.h"
#include "fuzz/fuzz_support.h"
#include "tools/check/checker.h"

using fuzzsupport::check;

// The six files are handed to the checker as texts, as the program hands it
// the files it read: nothing is written or read per input. The pack's folder
// is an empty one, where every picture and named file is missing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = [] {
    eng::debuglog::setEcho(false);
    return fuzzsupport::scratch("pack");
  }();
  static const char* const kFiles[] = {"StageData.csv", "ObjectData.csv", "ObjectDataEx.csv", "EnemyData.csv",
                                       "EnemyLocationData.csv", "images/animate/info_EN.csb"};
  auto files = fuzzsupport::parts(data, size, 6);
  contentcheck::PackTexts texts;
  for (size_t i = 0; i < 6; ++i) texts.emplace(kFiles[i], i < files.size() ? std::move(files[i]) : std::string());

  contentcheck::Options o;
  o.dir = root;
  o.resourceListName = "resources.txt";
  o.decode = false;
  const auto report = contentcheck::checkPack(o, texts);
  for (const auto& e : report.errors) {
    // "PATH:LINE: message"
    const size_t colon = e.find(':', root.size());
    check(e.compare(0, root.size(), root) == 0 && colon != std::string::npos && colon + 1 < e.size() &&
          std::isdigit(static_cast<unsigned char>(e[colon + 1])));
  }
  eng::debuglog::clear();
  return 0;
}
