/*
 * Finds the ad sources of a placement by pointing at the matching constant array and copying it
 * into a vector the caller owns.
 */
#include "services/AdTypes.h"

std::vector<adRequest> AdPlacement::entry(EventName placement) {
  const Sources* sources = nullptr;
  switch (placement) {
    case EventName::OnLoading: sources = &OnLoading; break;
    case EventName::OnHomeButton: sources = &OnHomeButton; break;
    case EventName::OnNextButton: sources = &OnNextButton; break;
    case EventName::OnReplayButton: sources = &OnReplayButton; break;
    case EventName::OnGamePause: sources = &OnGamePause; break;
    case EventName::OnGameFail: sources = &OnGameFail; break;
    case EventName::OnGameComplete: sources = &OnGameComplete; break;
    case EventName::OnMoreGames: sources = &OnMoreGames; break;
    case EventName::OnExitScreen: sources = &OnExitScreen; break;
    case EventName::OnSettingsScreen: sources = &OnSettingsScreen; break;
  }
  // An integer cast to EventName from outside 0 to 9 matches no case, so the pointer is still null
  // here.
  if (!sources) return {};
  return {sources->begin(), sources->end()};
}
