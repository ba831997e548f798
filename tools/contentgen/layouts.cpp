#include "tools/contentgen/layouts.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "game/data/Language.h"
#include "tools/common/stage_rules.h"

namespace contentgen {

// The layout file format is described in docs/layout-files.md.
std::string infoLayout(const std::string& code) {
  using nlohmann::json;
  auto keys = [](std::initializer_list<std::pair<int, double>> list) {
    json k = json::array();
    for (const auto& [frame, value] : list) k.push_back({{"frame", frame}, {"value", value}});
    return k;
  };
  // Buttons settle with a small bounce once the panel is in. Only their scale
  // moves: a touch on a button that the timeline carries away does not act.
  auto button = [&](const char* name, const std::string& picture, int x) {
    return json{{"type", "button"},
                {"name", name},
                {"normal", picture},
                {"pressed", picture},
                {"position", {x, -140}},
                {"z", 1},
                {"timeline", {{"scale", keys({{0, 0.0}, {18, 0.0}, {30, 1.12}, {40, 0.95}, {60, 1.0}})}}}};
  };
  // "info_panel" is a plain node at the screen centre, so that the prompt's
  // text label, added at (0, +35) in the panel's space, lands in the middle
  // of the panel picture.
  json panel = {{"type", "node"},
                {"name", "info_panel"},
                {"position", {360, 568}},
                {"z", 1},
                {"timeline", {{"scale", keys({{0, 0.2}, {12, 1.1}, {18, 1.0}})}}},
                {"children", json::array({json{{"type", "sprite"},
                                               {"name", "info_bg"},
                                               {"image", "images/MsgLayer/MsgLayer.png"},
                                               {"position", {0, 0}},
                                               {"timeline", {{"opacity", keys({{0, 0}, {10, 255}})}}}},
                                          json{{"type", "sprite"},
                                               {"name", "info_title"},
                                               {"image", "images/MsgLayer/Title" + code + ".png"},
                                               {"position", {0, 183}},
                                               {"z", 1}},
                                          button("YesBtn", "images/MsgLayer/GoBtn" + code + ".png", -125),
                                          button("NoBtn", "images/MsgLayer/CloseBtn" + code + ".png", 125)})}};
  json root = {{"type", "node"}, {"name", "info_root"}, {"size", {720, 1136}}, {"children", json::array({panel})}};
  json doc = {{"layout", 1}, {"duration", 60}, {"root", root}};
  return doc.dump(2) + "\n";
}

bool writeLayouts(const std::string& dir, std::string& error) {
  for (const std::string code : lang::codes()) {
    std::string path = dir + "/images/animate/info_" + code + ".csb";
    std::ofstream out(path, std::ios::binary);
    out << infoLayout(code);
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace contentgen
