// Where the app's assets (MIDI tunes, character files, voice lines) are: $PLAYBAND_ASSETS, else
// the installed share folder's assets/ (<exe>/../share/playband/assets), else the source tree's.
#pragma once

#include <string>

class AssetPaths {
  public:
    // The first of the candidates above that is a folder; "" when none is.
    static std::string Root();
    // Root() + "/" + relative, or "" when there is no asset folder or no such file.
    static std::string Find(const std::string& relative);
};
