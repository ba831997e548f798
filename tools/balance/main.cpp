// silkhand-balance PACK [--bot LOG] [--out DIR]
// silkhand-balance PACK --record STAGE
//
// The balance report of a content pack: the margin of the player of
// game/data/ModelPlayer.h for every stage, with the coins and skills it has
// there, and, from the log of a `silkhand --headless --autoplay` run, the time
// and coins the bot had on each stage it played. Writes DIR/balance.md, DIR/balance.png and
// DIR/balance.csv, one row a stage (default: docs/).
// Exits with 1 when a stage of the log was lost, or the player or the bot won
// a stage with less than the least margin or too many close stages in a row.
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

// One stage of the report. modelOf fills it and nothing changes it afterwards. It holds no stage
// number: entry i of the vector is stage i + 1, so main and chart convert between the two at each
// access.
struct Stage {
  int pages = 0, rounds = 0, finds = 0;
  double model = 0, low = 0, worst = 0, swipes = 0, obstacleTaps = 0;
  int coins = 0;               // the model player's coins when the stage starts
  modelplayer::Skills skills;  // and its skills
};

// Opens the three tables, has the whole pack played once in stage order, and flattens the results.
// An empty vector is the failure signal main tests for; error names the folder when a table cannot
// be opened.
std::vector<Stage> modelOf(const std::string& pack, std::string& error) {
  content::CsvTable stage, enemy, layout;
  if (!stage.openFile(pack + "/StageData.csv") || !enemy.openFile(pack + "/EnemyData.csv") ||
      !layout.openFile(pack + "/EnemyLocationData.csv")) {
    error = pack + ": the stage tables are missing";
    return {};
  }
  const auto shapes = content::stageShapes(stage, enemy, layout);
  // plays[i] belongs to shapes[i], so the loop below reads both with one index.
  const auto plays = content::playAll(shapes);
  std::vector<Stage> out;
  for (size_t i = 0; i < shapes.size(); ++i) {
    Stage s;
    s.pages = shapes[i].pages;
    s.rounds = int(shapes[i].rounds.size());
    s.finds = shapes[i].finds();
    s.model = plays[i].outcome.margin;
    s.low = plays[i].outcome.low;
    s.worst = plays[i].outcome.worst;
    s.swipes = plays[i].outcome.swipes;
    s.obstacleTaps = plays[i].outcome.obstacleTaps;
    // Taken from the state before the stage is played, so stage 1 shows what the player starts
    // with and a stage's own reward first shows on a later row.
    s.coins = plays[i].before.coins;
    s.skills = plays[i].before.skills;
    out.push_back(s);
  }
  return out;
}

// What readBot found in the log. The maps are keyed by stage number from 1 and hold just the
// stages the log names, so a lookup has to allow for a missing stage. A stage won twice keeps the
// later values.
struct Bot {
  std::map<int, double> won;  // stage: seconds left
  std::map<int, int> coins;   // stage: coins at its start
  std::map<int, std::string> skills;
  std::vector<int> lost;
};

// "stage N: won with M s left (coins C, skills A1 C1)" and "stage N: lost ..." lines of the bot.
Bot readBot(const std::string& file) {
  Bot bot;
  // A log that cannot be opened yields no lines, so the result is an empty Bot, the same as
  // without --bot.
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    int stage = 0, left = 0, coins = 0;
    // Two conversions are needed for a win. On "stage 12: lost" the number is read but matching
    // stops at "won", so sscanf returns 1 and the line falls through to the lost branch.
    if (std::sscanf(line.c_str(), "stage %d: won with %d s left", &stage, &left) == 2) {
      bot.won[stage] = left;
      if (const size_t at = line.find("(coins ");
          at != std::string::npos && std::sscanf(line.c_str() + at, "(coins %d", &coins) == 1)
        bot.coins[stage] = coins;
      // Keeps what follows the six letters of "skills", less the closing parenthesis: "skills A1
      // C1)" is stored as " A1 C1". The leading space stays on purpose, as the Markdown table
      // prints it after its bar and the CSV cuts it off.
      if (const size_t at = line.find("skills"); at != std::string::npos) {
        std::string sk = line.substr(at + 6);
        if (!sk.empty() && sk.back() == ')') sk.pop_back();
        bot.skills[stage] = sk;
      }
    } else if (std::sscanf(line.c_str(), "stage %d: lost", &stage) == 1) {
      bot.lost.push_back(stage);
    }
  }
  return bot;
}

