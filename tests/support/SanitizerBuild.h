#pragma once

/** Whether this test binary is built with AddressSanitizer or ThreadSanitizer, which make every
    process of the test (the plug-in's timers, its painting, the helpers it starts) run several
    times slower: tests that time what a user would see allow for it. */
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define QUILLANE_SANITIZER_BUILD 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define QUILLANE_SANITIZER_BUILD 1
 #endif
#endif

#ifdef QUILLANE_SANITIZER_BUILD
inline constexpr bool isSanitizerBuild = true;
#else
inline constexpr bool isSanitizerBuild = false;
#endif
