#pragma once

#include "online/scores/score_channel.h"

namespace kv {

/// Runs the score service inside the game, on a database of its own. Nothing leaves the machine.
ScoreChannel LocalScoreChannel(std::string databaseFile);

}  // namespace kv
