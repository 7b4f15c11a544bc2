// Libraries opened by their soname when a feature first needs them (sound, TrueType text, HTTP).
#pragma once
#include <initializer_list>

namespace engine {

// One library opened with dlopen, never closed (its functions may be called until the process ends).
// open() tries each soname in order; when none loads it logs one line saying that the feature is off.
// symbol() is nullptr when the library lacks the name (also logged).
class SharedLibrary {
 public:
  // feature names what is lost when the library is missing ("sound effects").
  static SharedLibrary open(const char* feature, std::initializer_list<const char*> sonames);

  bool loaded() const { return m_handle != nullptr; }
  void* symbol(const char* name) const;
  const char* soname() const { return m_soname; }

 private:
  void* m_handle = nullptr;
  const char* m_soname = "";
};

// Fills each function pointer of an interface table from a library; false when any is missing.
// Usage (the X-macro names every function once):
//   #define FUNCTIONS(X) X(Mix_OpenAudioDevice) X(Mix_CloseAudio)
//   struct Api { FUNCTIONS(ENGINE_API_MEMBER) };
//   bool ok = true; FUNCTIONS(ENGINE_API_BIND)   // with SharedLibrary `lib` and Api `api` in scope
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names, pasted where only a name may stand.
#define ENGINE_API_MEMBER(name) decltype(&::name) name = nullptr;
#define ENGINE_API_BIND(name) \
  ok = (api.name = reinterpret_cast<decltype(&::name)>(lib.symbol(#name))) != nullptr && ok;
#define ENGINE_API_DIRECT(name) api.name = &::name;
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace engine
