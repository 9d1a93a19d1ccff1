/*
 * Checks an address or folder path before handing it to the virtual Launch, which a subclass
 * supplies. OpenURL and OpenFolder each log a warning and return false on a refusal; otherwise the
 * result is whatever Launch reports.
 */
#include "engine/platform/Browser.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"

namespace pb {
namespace {

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool Browser::IsWebAddress(const std::string& url) {
    size_t rest;
    if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // The host runs up to the first '/', '?' or '#' and must not be empty.
    size_t end = url.find_first_of("/?#", rest);
    std::string authority = url.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

bool Browser::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Browser: refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    return Launch(url);
}

bool Browser::OpenFolder(const std::string& path) {
    std::error_code ec;
    bool clean = !path.empty() && path[0] == '/';
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) clean = false;
    // The error_code overload doesn't throw; a failed lookup counts as not a folder.
    if (!clean || !std::filesystem::is_directory(path, ec)) {
        Log::Warning("Browser: refusing to open \"" + path + "\": not a folder");
        return false;
    }
    return Launch(path);
}

}  // namespace pb
