// What kind of machine this build runs on. The only place outside backend files that looks at
// platform macros.
#pragma once

#if defined(__ANDROID__)
#define MOXEL_PLATFORM_ANDROID 1
#elif defined(__EMSCRIPTEN__)
#define MOXEL_PLATFORM_BROWSER 1
#elif defined(__linux__)
#define MOXEL_PLATFORM_LINUX 1
#endif

namespace engine {

// The host calls the frame loop at its own pace (a browser's animation frames): a window run
// does not sleep to cap its frame rate.
#if defined(MOXEL_PLATFORM_BROWSER)
inline constexpr bool kHostPacesFrames = true;
#else
inline constexpr bool kHostPacesFrames = false;
#endif

#if defined(MOXEL_PLATFORM_ANDROID)
inline constexpr bool kPhonePlatform = true;
inline constexpr const char* kPlatformName = "android";
#elif defined(MOXEL_PLATFORM_BROWSER)
inline constexpr bool kPhonePlatform = false;
inline constexpr const char* kPlatformName = "browser";
#elif defined(MOXEL_PLATFORM_LINUX)
inline constexpr bool kPhonePlatform = false;
inline constexpr const char* kPlatformName = "linux";
#else
inline constexpr bool kPhonePlatform = false;
inline constexpr const char* kPlatformName = "desktop";
#endif

}  // namespace engine
