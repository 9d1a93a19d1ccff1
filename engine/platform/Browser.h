// Opens a web address in the system browser. Only http and https addresses are opened; anything
// else (file:, javascript:, intent:, a bare path, text with spaces or control characters) is
// refused with a warning and false.
#pragma once

#include <string>

namespace pb {

class Browser {
  public:
    virtual ~Browser() = default;

    // True when the address was handed to the browser.
    bool OpenURL(const std::string& url);
    // Shows a folder of the app's in the desktop's file manager (the same opener): only an
    // absolute path to an existing folder is opened. True when it was handed over.
    bool OpenFolder(const std::string& path);

    // An absolute http:// or https:// address with a host, free of spaces and control characters.
    static bool IsWebAddress(const std::string& url);

  protected:
    // Called only with addresses that passed IsWebAddress and folders that passed OpenFolder.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace pb
