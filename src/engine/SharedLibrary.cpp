// dlopen by soname, with one log line when a feature is off for want of its library.
#include "engine/SharedLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/Log.h"

namespace engine {

SharedLibrary SharedLibrary::open(const char* feature, std::initializer_list<const char*> sonames) {
  SharedLibrary lib;
  std::string lastError = "no library named";
  for (const char* soname : sonames) {
    // RTLD_LOCAL: the library's symbols serve only the pointers taken from it.
    if (void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
      lib.m_handle = handle;
      lib.m_soname = soname;
      return lib;
    }
    const char* error = dlerror();
    lastError = error ? error : "unknown error";
  }
  log("%s are off: cannot load %s (%s)", feature, sonames.size() ? *sonames.begin() : "?", lastError.c_str());
  return lib;
}

void* SharedLibrary::symbol(const char* name) const {
  if (!m_handle) return nullptr;
  void* address = dlsym(m_handle, name);
  if (!address) log("%s has no %s", m_soname, name);
  return address;
}

}  // namespace engine
