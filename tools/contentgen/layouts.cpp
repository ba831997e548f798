#include "tools/contentgen/layouts.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "tools/common/stage_rules.h"

namespace contentgen {

std::string infoLayout(const std::string& code) {
  using nlohmann::json;
  auto sprite = [](const char* name, const std::string& image, int x, int y) {
    return json{{"name", name}, {"type", "sprite"}, {"image", image}, {"position", {x, y}}, {"children", json::array()}};
  };
  json panel = {{"name", "info_panel"},
                {"type", "node"},
                {"position", {360, 568}},
                {"scale", 1.0},
                {"children",
                 json::array({sprite("info_bg", "images/MsgLayer/MsgLayer.png", 0, 0),
                  sprite("info_title", "images/MsgLayer/Title" + code + ".png", 0, 183),
                  sprite("YesBtn", "images/MsgLayer/GoBtn" + code + ".png", -123, -70),
                  sprite("NoBtn", "images/MsgLayer/CloseBtn" + code + ".png", 123, -70)})}};
  json root = {{"name", "info_root"}, {"type", "node"}, {"position", {0, 0}}, {"children", json::array({panel})}};
  // The panel pops in (scale 0 to 1.1 to 1) and fades in; the buttons settle
  // a little later. Frames run at 60 a second.
  json timeline = {
      {"fps", 60},
      {"duration", 60},
      {"tracks",
       {{{"node", "info_panel"},
         {"property", "scale"},
         {"keys", {{{"frame", 0}, {"value", 0.0}}, {{"frame", 12}, {"value", 1.1}}, {{"frame", 18}, {"value", 1.0}}}}},
        {{"node", "info_panel"},
         {"property", "opacity"},
         {"keys", {{{"frame", 0}, {"value", 0}}, {{"frame", 10}, {"value", 255}}}}},
        {{"node", "YesBtn"},
         {"property", "scale"},
         {"keys",
          {{{"frame", 18}, {"value", 0.9}}, {{"frame", 40}, {"value", 1.05}}, {{"frame", 60}, {"value", 1.0}}}}},
        {{"node", "NoBtn"},
         {"property", "scale"},
         {"keys",
          {{{"frame", 18}, {"value", 0.9}}, {{"frame", 40}, {"value", 1.05}}, {{"frame", 60}, {"value", 1.0}}}}}}}};
  json doc = {{"format", "silkhand-layout"}, {"version", 1}, {"size", {720, 1136}}, {"root", root},
              {"timeline", timeline}};
  return doc.dump(2) + "\n";
}

bool writeLayouts(const std::string& dir, std::string& error) {
  for (const auto& code : content::kLanguages) {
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
