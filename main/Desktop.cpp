/*
 * Ties the folders from Paths and the stored window keys to one launch. main asks for the settings
 * file when it builds the engine; for a run with a window it turns the loaded settings into window
 * options before opening, and writes the window's state back after the last frame.
 * Paths::SetDataDir has to come before these calls, since each path is worked out when asked for.
 */
#include "main/Desktop.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "main/CommandLine.h"

namespace pb::Desktop {
namespace fs = std::filesystem;

std::string SettingsFile() {
    const std::string file = (fs::path(Paths::ConfigDir()) / "settings.json").string();
    const std::string old = (fs::path(Paths::DataDir()) / "settings.json").string();
    if (old != file) Paths::MoveOldFile(old, file);
    return file;
}

std::string FreshLogFile() {
    std::error_code ec;
    fs::path log = fs::path(Paths::StateDir()) / "playband.log";
    // The error code keeps a missing or undeletable file from throwing.
    fs::remove(log, ec);
    // Older versions wrote it into the data folder; the state folder has it now.
    if (Paths::StateDir() != Paths::DataDir()) fs::remove(fs::path(Paths::DataDir()) / "playband.log", ec);
    return log.string();
}

SdlRunnerOptions WindowOptions(const SettingsStore& settings, const CommandLine& cl) {
    SdlRunnerOptions o;
    // Limits a stored size, so a saved width of 100 opens as 320.
    o.windowWidth = std::clamp(settings.GetInt(WindowWidthKey, o.windowWidth), 320, 7680);
    o.windowHeight = std::clamp(settings.GetInt(WindowHeightKey, o.windowHeight), 180, 4320);
    o.fullscreen = cl.fullscreen.value_or(settings.GetInt(WindowFullscreenKey, 0) != 0);
    if (std::string share = Paths::ShareDir(); !share.empty())
        o.iconPath = (fs::path(share) / "assets" / "icons" / "playband-256.png").string();
    return o;
}

void SaveWindow(SettingsStore& settings, const SdlRunner& window) {
    settings.SetInt(WindowWidthKey, window.windowedWidth());
    settings.SetInt(WindowHeightKey, window.windowedHeight());
    settings.SetInt(WindowFullscreenKey, window.fullscreen() ? 1 : 0);
    settings.Save();
}

}  // namespace pb::Desktop
