// The desktop side of a launch: where the settings file and the log live (moving a settings file
// left in the data folder by an older version), the window's size and mode from last time, and
// the window icon.
#pragma once

#include <string>

#include "engine/backend/SdlRunner.h"

namespace pb {

class SettingsStore;
struct CommandLine;

namespace Desktop {

inline constexpr const char* WindowWidthKey = "Window.Width";
inline constexpr const char* WindowHeightKey = "Window.Height";
inline constexpr const char* WindowFullscreenKey = "Window.Fullscreen";

// <config folder>/settings.json; one found in the data folder (where older versions kept it) is
// moved there first, never lost.
std::string SettingsFile();
// <state folder>/playband.log, emptied for this run.
std::string FreshLogFile();
// The size and mode saved last time; --fullscreen / --windowed win over the saved mode.
SdlRunnerOptions WindowOptions(const SettingsStore& settings, const CommandLine& cl);
void SaveWindow(SettingsStore& settings, const SdlRunner& window);

}  // namespace Desktop
}  // namespace pb
