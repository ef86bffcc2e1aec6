// SDL loaded on first use: the entry points the engine calls are defined here and forward to
// libSDL2, opened with dlopen when the first of them runs. A headless run never calls one, so it
// never maps SDL and the fifty libraries behind it (X11, Wayland, PulseAudio, codecs), which was
// most of its start-up. A call SDL does not answer (the library is missing) fails as SDL's own
// failures do: an error code, null, and SDL_GetError() saying why. An SDL function the engine
// starts to use must be added to the list below, or the link fails.
#include <SDL.h>
#include <dlfcn.h>

#include <mutex>
#include <string>
#include <type_traits>

namespace {

// The library is process-wide by nature, as a linked one would be; nothing here is game state.
struct Library {
  void* handle = nullptr;
  std::string error;
};

Library& Sdl() {
  static Library library;
  static std::once_flag once;
  std::call_once(once, [] {
    for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"}) {
      library.handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (library.handle) return;
    }
    const char* why = dlerror();
    library.error = std::string("cannot load SDL: ") + (why ? why : "libSDL2-2.0.so.0 not found");
  });
  return library;
}

template <class Fn>
Fn Resolve(const char* name) {
  Library& library = Sdl();
  return library.handle ? reinterpret_cast<Fn>(dlsym(library.handle, name)) : nullptr;
}

// Calls SDL's own function, or returns the failure value of its kind when SDL is missing.
template <class Fn, class... Args>
auto Call(Fn fn, Args... args) {
  using Result = std::invoke_result_t<Fn, Args...>;
  if (fn) return fn(args...);
  if constexpr (std::is_same_v<Result, int>)
    return -1;
  else if constexpr (!std::is_void_v<Result>)
    return Result{};
}

}  // namespace

#define MOXEL_SDL(ret, name, params, args)                    \
  extern "C" ret name params {                                \
    static const auto fn = Resolve<decltype(&::name)>(#name); \
    return Call(fn MOXEL_SDL_UNPACK args);                    \
  }
#define MOXEL_SDL_UNPACK(...) __VA_OPT__(, ) __VA_ARGS__

MOXEL_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
MOXEL_SDL(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
MOXEL_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
MOXEL_SDL(SDL_bool, SDL_ResetHint, (const char* name), (name))
MOXEL_SDL(int, SDL_PollEvent, (SDL_Event * event), (event))
MOXEL_SDL(void, SDL_PumpEvents, (void), ())
MOXEL_SDL(int, SDL_PushEvent, (SDL_Event * event), (event))
MOXEL_SDL(void, SDL_FlushEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))
MOXEL_SDL(int, SDL_CaptureMouse, (SDL_bool enabled), (enabled))
MOXEL_SDL(int, SDL_OpenURL, (const char* url), (url))
MOXEL_SDL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
          (title, x, y, w, h, flags))
MOXEL_SDL(void, SDL_DestroyWindow, (SDL_Window * window), (window))
MOXEL_SDL(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
MOXEL_SDL(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
MOXEL_SDL(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
MOXEL_SDL(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
MOXEL_SDL(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
MOXEL_SDL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
MOXEL_SDL(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
MOXEL_SDL(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
MOXEL_SDL(SDL_Window*, SDL_GL_GetCurrentWindow, (void), ())
MOXEL_SDL(int, SDL_GL_SetSwapInterval, (int interval), (interval))
MOXEL_SDL(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
MOXEL_SDL(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
MOXEL_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
          (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
           int allowedChanges),
          (device, iscapture, desired, obtained, allowedChanges))
MOXEL_SDL(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pauseOn), (dev, pauseOn))
MOXEL_SDL(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))

extern "C" const char* SDL_GetError(void) {
  static const auto fn = Resolve<decltype(&::SDL_GetError)>("SDL_GetError");
  return fn ? fn() : Sdl().error.c_str();
}
