#include "gameplay/DifficultySettings.h"

#include <string>

#include "engine/core/Log.h"

void DifficultySettings::setDifficulty(int difficultyLevel) {
  engine::logInfo("DifficultySettings.setDifficulty(" + std::to_string(difficultyLevel) +
                  "): the difficulty table is not available yet; enemies keep their own values");
}
