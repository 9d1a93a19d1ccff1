/*
 * Finds the asset folder by listing candidate paths in order of preference and taking the first
 * that is a directory; nothing is cached, so a call looks at the environment and disk afresh.
 */
#include "app/content/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ExecutableDir() {
    std::error_code ec;
    // Linux's link to the running program; where it can't be read, the result is empty and Root
    // skips this candidate.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    // The error_code overload makes an unreadable path count as no folder instead of throwing.
    return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

std::string AssetPaths::Root() {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("PLAYBAND_ASSETS")) candidates.emplace_back(env);
    if (std::string exe = ExecutableDir(); !exe.empty()) candidates.push_back(fs::path(exe) / ".." / "assets");
    if (const char* src = std::getenv("PLAYBAND_SOURCE_DIR")) candidates.push_back(fs::path(src) / "assets");
    // This file lives in <source>/app/content/.
    candidates.push_back(fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets");
    for (const fs::path& c : candidates)
        if (IsDir(c)) return fs::weakly_canonical(c).string();
    return "";
}

std::string AssetPaths::Find(const std::string& relative) {
    std::string root = Root();
    if (root.empty()) return "";
    fs::path p = fs::path(root) / relative;
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p.string() : "";
}
