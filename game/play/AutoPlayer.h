// The bot of `silkhand --headless --autoplay`: it plays on from the current
// screen as the model player of the stage balance would, through the same taps
// a player makes, and prints a line per stage with the time left at its end.
#pragma once

class GameData;

namespace autoplay {

// Installs the bot as the runner's --autoplay, playing on the record.
void registerWithRunner(GameData& data);

}  // namespace autoplay
