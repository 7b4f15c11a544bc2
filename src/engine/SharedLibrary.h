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

  // api with every function pointer filled from this library (Api names them with ENGINE_API
  // below); nullptr when the library is missing or lacks any of them (each logged).
  template <class Api>
  Api* bind(Api& api) const {
    return loaded() && api.bindAll(*this) ? &api : nullptr;
  }

 private:
  void* m_handle = nullptr;
  const char* m_soname = "";
};

// The members of an interface table, one function pointer a name, and bindAll(), which fills them
// from a library (false when any is missing). FUNCTIONS is an X-macro that names every function once:
//   #define MIXER_FUNCTIONS(X) X(Mix_OpenAudioDevice) X(Mix_CloseAudio)
//   struct MixerApi { ENGINE_API(MIXER_FUNCTIONS) };
//   static MixerApi api;
//   const MixerApi* mixer = SharedLibrary::open("sound effects", {"libSDL2_mixer-2.0.so.0"}).bind(api);
// Where the library is linked in (the web build), MIXER_FUNCTIONS(ENGINE_API_DIRECT) fills `api`
// from the program's own functions instead.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names, pasted where only a name may stand.
#define ENGINE_API(FUNCTIONS)                        \
  FUNCTIONS(ENGINE_API_MEMBER)                       \
  bool bindAll(const ::engine::SharedLibrary& lib) { \
    bool ok = true;                                  \
    FUNCTIONS(ENGINE_API_BIND)                       \
    return ok;                                       \
  }
#define ENGINE_API_MEMBER(name) decltype(&::name) name = nullptr;
// Every name is looked up (and each missing one logged) even after one is missing.
#define ENGINE_API_BIND(name) \
  ok = (name = reinterpret_cast<decltype(&::name)>(lib.symbol(#name))) != nullptr && ok;
#define ENGINE_API_DIRECT(name) api.name = &::name;
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace engine
