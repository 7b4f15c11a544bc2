// Opening web addresses in the user's browser with xdg-open, for the links a desktop can honour.
#pragma once
#include <string>

namespace desktop {

// True for an address worth handing to a browser: http or https, a host, and no spaces or control
// characters (the address may come from a downloaded list).
bool IsBrowsableAddress(const std::string& address);

// The store's web page of an app id (letters, digits, '.' and '_' only); empty when the id is not one.
std::string StorePageAddress(const std::string& appId);

// Starts `xdg-open address` without a shell and without waiting for it; false (with a log line)
// when the address is refused or the program cannot be started.
bool OpenInBrowser(const std::string& address);

}  // namespace desktop
