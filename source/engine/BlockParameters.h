#pragma once

/** Every control value the engine needs, read once at the start of a block and held for all of it. */
struct BlockParameters
{
    float angle = 0.0f;          // degrees, -90 (left) to +90 (right)
    float width = 1.0f;          // 0 mono, 1 unchanged, 2 double side signal
    float depth = 0.0f;          // 0 to 1
    float reverbMix = 0.2f;      // 0 to 1
    float gainDecibels = 0.0f;   // -24 to +24
    int reverbMode = 0;          // 0 NAT, 1 HAL, 2 SPA

    bool angleOn = true;
    bool widthOn = true;
    bool depthOn = true;
    bool reverbOn = false;
};
