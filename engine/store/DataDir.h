#pragma once
// Where the game keeps its saved data when no folder is given on the command line.
#include <string>

namespace engine {

/// $XDG_DATA_HOME/fieldfire when that is set and not empty, else $HOME/.local/share/fieldfire,
/// else ./fieldfire-data. The folder is not created here. In a web page: /data, the folder the
/// page's script keeps in the browser's IndexedDB.
std::string defaultDataDir();

/// Makes what was just written to the data folder outlast the program. On the desktop a write
/// is on disk already and this does nothing; in a web page the folder lives in memory and is
/// copied to IndexedDB in the background, so a tab closed after a save keeps it.
void persistDataDir();

}  // namespace engine
