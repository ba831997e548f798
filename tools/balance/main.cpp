// silkhand-balance PACK [--bot LOG] [--out DIR]
//
// The balance report of a content pack: the margin of the model player
// (tools/common/stage_rules.h) for every stage, and, from the log of a
// `silkhand --headless --autoplay` run, the time the bot had left on each
// stage it played. Writes DIR/balance.md and DIR/balance.png (default: docs/).
// Exits with 1 when a stage of the log was lost or the model finds a stage
// below the least margin.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "tools/common/csv_table.h"
#include "tools/common/stage_rules.h"
#include "tools/common/stage_work.h"

namespace {

// One row of the stage table reduced to what the report adds up: finds is the sum over all rounds,
// and model is the margin in seconds, which can be compared with kLeastMargin.
struct Stage {
  int pages = 0, rounds = 0, finds = 0, obstacleTaps = 0;
  double model = 0;
};

// Gives one Stage per table row, in table order, so stage N is at index N - 1; main relies on that
// when it looks up stages from the log. If a table cannot be opened, the result is empty and error
// says why.
std::vector<Stage> modelOf(const std::string& pack, std::string& error) {
  content::CsvTable stage, enemy, layout;
  if (!stage.openFile(pack + "/StageData.csv") || !enemy.openFile(pack + "/EnemyData.csv") ||
      !layout.openFile(pack + "/EnemyLocationData.csv")) {
    error = pack + ": the stage tables are missing";
    return {};
  }
  std::vector<Stage> out;
  for (int r = 0; r < stage.getRows(); ++r) {
    const content::StageWork w = content::stageWork(stage, enemy, layout, r);
    Stage s;
    s.pages = w.pages;
    s.rounds = int(w.finds.size());
    for (int n : w.finds) s.finds += n;
    for (int k : w.obstacleKinds) s.obstacleTaps += content::clearingTaps(k);
    // Rows count from 0 and stages from 1, hence r + 1.
    s.model = content::marginSeconds(r + 1, w.pages, w.finds, w.obstacleKinds);
    out.push_back(s);
  }
  return out;
}

// "stage N: won with M s left" and "stage N: lost ..." lines of the bot.
void readBot(const std::string& file, std::map<int, double>& won, std::vector<int>& lost) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    int stage = 0, left = 0;
    // The result of sscanf is the number of values it stored, so 2 means that both the stage and
    // the seconds were read. A stage that was won more than once keeps its last time.
    if (std::sscanf(line.c_str(), "stage %d: won with %d s left", &stage, &left) == 2) won[stage] = left;
    else if (std::sscanf(line.c_str(), "stage %d: lost", &stage) == 1) lost.push_back(stage);
  }
}

