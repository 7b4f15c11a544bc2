// The host application's services: the one interface the game's wrappers call.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "host/HostCalls.h"

// Each method mirrors one static method of the host application, under the same name; the list
// of them is host/HostCalls.h. Implementations: the JNI host, the desktop host (SQLite settings,
// journal of calls) and the in-memory fake of the tests.
class Host {
 public:
  virtual ~Host() = default;

#define ZENTARO_HOST_METHOD(Result, Name, Params, ...) virtual Result Name Params = 0;
  ZENTARO_HOST_CALLS(ZENTARO_HOST_METHOD)
#undef ZENTARO_HOST_METHOD
};

// One argument or answer of a service: none, a boolean, an integer or a text.
using HostValue = std::variant<std::monostate, bool, int, std::string>;

// One service call with its arguments in the order of the host method's parameters.
struct HostRequest {
  HostService service;
  std::vector<HostValue> args;
  const char* name() const { return HostServiceName(service); }
};

template <typename... Args>
std::vector<HostValue> HostArgs(const Args&... args) {
  return {HostValue(args)...};
}

// The answer of a service in its method's result type; an answer of another kind reads as the
// type's neutral value (false, 0, "").
template <typename Result>
Result HostAnswer(const HostValue& answer) {
  const Result* value = std::get_if<Result>(&answer);
  return value ? *value : Result{};
}
template <>
inline void HostAnswer<void>(const HostValue&) {}

// A host whose services all arrive at one Serve, so that journalling them and answering the few
// that answer is written once (the desktop host, the test fake). Settings stay typed methods; a
// subclass may still override one service to watch it.
class ServingHost : public Host {
 public:
#define ZENTARO_HOST_SERVE(Result, Name, Params, Args, ...) \
  Result Name Params override { return HostAnswer<Result>(Serve({HostService::Name, HostArgs Args})); }
  ZENTARO_HOST_SERVICES(ZENTARO_HOST_SERVE)
#undef ZENTARO_HOST_SERVE

 protected:
  // Does what the service asks; the answer of CheckAppInstalled and CheckStoragePermission is a bool.
  virtual HostValue Serve(const HostRequest& request) = 0;
};

// The host the game talks to. Set once by whoever embeds the game (desktop, JNI, tests).
Host& CurrentHost();
// Installs a host (not owned); nullptr restores the inert default host.
void SetHost(Host* host);
