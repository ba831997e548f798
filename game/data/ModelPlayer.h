// The model player the stages are balanced for, and that the --autoplay bot
// plays as: how long it takes to find an object on a field of so many pages,
// to tap an obstacle's point, and how often it taps the wrong object. The
// content tools size the stages with it (tools/common/stage_rules.h).
#pragma once
#include "game/data/PlayRules.h"

namespace modelplayer {

constexpr int kSlotsPerPage = rules::kSlotsPerPage;
// A find takes 1.2 s plus 4 ms for every slot on the stage's pages.
constexpr double kFindSeconds = 1.2;
constexpr double kFindSecondsPerSlot = 0.004;
// Every hit point of an obstacle is a tap of 0.33 s.
constexpr double kHitPointSeconds = 0.33;
// One object tap in twenty is wrong and costs 8 s.
constexpr int kTapsPerWrongTap = 20;
constexpr double kWrongTapSeconds = 8.0;

// Search time of one find on a field of that many pages.
constexpr double searchSeconds(int pages) { return kFindSeconds + kFindSecondsPerSlot * kSlotsPerPage * pages; }

}  // namespace modelplayer