// Draws two panels over one stage axis: seconds left above y = 480, coins below. Cairo paints over
// what is there, so the order of the steps is the stacking order: grid, limit lines, curves, then
// dots and lettering.
void chart(const std::string& file, const std::vector<Stage>& stages, const Bot& bot) {
  const int W = 1200, H = 760, left = 70, right = 20, top = 30, split = 480, bottom = 40;
  const double yMax = 70;
  // Starting at 1000 keeps the coin axis from having zero height, which C would divide by.
  int coinMax = 1000;
  for (const auto& st : stages) coinMax = std::max(coinMax, st.coins);
  for (const auto& [stage, c] : bot.coins) coinMax = std::max(coinMax, c);
  // Rounds up to a full thousand by integer division: 12340 becomes 13000, while 2000 stays 2000.
  coinMax = (coinMax + 999) / 1000 * 1000;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(surface);
  // A new RGB24 surface is black, so it is painted white before anything else.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Maps stage 1 to x = 70 and the last stage to x = 1180. The parameter is a double, which keeps
  // the division from truncating and allows positions between two stages.
  auto X = [&](double stage) { return left + (stage - 1) / (content::kStages - 1) * (W - left - right); };
  // Cairo's y grows downwards, hence the subtraction: 0 s lies at y = 450, 35 s at 240 and 70 s at
  // 30. The clamp puts a negative margin on the zero line and anything over 70 s on the top line.
  auto Y = [&](double s) { return split - 30 - std::clamp(s, 0.0, yMax) / yMax * (split - 30 - top); };
  auto C = [&](double c) {
    return H - bottom - std::clamp(c, 0.0, double(coinMax)) / coinMax * (H - bottom - split - 10);
  };
  auto text = [&](double x, double y, const std::string& t) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, t.c_str());
  };
  auto hline = [&](double y) {
    cairo_move_to(cr, X(1), y);
    cairo_line_to(cr, X(content::kStages), y);
    cairo_stroke(cr);
  };
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_set_line_width(cr, 1);
  // Grid: zones, every 10 s, every 2000 coins.
  for (int z = 0; z <= content::kZones; ++z) {
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    // One span for each panel, so the vertical lines leave the gap between the panels free for the
    // zone labels and the lower caption.
    for (auto [y0, y1] : {std::pair{Y(0), Y(yMax)}, {C(0), C(coinMax)}}) {
      cairo_move_to(cr, X(1 + 100 * z), y0);
      cairo_line_to(cr, X(1 + 100 * z), y1);
      cairo_stroke(cr);
    }
    // The loop runs one step past the last zone to draw its closing line; that step has no zone to
    // label.
    if (z < content::kZones) {
      cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
      text(X(40 + 100 * z), Y(0) + 16, "zone " + std::to_string(z + 1));
    }
  }
  for (int s = 0; s <= int(yMax); s += 10) {
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    hline(Y(s));
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    text(22, Y(s) + 4, std::to_string(s) + " s");
  }
  // An axis up to 13000 gets 3 labelled lines with the wide step, where the narrow one would give
  // 7.
  const int coinStep = coinMax > 10000 ? 5000 : 2000;
  for (int c = 0; c <= coinMax; c += coinStep) {
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    hline(C(c));
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    text(8, C(c) + 4, std::to_string(c));
  }
  // The least margins (zones 1 to 3, later) and the close line.
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  // One path in the shape of a step. The extra half stage puts the drop between the last early
  // stage and the first later one, so neither sits on the edge.
  cairo_move_to(cr, X(1), Y(content::kEarlyLeastMargin));
  cairo_line_to(cr, X(content::kEarlyZones * content::kStagesPerZone + 0.5), Y(content::kEarlyLeastMargin));
  cairo_line_to(cr, X(content::kEarlyZones * content::kStagesPerZone + 0.5), Y(content::kLeastMargin));
  cairo_line_to(cr, X(content::kStages), Y(content::kLeastMargin));
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.9, 0.6, 0.1);
  hline(Y(content::kCloseMargin));
  // The model per stage (mean and worst twentieth), the bot's clock per stage it played.
  auto curve = [&](auto value) {
    for (size_t i = 0; i < stages.size(); ++i) {
      if (i == 0)
        cairo_move_to(cr, X(1), value(stages[0]));
      else
        cairo_line_to(cr, X(double(i + 1)), value(stages[i]));
    }
    cairo_stroke(cr);
  };
  // The light curve goes first so that the mean stays visible where the two meet.
  cairo_set_source_rgb(cr, 0.65, 0.75, 0.95);
  curve([&](const Stage& st) { return Y(st.low); });
  cairo_set_source_rgb(cr, 0.15, 0.35, 0.8);
  curve([&](const Stage& st) { return Y(st.model); });
  cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
  // Each dot is filled on its own: the fill also clears the path, and without that cairo_arc would
  // join the next dot to this one with a line.
  for (const auto& [stage, secs] : bot.won) {
    cairo_arc(cr, X(stage), Y(secs), 1.6, 0, 6.2832);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  // A lost stage has no seconds to plot, so it gets a larger dot on the zero line.
  for (int stage : bot.lost) {
    cairo_arc(cr, X(stage), Y(0), 3, 0, 6.2832);
    cairo_fill(cr);
  }
  // Coins in hand at each stage's start, and where the model buys an upgrade.
  cairo_set_source_rgb(cr, 0.15, 0.35, 0.8);
  curve([&](const Stage& st) { return C(st.coins); });
  cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
  for (const auto& [stage, c] : bot.coins) {
    cairo_arc(cr, X(stage), C(c), 1.2, 0, 6.2832);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_font_size(cr, 11);
  // A skill level higher than on the stage before marks a purchase; levels already held at stage 1
  // get no label. The rows cycle by k % 3, at y = 502, 514 and 526, so A and B bought for the same
  // stage do not overprint.
  for (size_t i = 1; i < stages.size(); ++i)
    for (int k = 0; k < 8; ++k)
      if (stages[i].skills.level[size_t(k)] > stages[i - 1].skills.level[size_t(k)])
        text(X(double(i + 1)) - 8, C(coinMax) + 12 + 12 * (k % 3),
             std::string(1, char('A' + k)) + std::to_string(stages[i].skills.level[size_t(k)]));
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, 14);
  text(left, 20,
       "Seconds left at the win: the player's mean (blue) and worst twentieth (light blue), the bot (green "
       "dots); red: the least margin, orange: 8 s");
  text(left, split + 4, "Coins in hand at each stage's start: the player (blue), the bot (green); the upgrades bought");
  cairo_surface_write_to_png(surface, file.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // The lettering's font lookup keeps caches for the whole process: let them go.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

// Returns 2 for a wrong command line, 1 for unusable tables or a failed balance, else 0. A failed
// balance is only noted in bad while the report is built, so the three output files are still
// written and show what failed.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: silkhand-balance PACK [--bot LOG] [--out DIR] | PACK --record STAGE\n");
    return 2;
  }
  std::string pack = argv[1], botLog, out = "docs";
  int recordAt = 0;
  // Options come as pairs of name and value, hence the step of 2; the bound keeps argv[i + 1] in
  // range.
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--bot")
      botLog = argv[i + 1];
    else if (a == "--record")
      recordAt = std::atoi(argv[i + 1]);
    else if (a == "--out")
      out = argv[i + 1];
    else {
      std::fprintf(stderr, "silkhand-balance: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::string error;
  const auto stages = modelOf(pack, error);
  if (stages.empty()) {
    std::fprintf(stderr, "silkhand-balance: %s\n", error.c_str());
    return 1;
  }
  // The settings store of a player who has won every stage before STAGE:
  // where the bot of a range of stages starts.
  if (recordAt > 0) {
    if (recordAt > int(stages.size())) {
      std::fprintf(stderr, "silkhand-balance: no stage %d\n", recordAt);
      return 2;
    }
    // The entry holds what the player has before that stage: --record 101 prints stages[100], the
    // state after 100 wins.
    const Stage& st = stages[size_t(recordAt - 1)];
    std::printf("{\"%s\": %d, \"%s\": %d", keys::kUserStage, recordAt, keys::kUserCoin, st.coins);
    // The keys number the skills from 1 to 8, the level array from 0 to 7.
    for (int k = 1; k <= 8; ++k)
      std::printf(", \"%s\": %d", keys::skillLevel(k).c_str(), st.skills.level[size_t(k - 1)]);
    std::printf("}\n");
    return 0;
  }
  Bot bot;
  if (!botLog.empty()) bot = readBot(botLog);
  const auto& won = bot.won;
  const auto& lost = bot.lost;

  std::ostringstream md;
  md << "# Balance\n\n"
        "How much time is left on the clock when a stage is won, by the player the stages are balanced for\n"
        "(docs/content.md: 2.0 s + 0.25 s a page beyond the first per find, 0.65 s a swipe, 0.33 s an obstacle\n"
        "tap, one wrong tap in twenty; the skills its own coins buy) and by the `--autoplay` bot, which plays\n"
        "as that player through the game's screens and taps. Made by `scripts/balance.sh` (tools/balance).\n"
        "The player's margin is the mean over 128 random fields of each stage, \"low\" that of the worst\n"
        "twentieth, \"worst\" that of the worst field; the bot plays the one field the game lays out.\n\n"
        "![Margin and coins per stage](balance.png)\n\n"
        "| zone | pages | rounds | finds | swipes | obstacle taps | player: mean (least) | low (least) | worst (least) | bot: mean (least) | bot stages won |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n";
  bool bad = !lost.empty();
  for (int z = 0; z < content::kZones; ++z) {
    // The minimums start at 1e9, above any real margin, so the first stage looked at replaces
    // them.
    double pages = 0, rounds = 0, finds = 0, swipes = 0, taps = 0, model = 0, modelLeast = 1e9, lowLeast = 1e9,
           worstLeast = 1e9, botSum = 0, botLeast = 1e9;
    int played = 0, n = 0;
    // Zone z = 2 takes in stages 201 to 300. A shorter pack ends the loop early, and n counts the
    // stages really added, which is what the averages divide by.
    for (int s = 100 * z + 1; s <= 100 * z + 100 && s <= int(stages.size()); ++s, ++n) {
      const Stage& st = stages[size_t(s - 1)];
      pages += st.pages, rounds += st.rounds, finds += st.finds, swipes += st.swipes, taps += st.obstacleTaps,
          model += st.model;
      modelLeast = std::min(modelLeast, st.model);
      lowLeast = std::min(lowLeast, st.low);
      worstLeast = std::min(worstLeast, st.worst);
      // One stage under its limit fails the whole report, however good the zone's mean is. The
      // bot's seconds are held to the same limit below.
      if (st.model < content::leastMargin(s)) bad = true;
      if (auto it = won.find(s); it != won.end()) {
        botSum += it->second, botLeast = std::min(botLeast, it->second), ++played;
        if (it->second < content::leastMargin(s)) bad = true;
      }
    }
    // A zone wholly past the end of the pack gets no row; its averages would divide by zero.
    if (!n) continue;
    char row[400];
    // The bot's mean is rounded to whole seconds: 25 s over 2 stages prints 13. The string built
    // here is a temporary that lives until snprintf returns, so its c_str() must not be moved out
    // into a variable.
    std::snprintf(
        row, sizeof row, "| %d | %.1f | %.1f | %.1f | %.1f | %.0f | %.1f s (%.1f s) | %.1f s | %.1f s | %s | %d |\n",
        z + 1, pages / n, rounds / n, finds / n, swipes / n, taps / n, model / n, modelLeast, lowLeast, worstLeast,
        played ? (std::to_string(int(botSum / played + 0.5)) + " s (" + std::to_string(int(botLeast)) + " s)").c_str()
               : "-",
        played);
    md << row;
  }
  md << "\n" << won.size() << " stages won by the bot";
  if (!lost.empty()) {
    md << ", lost:";
    for (int s : lost) md << " " << s;
  }
  md << ".\n";
  // Runs of close stages, the player's and the bot's.
  auto longestRun = [&](auto margin) {
    int run = 0, longest = 0, at = 0;
    for (int s = 1; s <= int(stages.size()); ++s) {
      const double m = margin(s);
      run = m < content::kCloseMargin ? run + 1 : 0;
      if (run > longest) longest = run, at = s;
    }
    return std::pair{longest, at};
  };
  const auto [modelRun, modelRunEnd] = longestRun([&](int s) { return stages[size_t(s - 1)].model; });
  // A stage without a win in the log counts as 1e9 and so breaks the run; a log of only some
  // stages can be judged too.
  const auto [botRun, botRunEnd] = longestRun([&](int s) {
    auto it = won.find(s);
    return it == won.end() ? 1e9 : it->second;
  });
  // A run of exactly the allowed length passes; one stage more fails.
  if (modelRun > content::kLongestCloseRun || botRun > content::kLongestCloseRun) bad = true;
  md << "\nLongest run of stages under " << content::kCloseMargin << " s: the player's " << modelRun;
  if (modelRun) md << " (to stage " << modelRunEnd << ")";
  md << ", the bot's " << botRun;
  if (botRun) md << " (to stage " << botRunEnd << ")";
  md << "; at most " << content::kLongestCloseRun << " may come in a row.\n";

  // The economy: coins and skills when a stage starts.
  md << "\n## Coins and skills\n\n"
        "The player buys the upgrades of `modelplayer::kUpgrades` (game/data/ModelPlayer.h) in that order,\n"
        "each as soon as its coins cover it:";
  // Skill numbers start at 1, so 1 prints as A. Without the char conversion the stream would print
  // the sum as a number.
  for (int i = 0; i < std::min(12, modelplayer::kUpgradeCount); ++i)
    md << (i ? ", " : " ") << char('A' + modelplayer::kUpgrades[i].skill - 1) << modelplayer::kUpgrades[i].level;
  md << ", … It starts with the\n"
        "fresh record's coins and earns a coin a find, the stage reward and the zone bonus, nothing else.\n\n"
        "| stage | player: coins | player: skills | bot: coins | bot: skills |\n|---|---|---|---|---|\n";
  for (int s : {1, 100, 200, 300, 400, 500, 600, 700, 800, 900}) {
    if (s > int(stages.size())) continue;
    const Stage& st = stages[size_t(s - 1)];
    // No space after the bar before the skills: the levels text brings its own. The bot's text
    // does the same, which is why its placeholder further down is " -" and that of the coins is
    // "-".
    md << "| " << s << " | " << st.coins << " |" << modelplayer::levelsText(st.skills) << " | ";
    if (auto it = bot.coins.find(s); it != bot.coins.end())
      md << it->second;
    else
      md << "-";
    md << " |";
    if (auto it = bot.skills.find(s); it != bot.skills.end())
      md << it->second;
    else
      md << " -";
    md << " |\n";
  }
  md << "\nWhere the player buys each upgrade:";
  const char* sep = " ";
  for (size_t i = 1; i < stages.size(); ++i)
    for (int k = 0; k < 8; ++k)
      if (stages[i].skills.level[size_t(k)] > stages[i - 1].skills.level[size_t(k)]) {
        md << sep << char('A' + k) << stages[i].skills.level[size_t(k)] << " at stage " << i + 1;
        sep = ", ";
      }
  md << ".\n\nEvery stage, one a row: [balance.csv](balance.csv) (the player's mean, low and worst margin, the bot's,\n"
        "and the coins and skills of both when the stage starts).\n";
  // The player's mean against the bot's one field: how far apart they come.
  if (!won.empty()) {
    double sum = 0, most = 0;
    int mostAt = 0, n = 0;
    for (const auto& [stage, secs] : won) {
      // The log may name stages this pack does not have; they are passed over to keep the index in
      // range.
      if (stage < 1 || stage > int(stages.size())) continue;
      // The sign is kept: a win with 12 s against a mean of 14.5 s gives -2.5. The largest gap is
      // then chosen by size alone but printed with its sign.
      const double gap = secs - stages[size_t(stage - 1)].model;
      sum += gap, ++n;
      if (std::fabs(gap) > std::fabs(most)) most = gap, mostAt = stage;
    }
    char line[240];
    // n stays 0 when every stage in the log lies outside the pack.
    const double mean = n ? sum / n : 0.0;
    std::snprintf(line, sizeof line,
                  "\nThe bot's margin came %.1f s %s the player's mean on average (whole seconds against tenths); "
                  "the farthest apart: %+.0f s on stage %d.\n",
                  std::fabs(mean), mean < 0 ? "under" : "over", most, mostAt);
    md << line;
  }
  // The temporary stream is flushed and closed at the end of this statement. An ofstream creates
  // no folders, so the output folder has to exist beforehand.
  std::ofstream(out + "/balance.md") << md.str();
  // Every stage: the player's margins, coins and skills when it starts, and the bot's.
  std::ofstream csv(out + "/balance.csv");
  csv << "stage,pages,rounds,finds,player_margin,player_low,player_worst,bot_margin,player_coins,player_skills,bot_coins,bot_skills\n";
  for (size_t i = 0; i < stages.size(); ++i) {
    const int s = int(i) + 1;
    const Stage& st = stages[i];
    // Cuts the leading space the Markdown table relies on; substr(1) needs a text of at least one
    // character.
    std::string skills = modelplayer::levelsText(st.skills).substr(1);
    char row[200];
    std::snprintf(row, sizeof row, "%d,%d,%d,%d,%.1f,%.1f,%.1f,", s, st.pages, st.rounds, st.finds, st.model, st.low,
                  st.worst);
    csv << row;
    // A stage the bot did not win leaves the field empty, not 0, which would read as a win with no
    // time left. The commas are written either way, so the columns stay aligned.
    if (auto it = won.find(s); it != won.end()) csv << int(it->second);
    csv << "," << st.coins << "," << skills << ",";
    if (auto it = bot.coins.find(s); it != bot.coins.end()) csv << it->second;
    csv << ",";
    if (auto it = bot.skills.find(s); it != bot.skills.end()) csv << (it->second.empty() ? "" : it->second.substr(1));
    csv << "\n";
  }
  chart(out + "/balance.png", stages, bot);
  std::printf("%s/balance.md: %zu stages won by the bot, %zu lost\n", out.c_str(), won.size(), lost.size());
  return bad ? 1 : 0;
}
