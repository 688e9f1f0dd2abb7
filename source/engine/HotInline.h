#pragma once

// Forced inlining for the helpers of the kernels' hot loops, where a call would cost more than
// the helper itself.

#if defined (_MSC_VER)
 #define QUILLANE_HOT_INLINE __forceinline
 #define QUILLANE_HOT_LAMBDA
#else
 #define QUILLANE_HOT_INLINE inline __attribute__ ((always_inline))
 #define QUILLANE_HOT_LAMBDA __attribute__ ((always_inline))
#endif
