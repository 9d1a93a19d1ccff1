// Files and folders: where the app keeps its data, and whole-file reads and atomic writes.
//
// The folders follow the XDG base directories: settings in the config folder
// ($XDG_CONFIG_HOME/playband), the log in the state folder ($XDG_STATE_HOME/playband),
// recordings and other data in the data folder ($XDG_DATA_HOME/playband), the instance lock in
// the runtime folder ($XDG_RUNTIME_DIR). A data folder set by SetDataDir (--data-dir) holds all of
// them, so a run with its own folder touches nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pb {

class Paths {
  public:
    // The folder the app keeps its data in; an empty path goes back to the default.
    static void SetDataDir(std::string dir);
    // The folder set above, else $XDG_DATA_HOME/playband, else $HOME/.local/share/playband.
    // Created, with its parents, when asked for.
    static std::string DataDir();
    // $XDG_CONFIG_HOME/playband (else ~/.config/playband), or the data folder set above.
    static std::string ConfigDir();
    // $XDG_STATE_HOME/playband (else ~/.local/state/playband), or the data folder set above.
    static std::string StateDir();
    // $XDG_RUNTIME_DIR, else the config folder. Not created.
    static std::string RuntimeDir();
    // The installed shared files: <exe>/../share/playband when the executable is installed,
    // else the source tree (a build tree runs from there). "" when neither exists.
    static std::string ShareDir();
    // The compiled translations (<lang>/LC_MESSAGES/playband.mo): $PLAYBAND_LOCALE_DIR, else
    // <exe>/../share/locale when installed, else the build tree's locale/. "" when none exists.
    static std::string LocaleDir();

    // Moves a file kept where an older version put it (`from`) to `to`, never losing it: when
    // `to` does not exist yet, the bytes are copied there atomically and `from` is removed only
    // after that; when both exist, `to` wins and `from` is left in place. True when `to` exists
    // afterwards.
    static bool MoveOldFile(const std::string& from, const std::string& to);

    // True when the folder exists afterwards.
    static bool CreateDirectories(const std::string& dir);
    // True for an existing file (not a folder).
    static bool FileExists(const std::string& path);

    // Replaces the file in one step: the bytes go to a temporary file in the same folder, are flushed
    // to disk and renamed over the old file, then the folder is flushed. A reader sees the old file
    // or the new one, never a mix, even if the process dies. On failure the old file is left as it
    // was and false is returned (false also when only the final flush of the folder failed).
    // Temporaries left by a process that died mid-write are removed by the next writer of that file.
    static bool WriteAllBytes(const std::string& path, const void* data, size_t size);
    // The whole file; nothing when it can't be read or holds more than `maxBytes` (then
    // `*tooLarge` is set, and the file's size was checked before any byte was read).
    static std::optional<std::string> ReadAllBytes(const std::string& path, size_t maxBytes = SIZE_MAX,
                                                   bool* tooLarge = nullptr);
};

}  // namespace pb
