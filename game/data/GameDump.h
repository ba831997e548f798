// The runner's dump section "game": what the player record says is being
// played, plus members that other parts of the game contribute (the play
// scene adds "play").
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

class GameData;

namespace gamedump {

// Registers the section of the record with the runner.
void registerWithRunner(const GameData& data);
// Adds (or replaces) a member of the section; it is built at every dump and
// left out when the function gives null.
void addMember(const std::string& name, std::function<nlohmann::ordered_json()> fn);
void removeMember(const std::string& name);
// The section as the dump shows it.
nlohmann::ordered_json section(const GameData& data);

}  // namespace gamedump
