#pragma once
// Where the game keeps its saved data when no folder is given on the command line.
#include <string>

namespace engine {

/// $XDG_DATA_HOME/fieldfire when that is set and not empty, else $HOME/.local/share/fieldfire,
/// else ./fieldfire-data. The folder is not created here.
std::string defaultDataDir();

}  // namespace engine
