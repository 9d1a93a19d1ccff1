// Where the app's assets (MIDI tunes, character files) are: $PLAYBAND_ASSETS, else <exe dir>/../assets,
// else $PLAYBAND_SOURCE_DIR/assets, else the source tree this file was built from.
#pragma once

#include <string>

class AssetPaths {
public:
    // The first of the candidates above that is a folder; "" when none is.
    static std::string Root();
    // Root() + "/" + relative, or "" when there is no asset folder or no such file.
    static std::string Find(const std::string& relative);
};