// Draws back to front: grid, limit lines, model line, bot dots and then the title, so the data
// lies on top of the grid.
void chart(const std::string& file, const std::vector<Stage>& stages, const std::map<int, double>& bot) {
  const int W = 1200, H = 500, left = 60, right = 20, top = 30, bottom = 50;
  const double yMax = 60;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Stage 1 falls on the left margin, x = 60, and the last stage on x = 1200 - 20 = 1180.
  auto X = [&](double stage) { return left + (stage - 1) / (content::kStages - 1) * (W - left - right); };
  // Cairo's y grows downwards, so the seconds are subtracted from the bottom edge: 0 s is at y =
  // 450, 30 s at 240 and 60 s at 30. Values outside 0 to 60 are drawn on the nearer edge and stay
  // inside the chart.
  auto Y = [&](double s) { return H - bottom - std::clamp(s, 0.0, yMax) / yMax * (H - top - bottom); };
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_set_line_width(cr, 1);
  // Grid: zones and every 10 s.
  for (int z = 0; z <= content::kZones; ++z) {
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    // Each zone is 100 stages, so the lines stand at stages 1, 101, 201 and so on. The loop draws
    // one line more than there are zones, to close the last one, and that line gets no label.
    cairo_move_to(cr, X(1 + 100 * z), Y(0));
    cairo_line_to(cr, X(1 + 100 * z), Y(yMax));
    cairo_stroke(cr);
    if (z < content::kZones) {
      cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
      cairo_move_to(cr, X(40 + 100 * z), H - bottom + 18);
      cairo_show_text(cr, ("zone " + std::to_string(z + 1)).c_str());
    }
  }
  for (int s = 0; s <= int(yMax); s += 10) {
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, X(1), Y(s));
    cairo_line_to(cr, X(content::kStages), Y(s));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_move_to(cr, 20, Y(s) + 4);
    cairo_show_text(cr, (std::to_string(s) + " s").c_str());
  }
  // The least margin and the close line.
  for (auto [s, r, g, b] : {std::tuple{content::kLeastMargin, 0.8, 0.1, 0.1}, {content::kCloseMargin, 0.9, 0.6, 0.1}}) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, X(1), Y(s));
    cairo_line_to(cr, X(content::kStages), Y(s));
    cairo_stroke(cr);
  }
  // The model per stage, the bot's clock per stage it played.
  cairo_set_source_rgb(cr, 0.15, 0.35, 0.8);
  // The whole curve is one path that is stroked once after the loop. The first point only moves
  // the pen, so that no line leads into it.
  for (size_t i = 0; i < stages.size(); ++i) {
    if (i == 0) cairo_move_to(cr, X(1), Y(stages[0].model));
    else cairo_line_to(cr, X(double(i + 1)), Y(stages[i].model));
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
  for (const auto& [stage, left] : bot) {
    // The fill empties the path. Without it the next arc would be joined to this dot by a line.
    cairo_arc(cr, X(stage), Y(left), 1.6, 0, 6.2832);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, left, 20);
  cairo_show_text(cr, "Seconds left at the win, per stage: model player (blue line), autoplay bot (green dots); "
                      "3 s and 5 s lines");
  cairo_surface_write_to_png(surface, file.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // The lettering's font lookup keeps caches for the whole process: let them go.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: silkhand-balance PACK [--bot LOG] [--out DIR]\n");
    return 2;
  }
  std::string pack = argv[1], botLog, out = "docs";
  // Options come as a name followed by its value, so the loop moves on by two.
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--bot") botLog = argv[i + 1];
    else if (a == "--out") out = argv[i + 1];
    else {
      std::fprintf(stderr, "silkhand-balance: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::string error;
  const auto stages = modelOf(pack, error);
  // The report divides by stage counts and indexes this list, so nothing is written without
  // stages.
  if (stages.empty()) {
    std::fprintf(stderr, "silkhand-balance: %s\n", error.c_str());
    return 1;
  }
  std::map<int, double> won;
  std::vector<int> lost;
  if (!botLog.empty()) readBot(botLog, won, lost);

  std::ostringstream md;
  md << "# Balance\n\n"
        "How much time is left on the clock when a stage is won, for the model player the stages are\n"
        "balanced for (docs/content.md: 1.2 s + 4 ms a slot per find, 0.33 s per obstacle point, one\n"
        "wrong tap in twenty) and for the `--autoplay` bot, which plays that model through the game's\n"
        "own screens and taps. Made by `scripts/balance.sh` (tools/balance), which plays the stages in\n"
        "four ranges at once, each from the stage map with the player record at its first stage.\n\n"
        "![Margin per stage](balance.png)\n\n"
        "| zone | pages | rounds | finds | obstacle taps | model: mean (least) | bot: mean (least) | bot stages won |\n"
        "|---|---|---|---|---|---|---|---|\n";
  bool bad = !lost.empty();
  for (int z = 0; z < content::kZones; ++z) {
    // The two least values start far above any real time, so that the first stage replaces them.
    double pages = 0, rounds = 0, finds = 0, taps = 0, model = 0, modelLeast = 1e9, bot = 0, botLeast = 1e9;
    int played = 0, n = 0;
    // Zone index 1 covers stages 101 to 200. A shorter table ends the loop early, and n counts the
    // stages really present, which is what the means are divided by.
    for (int s = 100 * z + 1; s <= 100 * z + 100 && s <= int(stages.size()); ++s, ++n) {
      const Stage& st = stages[size_t(s - 1)];
      pages += st.pages, rounds += st.rounds, finds += st.finds, taps += st.obstacleTaps, model += st.model;
      modelLeast = std::min(modelLeast, st.model);
      if (st.model < content::kLeastMargin) bad = true;
      // The bot's sum and least cover only stages it won, so its mean is divided by played and not
      // by n.
      if (auto it = won.find(s); it != won.end()) bot += it->second, botLeast = std::min(botLeast, it->second), ++played;
    }
    // A zone beyond the end of the table gets no row, which also keeps n from being 0 in the
    // divisions below.
    if (!n) continue;
    char row[320];
    // The bot's mean is rounded to whole seconds by adding 0.5 before the cut: 23.6 becomes 24.
    // The text built for it lives until the end of this statement, long enough for snprintf to
    // read it.
    std::snprintf(row, sizeof row, "| %d | %.1f | %.1f | %.1f | %.0f | %.1f s (%.1f s) | %s | %d |\n", z + 1, pages / n,
                  rounds / n, finds / n, taps / n, model / n, modelLeast,
                  played ? (std::to_string(int(bot / played + 0.5)) + " s (" + std::to_string(int(botLeast)) + " s)").c_str() : "-",
                  played);
    md << row;
  }
  md << "\n" << won.size() << " stages won by the bot";
  if (!lost.empty()) {
    md << ", lost:";
    for (int s : lost) md << " " << s;
  }
  md << ".\n";
  // The model must never count less time than the bot needs: the bot's clock
  // (whole seconds) against the model's margin on every stage it won.
  if (!won.empty()) {
    int least = 0, under = 0;
    double leastGap = 1e9;
    for (const auto& [stage, left] : won) {
      // The stage number comes from the log, so it is checked against the table before it is used
      // as an index.
      if (stage < 1 || stage > int(stages.size())) continue;
      // The margin is cut to whole seconds to match the bot's clock. With a margin of 7.8 s, a bot
      // that had 7 s left gives 7 - 7 = 0 and is not behind, while 6 s gives -1 and is counted.
      const double gap = left - std::floor(stages[size_t(stage - 1)].model);
      if (gap < leastGap) leastGap = gap, least = stage;
      if (gap < 0) ++under;
    }
    char line[240];
    if (under == 0)
      std::snprintf(line, sizeof line,
                    "The bot had at least the model's margin on every stage it won (the least extra: %.0f s, "
                    "stage %d).\n",
                    leastGap, least);
    else
      std::snprintf(line, sizeof line,
                    "On %d stages the bot had less time left than the model (the most: %.0f s, stage %d).\n", under,
                    -leastGap, least);
    md << "\n" << line;
  }
  // The temporary stream is closed at the end of the statement. The chart goes beside the report
  // under the name that the report's picture link uses.
  std::ofstream(out + "/balance.md") << md.str();
  chart(out + "/balance.png", stages, won);
  std::printf("%s/balance.md: %zu stages won by the bot, %zu lost\n", out.c_str(), won.size(), lost.size());
  // Both files are written before a bad balance is signalled, so the report can be read to find
  // the stage at fault.
  return bad ? 1 : 0;
}
