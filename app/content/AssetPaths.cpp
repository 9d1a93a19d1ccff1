/*
 * Looks the asset folder up afresh on each call and keeps nothing, so Find follows a change of
 * environment at once.
 */
#include "app/content/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Paths.h"

namespace fs = std::filesystem;

std::string AssetPaths::Root() {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("PLAYBAND_ASSETS")) candidates.emplace_back(env);
    if (std::string share = pb::Paths::ShareDir(); !share.empty())
        candidates.push_back(fs::path(share) / "assets");
    std::error_code ec;
    // With the error code, a missing or unreadable candidate counts as no folder rather than
    // throwing, and the next one is tried.
    for (const fs::path& c : candidates)
        if (!c.empty() && fs::is_directory(c, ec)) return fs::weakly_canonical(c).string();
    return "";
}

std::string AssetPaths::Find(const std::string& relative) {
    std::string root = Root();
    if (root.empty()) return "";
    fs::path p = fs::path(root) / relative;
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p.string() : "";
}
