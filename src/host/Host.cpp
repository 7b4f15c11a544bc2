// The current host, the inert default used until one is installed, and the services' names.
#include "host/Host.h"

namespace {
// Answers every read with its default and ignores every request.
class NullHost final : public ServingHost {
 public:
  std::string GetPrefString(const std::string&, const std::string& def) override { return def; }
  int GetPrefInt(const std::string&, int def) override { return def; }
  bool GetPrefBool(const std::string&, bool def) override { return def; }
  void SetPrefString(const std::string&, const std::string&) override {}
  void SetPrefInt(const std::string&, int) override {}
  void SetPrefBool(const std::string&, bool) override {}

 protected:
  HostValue Serve(const HostRequest&) override { return {}; }
};

NullHost nullHost;
Host* currentHost = &nullHost;

constexpr const char* kServiceNames[] = {
#define ZENTARO_HOST_NAME(Result, Name, ...) #Name,
    ZENTARO_HOST_SERVICES(ZENTARO_HOST_NAME)
#undef ZENTARO_HOST_NAME
};
static_assert(sizeof kServiceNames / sizeof kServiceNames[0] == static_cast<size_t>(HostService::Count));
}  // namespace

const char* HostServiceName(HostService service) {
  const auto i = static_cast<size_t>(service);
  return i < static_cast<size_t>(HostService::Count) ? kServiceNames[i] : "?";
}

Host& CurrentHost() { return *currentHost; }

void SetHost(Host* host) { currentHost = host ? host : &nullHost; }
