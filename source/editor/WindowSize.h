#pragma once

/** The window's designed size, in pixels: it opens at this size, keeps this aspect ratio when
    resized, and lays out every child by it. On its own so that code that must know the size
    (a format's entry telling its host the aspect ratio) need not see the window. */
namespace WindowSize
{
    inline constexpr int designWidth = 800;
    inline constexpr int designHeight = 360;
}
