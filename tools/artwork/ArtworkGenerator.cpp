// Draws the Quillane FREE window artwork and writes it as a PNG.
//
//   QuillaneArtwork <output.png> [--preview <preview.png> [--preview-scale 1|2|3] [--guides]] [--icon <icon.png>]
//
// The artwork covers the whole editor at twice its 800 x 360 design size. It is opaque only in
// the upper-left: the title block, a smoky panel down the left edge bounded by a glowing arc
// around the pad, and a dark band along the top edge that ends in a spray of sparks. Everything
// else is left fully transparent so the editor's own background, the pad and the controls show.
//
// --preview also writes the artwork as the editor shows it at 800 x 360, or at the given scale
// (background gradient, pad shadow, a stand-in for the pad and the credit lines the editor
// paints); --guides adds the outlines of the areas kept clear for the controls. --icon writes
// the Standalone application's 256 x 256 icon.
//
// Every random choice uses a fixed seed, and the lettering is set in DejaVu Sans loaded from its
// font files (the default sans-serif typeface when they are missing), so the same fonts and
// compiler always give the same image.

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

namespace
{
    //==============================================================================================
    // Geometry, in the editor's design units (800 x 360).

    constexpr int designWidth = 800;
    constexpr int designHeight = 360;
    constexpr int pixelsPerUnit = 2;
    constexpr int imageWidth = designWidth * pixelsPerUnit;
    constexpr int imageHeight = designHeight * pixelsPerUnit;

    constexpr float pi = 3.14159265358979f;

    // The pad: a 511-unit square at (44.5, 25); its half-disc is centred on the square's centre.
    constexpr float padX = 44.5f, padY = 25.0f, padSize = 511.0f;
    constexpr float padCentreX = padX + padSize * 0.5f;       // 300
    constexpr float padCentreY = padY + padSize * 0.5f;       // 280.5
    constexpr float discRadius = padSize * 0.48f;             // 245.28
    constexpr float discKeepOut = discRadius + 1.5f;          // the disc and its outline stay clear

    // The arc runs just outside the disc, from the bottom edge up to the top of the circle, and
    // continues as a straight hairline along the lower edge of the top band.
    constexpr float arcRadius = 257.5f;
    constexpr float arcStartDegrees = -108.0f;                // pad angles: 0 up, -90 left
    constexpr float arcEndDegrees = 0.0f;
    constexpr float bandHeight = padCentreY - arcRadius;      // 23: the arc's top touches the band
    constexpr float bandEnd = 512.0f;                         // 64 % of the width

    // Where the editor paints its two credit lines over the artwork: kept dark and clean.
    const juce::Rectangle<float> creditArea { 24.0f, 70.0f, 180.0f, 32.0f };

    // Where controls sit: kept free of artwork (fully transparent).
    const juce::Rectangle<float> keepClear[] = {
        { 59.0f, 286.0f, 482.0f, 54.0f },    // parameter tiles and mode buttons
        { 592.0f, 45.0f, 196.0f, 290.0f },   // meters, scales, fader, readouts, tags
        { 525.0f, 25.0f, 61.0f, 100.0f },    // edit-scope buttons
        { 655.0f, 13.0f, 70.0f, 24.0f },     // bypass button
    };

    // Palette.
    const juce::Colour emberOrange { 0xFFFF8C28 };
    const juce::Colour deepOrange { 0xFFE8560A };
    const juce::Colour hotWhite { 0xFFFFF0D8 };
    const juce::Colour titleLight { 0xFFF4F1EC };
    const juce::Colour titleShade { 0xFFB9B3AA };

    //==============================================================================================
    // Small maths helpers.

    float clamp01 (float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    float smoothStep (float edge0, float edge1, float v)
    {
        const float t = clamp01 ((v - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    float mix (float a, float b, float t) { return a + (b - a) * t; }

    // Pad angle of a point about the pad centre, in degrees: 0 straight up, -90 left, +90 right.
    float padAngleOf (float x, float y)
    {
        return std::atan2 (x - padCentreX, padCentreY - y) * 180.0f / pi;
    }

    juce::Point<float> pointAtPadAngle (float degrees, float radius)
    {
        const float a = degrees * pi / 180.0f;
        return { padCentreX + std::sin (a) * radius, padCentreY - std::cos (a) * radius };
    }

    //==============================================================================================
    // Deterministic value noise and fractal sums of it, for the smoke.

    class ValueNoise
    {
    public:
        explicit ValueNoise (std::uint32_t seedToUse) : seed (seedToUse) {}

        float at (float x, float y) const
        {
            const float fx = std::floor (x), fy = std::floor (y);
            const int ix = (int) fx, iy = (int) fy;
            const float tx = fade (x - fx), ty = fade (y - fy);

            const float a = lattice (ix, iy), b = lattice (ix + 1, iy);
            const float c = lattice (ix, iy + 1), d = lattice (ix + 1, iy + 1);
            return mix (mix (a, b, tx), mix (c, d, tx), ty);
        }

        // Sum of octaves, normalised to 0..1.
        float fractal (float x, float y, int octaves, float gain = 0.5f) const
        {
            float sum = 0.0f, amplitude = 1.0f, total = 0.0f;

            for (int i = 0; i < octaves; ++i)
            {
                // Each octave is rotated a little so the lattice never lines up.
                sum += amplitude * at (x + 17.31f * (float) i, y - 9.73f * (float) i);
                total += amplitude;
                const float rx = 1.62f * x + 1.18f * y;
                const float ry = -1.18f * x + 1.62f * y;
                x = rx;
                y = ry;
                amplitude *= gain;
            }

            return sum / total;
        }

    private:
        static float fade (float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

        float lattice (int x, int y) const
        {
            std::uint32_t h = seed;
            h ^= (std::uint32_t) x * 0x27d4eb2dU;
            h = (h ^ (h >> 15)) * 0x85ebca6bU;
            h ^= (std::uint32_t) y * 0x165667b1U;
            h = (h ^ (h >> 13)) * 0xc2b2ae35U;
            h ^= h >> 16;
            return (float) (h & 0xffffffU) / (float) 0xffffffU;
        }

        std::uint32_t seed;
    };

    //==============================================================================================
    // A premultiplied floating-point RGBA layer at the artwork's pixel size.

    struct Rgba
    {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };

    class Layer
    {
    public:
        Layer() : pixels ((size_t) imageWidth * (size_t) imageHeight) {}

        Rgba& at (int x, int y) { return pixels[(size_t) y * (size_t) imageWidth + (size_t) x]; }
        const Rgba& at (int x, int y) const { return pixels[(size_t) y * (size_t) imageWidth + (size_t) x]; }

        static Layer fromImage (const juce::Image& image)
        {
            Layer layer;
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

            for (int y = 0; y < imageHeight; ++y)
                for (int x = 0; x < imageWidth; ++x)
                {
                    const auto* p = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
                    layer.at (x, y) = { p->getRed() / 255.0f, p->getGreen() / 255.0f,
                                        p->getBlue() / 255.0f, p->getAlpha() / 255.0f };
                }

            return layer;
        }

        // Draws with juce::Graphics in design units into a transparent image, then takes it over.
        template <typename DrawFunction>
        static Layer drawn (DrawFunction&& draw)
        {
            juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);
            {
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale ((float) pixelsPerUnit));
                draw (g);
            }
            return fromImage (image);
        }

        // Source-over: this layer is painted on top of what is already here.
        void paintOver (const Layer& source, float opacity = 1.0f)
        {
            for (size_t i = 0; i < pixels.size(); ++i)
            {
                const Rgba& s = source.pixels[i];
                Rgba& d = pixels[i];
                const float sa = s.a * opacity;
                const float keep = 1.0f - sa;
                d = { s.r * opacity + d.r * keep, s.g * opacity + d.g * keep,
                      s.b * opacity + d.b * keep, sa + d.a * keep };
            }
        }

        // Light added on top (glows), as a screen: it brightens towards white without clipping.
        void addLight (const Layer& source, float gain)
        {
            const auto screen = [] (float a, float b) { return a + b - a * b; };

            for (size_t i = 0; i < pixels.size(); ++i)
            {
                const Rgba& s = source.pixels[i];
                const float scale = gain * s.a > 1.0f ? 1.0f / s.a : gain;
                Rgba& d = pixels[i];
                d = { screen (d.r, s.r * scale), screen (d.g, s.g * scale),
                      screen (d.b, s.b * scale), screen (d.a, s.a * scale) };
            }
        }

        // Approximately Gaussian blur: three box passes in each direction; outside is transparent.
        Layer blurred (int radius) const
        {
            Layer result = *this;
            std::vector<Rgba> line ((size_t) std::max (imageWidth, imageHeight));

            for (int pass = 0; pass < 3; ++pass)
            {
                for (int y = 0; y < imageHeight; ++y)
                {
                    for (int x = 0; x < imageWidth; ++x)
                        line[(size_t) x] = result.at (x, y);
                    boxLine (line, imageWidth, radius, [&] (int x, const Rgba& v) { result.at (x, y) = v; });
                }

                for (int x = 0; x < imageWidth; ++x)
                {
                    for (int y = 0; y < imageHeight; ++y)
                        line[(size_t) y] = result.at (x, y);
                    boxLine (line, imageHeight, radius, [&] (int y, const Rgba& v) { result.at (x, y) = v; });
                }
            }

            return result;
        }

        juce::Image toImage (std::uint32_t ditherSeed) const
        {
            juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);
            juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
            juce::Random dither ((juce::int64) ditherSeed);

            for (int y = 0; y < imageHeight; ++y)
                for (int x = 0; x < imageWidth; ++x)
                {
                    const Rgba& v = at (x, y);
                    const float noise = dither.nextFloat() - 0.5f;   // hides banding in soft glows
                    const auto quantise = [noise] (float c) {
                        return (juce::uint8) juce::jlimit (0, 255, (int) std::floor (c * 255.0f + 0.5f + noise));
                    };

                    auto alpha = quantise (clamp01 (v.a));
                    if (v.a <= 0.0f)
                        alpha = 0;

                    const auto channel = [&] (float c) { return std::min (alpha, quantise (clamp01 (c))); };
                    auto* p = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
                    p->setARGB (alpha, channel (v.r), channel (v.g), channel (v.b));
                }

            return image;
        }

        std::vector<Rgba> pixels;

    private:
        template <typename Store>
        static void boxLine (const std::vector<Rgba>& line, int length, int radius, Store&& store)
        {
            Rgba sum;
            const float scale = 1.0f / (float) (2 * radius + 1);

            const auto addTo = [] (Rgba& s, const Rgba& v, float sign) {
                s.r += sign * v.r; s.g += sign * v.g; s.b += sign * v.b; s.a += sign * v.a;
            };

            for (int i = 0; i <= radius && i < length; ++i)
                addTo (sum, line[(size_t) i], 1.0f);

            for (int i = 0; i < length; ++i)
            {
                store (i, Rgba { std::max (0.0f, sum.r * scale), std::max (0.0f, sum.g * scale),
                                 std::max (0.0f, sum.b * scale), std::max (0.0f, sum.a * scale) });

                const int entering = i + radius + 1;
                const int leaving = i - radius;
                if (entering < length)
                    addTo (sum, line[(size_t) entering], 1.0f);
                if (leaving >= 0)
                    addTo (sum, line[(size_t) leaving], -1.0f);
            }
        }
    };

    // Calls f (x, y, pixel) for every pixel with the pixel's centre in design units.
    template <typename Function>
    void forEachPixel (Layer& layer, Function&& f)
    {
        constexpr float unitsPerPixel = 1.0f / (float) pixelsPerUnit;

        for (int py = 0; py < imageHeight; ++py)
            for (int px = 0; px < imageWidth; ++px)
                f (((float) px + 0.5f) * unitsPerPixel, ((float) py + 0.5f) * unitsPerPixel, layer.at (px, py));
    }

    //==============================================================================================
    // The path of the glowing line: the arc, then the hairline along the band's lower edge.

    constexpr float arcLength = arcRadius * (arcEndDegrees - arcStartDegrees) * pi / 180.0f;
    constexpr float hairlineLength = bandEnd - padCentreX;
    constexpr float lineLength = arcLength + hairlineLength;

    struct LineSample
    {
        float distance;    // from the line, in design units
        float along;       // position along the whole line, 0 at the bottom edge
        bool inside;       // on the pad's side of the line
    };

    LineSample sampleLine (float x, float y)
    {
        const float dx = x - padCentreX, dy = y - padCentreY;
        const float radius = std::sqrt (dx * dx + dy * dy);
        const float angle = padAngleOf (x, y);

        LineSample best { 1.0e9f, 0.0f, false };

        if (angle >= arcStartDegrees && angle <= arcEndDegrees)
        {
            best = { std::abs (radius - arcRadius),
                     arcRadius * (angle - arcStartDegrees) * pi / 180.0f,
                     radius < arcRadius };
        }
        else
        {
            for (float endAngle : { arcStartDegrees, arcEndDegrees })
            {
                const auto end = pointAtPadAngle (endAngle, arcRadius);
                const float d = end.getDistanceFrom ({ x, y });
                if (d < best.distance)
                    best = { d, endAngle == arcStartDegrees ? 0.0f : arcLength, radius < arcRadius };
            }
        }

        // The hairline, from the top of the arc to the end of the band.
        const float hx = juce::jlimit (padCentreX, bandEnd, x);
        const float hd = juce::Point<float> (hx, bandHeight).getDistanceFrom ({ x, y });
        if (hd < best.distance)
            best = { hd, arcLength + (hx - padCentreX), y > bandHeight };

        return best;
    }

    // How brightly the line burns at a point along it: faint where it rises from the bottom edge,
    // strongest round the left of the pad, calmer along the top, flaring at the end of the band.
    float lineIntensity (float along)
    {
        const float rise = mix (0.18f, 1.0f, smoothStep (0.0f, 170.0f, along));
        const float calm = mix (1.0f, 0.62f, smoothStep (arcLength - 150.0f, lineLength - 40.0f, along));
        const float flare = 0.9f * std::exp (-std::pow ((along - (lineLength - 3.0f)) / 10.0f, 2.0f));
        const float shimmer = 1.0f + 0.08f * std::sin (along * 0.061f) * std::sin (along * 0.017f + 1.3f);
        return rise * calm * shimmer + flare;
    }

    // Narrower along the top, so the hairline reads as a thin filament.
    float lineWidthScale (float along)
    {
        return mix (1.0f, 0.55f, smoothStep (arcLength - 60.0f, arcLength + 120.0f, along));
    }

    //==============================================================================================
    // The dark region: the smoky panel outside the arc, the title block and the top band.

    float regionCoverage (float x, float y)
    {
        const float dx = x - padCentreX, dy = y - padCentreY;
        const float radius = std::sqrt (dx * dx + dy * dy);

        // Outside the arc, on the left half (below the diameter too, down to the bottom edge).
        const float outsideArc = smoothStep (arcRadius - 0.6f, arcRadius + 0.6f, radius)
                               * (1.0f - smoothStep (padCentreX - 1.0f, padCentreX + 1.0f, x));

        // The band along the top edge; its end is cut back on a slant towards the top, so it
        // tapers into the hot point where the sparks leave it.
        const float endAtThisHeight = bandEnd - 64.0f * std::pow (clamp01 (1.0f - y / bandHeight), 1.7f);
        const float inBand = (1.0f - smoothStep (bandHeight - 0.6f, bandHeight + 0.6f, y))
                           * (1.0f - smoothStep (endAtThisHeight - 1.2f, endAtThisHeight + 1.2f, x));

        return std::max (outsideArc, inBand);
    }

    // 1 where the title and the credit lines sit: black and free of smoke.
    float titleCalm (float x, float y)
    {
        const float horizontal = 1.0f - smoothStep (125.0f, 190.0f, x);
        const float vertical = 1.0f - smoothStep (100.0f, 134.0f, y);
        const float corner = 1.0f - smoothStep (0.0f, 0.6f, ((x / 190.0f) * (x / 190.0f) + (y / 130.0f) * (y / 130.0f)) - 0.55f);
        return clamp01 (std::max (horizontal * vertical, corner));
    }

    Layer drawSmokePanel()
    {
        const ValueNoise warpNoise (0x51a7e3u), smokeNoise (0x0b5c11u), grainNoise (0x7e11a9u);
        Layer layer;

        forEachPixel (layer, [&] (float x, float y, Rgba& pixel) {
            const float coverage = regionCoverage (x, y);
            if (coverage <= 0.0f)
                return;

            // Smoke: domain-warped fractal noise, stretched upwards so it rises in wisps.
            const float sx = x * 0.021f, sy = y * 0.0105f;
            const float wx = warpNoise.fractal (sx, sy, 4) - 0.5f;
            const float wy = warpNoise.fractal (sx + 5.2f, sy + 1.3f, 4) - 0.5f;
            const float field = smokeNoise.fractal (sx + 3.2f * wx, sy + 2.4f * wy - 0.35f * sx, 6, 0.55f);
            float smoke = smoothStep (0.28f, 0.78f, field);
            smoke = smoke * smoke * (0.5f + 0.5f * smokeNoise.fractal (x * 0.09f, y * 0.03f, 3));

            // Denser towards the left edge and the bottom, thinner in the top band.
            const float towardsEdge = mix (1.0f, 0.6f, smoothStep (0.0f, 140.0f, x));
            const float towardsBottom = mix (0.8f, 1.0f, smoothStep (60.0f, 300.0f, y));
            const float calm = titleCalm (x, y);
            const float bandThin = mix (0.4f, 1.0f, smoothStep (bandHeight - 4.0f, bandHeight + 8.0f, y));
            smoke *= towardsEdge * towardsBottom * bandThin * (1.0f - calm);

            // Light from the arc falls on the smoke near it.
            const LineSample line = sampleLine (x, y);
            const float lit = lineIntensity (line.along) * std::exp (-line.distance / 22.0f);

            // Base: near-black, a shade lifted away from the title; the band darkens to its top.
            const float fine = grainNoise.fractal (x * 0.8f, y * 0.8f, 2) - 0.5f;
            float base = mix (0.052f, 0.028f, calm) + 0.006f * fine;
            if (y < bandHeight + 1.0f)
                base *= mix (0.7f, 1.15f, y / bandHeight);

            const float grey = base + smoke * 0.24f;
            const float warm = lit * (0.05f + smoke * 0.32f);

            float r = grey * 0.96f + warm * 1.0f;
            float g = grey * 0.96f + warm * 0.42f;
            float b = grey * 1.06f + warm * 0.10f;

            // A faint vertical sheen, lighter at the top like the editor's background.
            const float sheen = 1.0f + 0.18f * (1.0f - smoothStep (0.0f, 200.0f, y)) * (1.0f - calm);
            r *= sheen; g *= sheen; b *= sheen;

            pixel = { clamp01 (r) * coverage, clamp01 (g) * coverage, clamp01 (b) * coverage, coverage };
        });

        return layer;
    }

    //==============================================================================================
    // The glowing line itself, computed from its distance field.

    Layer drawGlowingLine()
    {
        Layer layer;

        forEachPixel (layer, [&] (float x, float y, Rgba& pixel) {
            const LineSample line = sampleLine (x, y);
            if (line.distance > 60.0f)
                return;

            const float intensity = lineIntensity (line.along);
            const float width = lineWidthScale (line.along);
            const float d = line.distance;

            // The glow spills freely over the smoke and is held tight on the pad's side.
            const float haloReach = (line.inside ? 3.2f : 11.0f) * width;
            const float mistReach = (line.inside ? 5.0f : 26.0f);

            const float core = std::exp (-std::pow (d / (0.55f * width), 2.0f));
            const float body = std::exp (-std::pow (d / (1.5f * width), 2.0f));
            const float halo = std::exp (-d / haloReach);
            const float mist = std::exp (-d / mistReach) * (1.0f - smoothStep (35.0f, 60.0f, d));

            Rgba light;
            const auto add = [&light] (juce::Colour colour, float amount) {
                light.r += colour.getFloatRed() * amount;
                light.g += colour.getFloatGreen() * amount;
                light.b += colour.getFloatBlue() * amount;
                light.a += amount;
            };

            add (hotWhite, 0.85f * core * std::min (1.0f, intensity));
            add (emberOrange, 0.75f * body * intensity);
            add (emberOrange, 0.34f * halo * intensity);
            add (deepOrange, 0.13f * mist * intensity);

            light.a = clamp01 (light.a);
            light.r = std::min (light.a, light.r);
            light.g = std::min (light.a, light.g);
            light.b = std::min (light.a, light.b);
            pixel = light;
        });

        return layer;
    }

    //==============================================================================================
    // Tick marks outside the arc: every 5 degrees, longer on the pad's 15-degree spokes.

    Layer drawTicks()
    {
        return Layer::drawn ([] (juce::Graphics& g) {
            constexpr float inner = arcRadius + 4.0f;

            for (int degrees = -107; degrees <= -34; ++degrees)
            {
                const bool major = degrees % 15 == 0;
                const bool middle = ! major && degrees % 5 == 0;
                const float length = major ? 7.5f : (middle ? 4.5f : 2.2f);

                // Fade out before the ticks would crowd the title, and where the arc rises from the bottom.
                const float fadeTop = 1.0f - smoothStep (-52.0f, -33.0f, (float) degrees);
                const float fadeBottom = mix (0.55f, 1.0f, smoothStep (-108.0f, -96.0f, (float) degrees));
                const float alpha = (major ? 1.0f : (middle ? 0.8f : 0.42f)) * fadeTop * fadeBottom;

                const auto a = pointAtPadAngle ((float) degrees, inner);
                const auto b = pointAtPadAngle ((float) degrees, inner + length);
                g.setColour (juce::Colour (0xFFFFD6AA).withAlpha (alpha));
                g.drawLine ({ a, b }, major ? 1.1f : (middle ? 0.75f : 0.5f));
            }

            // Fine guide circles that carry the ticks, and an outer ring further out.
            const auto ring = [&g] (float radius, float fromDegrees, float toDegrees, juce::Colour colour, float thickness) {
                juce::Path path;
                path.addCentredArc (padCentreX, padCentreY, radius, radius, 0.0f,
                                    fromDegrees * pi / 180.0f, toDegrees * pi / 180.0f, true);
                juce::ColourGradient fade (colour.withAlpha (0.0f), pointAtPadAngle (fromDegrees, radius),
                                           colour.withAlpha (0.0f), pointAtPadAngle (toDegrees, radius), false);
                fade.addColour (0.3, colour);
                fade.addColour (0.7, colour);
                g.setGradientFill (fade);
                g.strokePath (path, juce::PathStrokeType (thickness));
            };

            ring (inner, -110.0f, -30.0f, juce::Colour (0xFFFFC890).withAlpha (0.30f), 0.45f);
            ring (inner + 13.0f, -104.0f, -46.0f, juce::Colour (0xFFFFC890).withAlpha (0.16f), 0.5f);
        });
    }

    //==============================================================================================
    // Sparks streaming to the right from the end of the band.

    Layer drawSparks()
    {
        return Layer::drawn ([] (juce::Graphics& g) {
            juce::Random random (0x5ea4c5);
            const juce::Point<float> source { bandEnd - 2.0f, bandHeight };
            const float sparkBaseline = bandHeight - 1.6f;   // just above the buttons below

            for (int i = 0; i < 26; ++i)
            {
                const float length = 14.0f + std::pow (random.nextFloat(), 1.6f) * 118.0f;
                const float rise = (random.nextFloat() - 0.62f) * 0.22f;   // gentle slope, mostly up
                const float bend = (random.nextFloat() - 0.5f) * 6.0f;
                const float startX = source.x + 2.0f + random.nextFloat() * 16.0f;
                const float startY = sparkBaseline + (random.nextFloat() - 0.6f) * 2.0f;

                float endX = startX + length;
                float endY = startY + rise * length;
                endX = std::min (endX, 646.0f);
                endY = juce::jlimit (9.0f, sparkBaseline, endY);

                juce::Path spark;
                spark.startNewSubPath (startX, startY);
                spark.quadraticTo ((startX + endX) * 0.5f, (startY + endY) * 0.5f + bend * 0.3f, endX, endY);

                const float strength = 0.35f + 0.65f * random.nextFloat();
                juce::ColourGradient fade (juce::Colour (0xFFFFC070).withAlpha (0.8f * strength), startX, startY,
                                           emberOrange.withAlpha (0.0f), endX, endY, false);
                fade.addColour (0.35, emberOrange.withAlpha (0.55f * strength));
                g.setGradientFill (fade);
                g.strokePath (spark, juce::PathStrokeType (0.35f + 0.5f * random.nextFloat(),
                                                           juce::PathStrokeType::curved,
                                                           juce::PathStrokeType::rounded));
            }

            // Loose embers.
            for (int i = 0; i < 22; ++i)
            {
                const float t = std::pow (random.nextFloat(), 1.3f);
                const float x = source.x + 6.0f + t * 128.0f;
                const float y = juce::jlimit (8.0f, sparkBaseline, sparkBaseline + (random.nextFloat() - 0.7f) * (4.0f + t * 26.0f));
                const float size = 0.5f + random.nextFloat() * 0.9f;
                g.setColour (juce::Colour (0xFFFFB060).withAlpha ((1.0f - t * 0.8f) * (0.3f + 0.6f * random.nextFloat())));
                g.fillEllipse (x - size * 0.5f, y - size * 0.5f, size, size);
            }

            // The hot point where the band ends.
            juce::ColourGradient hot (hotWhite.withAlpha (0.9f), source.x, source.y,
                                      emberOrange.withAlpha (0.0f), source.x + 5.0f, source.y, true);
            g.setGradientFill (hot);
            g.fillEllipse (source.x - 5.0f, source.y - 5.0f, 10.0f, 10.0f);
        });
    }

    //==============================================================================================
    // Lettering.

    juce::Font loadFont (const juce::String& fileName, float height, bool bold)
    {
        for (const auto* folder : { "/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts/truetype/dejavu",
                                    "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu" })
        {
            const juce::File file = juce::File (folder).getChildFile (fileName);
            juce::MemoryBlock data;
            if (file.existsAsFile() && file.loadFileAsData (data))
                if (auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize()))
                    return juce::Font (typeface).withHeight (height);
        }

        return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, bold ? juce::Font::bold : juce::Font::plain);
    }

    float widthOf (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        return glyphs.getBoundingBox (0, -1, true).getWidth();
    }

    // Tracking that makes text exactly the given width.
    juce::Font trackedToWidth (juce::Font font, const juce::String& text, float width)
    {
        const float plain = widthOf (font.withExtraKerningFactor (0.0f), text);
        const float gaps = (float) juce::jmax (1, text.length() - 1);
        return font.withExtraKerningFactor ((width - plain) / (gaps * font.getHeight()));
    }

    Layer drawTitle()
    {
        return Layer::drawn ([] (juce::Graphics& g) {
            constexpr float left = 24.0f;

            // Product name.
            const juce::String name ("QUILLANE");
            const juce::Font nameFont = loadFont ("DejaVuSans-Bold.ttf", 25.0f, true).withExtraKerningFactor (0.07f);
            const float nameWidth = widthOf (nameFont, name);
            const float nameBaseline = 41.0f;
            const float capTop = nameBaseline - nameFont.getHeight() * 0.626f;

            g.setGradientFill (juce::ColourGradient (titleLight, 0.0f, capTop, titleShade, 0.0f, nameBaseline, false));
            g.setFont (nameFont);
            g.drawSingleLineText (name, juce::roundToInt (left), juce::roundToInt (nameBaseline));

            // "FREE" badge beside it, at cap height.
            const juce::Font badgeFont = loadFont ("DejaVuSans-Bold.ttf", 8.4f, true).withExtraKerningFactor (0.16f);
            const float badgeTextWidth = widthOf (badgeFont, "FREE");
            const juce::Rectangle<float> badge (left + nameWidth + 6.0f, capTop + 0.2f, badgeTextWidth + 8.0f, 9.6f);
            g.setColour (emberOrange.withAlpha (0.16f));
            g.fillRoundedRectangle (badge, 2.0f);
            g.setColour (emberOrange.withAlpha (0.9f));
            g.drawRoundedRectangle (badge.reduced (0.35f), 2.0f, 0.7f);
            g.setColour (juce::Colour (0xFFFFB066));
            g.setFont (badgeFont);
            g.drawText ("FREE", badge.translated (0.7f, 0.3f), juce::Justification::centred, false);

            // Maker, set to the width of the product name.
            const juce::String maker ("TALLOWMERE AUDIO");
            const juce::Font makerFont = trackedToWidth (loadFont ("DejaVuSans.ttf", 8.6f, false), maker, nameWidth - 1.0f);
            g.setColour (juce::Colour (0xFFCFC9C0).withAlpha (0.82f));
            g.setFont (makerFont);
            g.drawSingleLineText (maker, juce::roundToInt (left), 54);

            // A hairline under the maker, glowing out from the left.
            juce::ColourGradient rule (emberOrange.withAlpha (0.85f), left, 0.0f,
                                       emberOrange.withAlpha (0.0f), left + nameWidth + 30.0f, 0.0f, false);
            g.setGradientFill (rule);
            g.fillRect (juce::Rectangle<float> (left, 60.0f, nameWidth + 30.0f, 0.6f));
        });
    }

    //==============================================================================================

    // Clears the pad's disc and the controls' areas, with a fine soft edge.
    void keepAreasClear (Layer& layer)
    {
        forEachPixel (layer, [] (float x, float y, Rgba& pixel) {
            float keep = 1.0f;

            const float dx = x - padCentreX, dy = y - padCentreY;
            if (y <= padCentreY + 1.0f)
                keep *= smoothStep (discKeepOut - 0.5f, discKeepOut + 0.5f, std::sqrt (dx * dx + dy * dy));

            // Clear inside each area, and fade to it over a short distance outside.
            for (const auto& area : keepClear)
            {
                const float outsideX = std::max ({ area.getX() - x, x - area.getRight(), 0.0f });
                const float outsideY = std::max ({ area.getY() - y, y - area.getBottom(), 0.0f });
                const float distance = std::sqrt (outsideX * outsideX + outsideY * outsideY);
                keep *= area.contains (x, y) ? 0.0f : smoothStep (0.0f, 7.0f, distance);
            }

            pixel = { pixel.r * keep, pixel.g * keep, pixel.b * keep, pixel.a * keep };
        });
    }

    juce::Image drawArtwork()
    {
        Layer artwork = drawSmokePanel();

        const Layer line = drawGlowingLine();
        artwork.addLight (line, 1.0f);

        const Layer ticks = drawTicks();
        artwork.addLight (ticks.blurred (3), 0.9f);
        artwork.paintOver (ticks);

        const Layer sparks = drawSparks();
        artwork.addLight (sparks.blurred (4), 1.3f);
        artwork.addLight (sparks, 1.0f);

        const Layer title = drawTitle();
        artwork.paintOver (title);

        keepAreasClear (artwork);
        return artwork.toImage (0x0d1ce5u);
    }

    //==============================================================================================
    // The preview: the artwork as the editor shows it at its design size.

    juce::Image drawPreview (const juce::Image& artwork, int scale, bool withGuides)
    {
        // Laid out as the editor does at a window of scale x the design size: positions scale,
        // the painted texts keep their pixel sizes.
        const float s = (float) scale;
        const int width = designWidth * scale, height = designHeight * scale;
        juce::Image preview (juce::Image::ARGB, width, height, true);
        juce::Graphics g (preview);

        juce::ColourGradient background (juce::Colour (0xFF4C4C54), 0.0f, 0.0f,
                                         juce::Colour (0xFF0C0C0E), 0.0f, (float) height, false);
        background.addColour (0.3, juce::Colour (0xFF38383F));
        background.addColour (0.65, juce::Colour (0xFF202024));
        g.setGradientFill (background);
        g.fillRect (0, 0, width, height);

        const juce::Rectangle<float> padBounds ((float) juce::roundToInt (padX * s), padY * s, padSize * s, padSize * s);
        juce::Path shadowShape;
        shadowShape.addEllipse (padBounds.expanded (4.0f));
        juce::DropShadow (juce::Colour (0x73000000), 24, { 0, 8 }).drawForPath (g, shadowShape);

        g.setOpacity (1.0f);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (artwork, 0, 0, width, height, 0, 0, artwork.getWidth(), artwork.getHeight());

        // A stand-in for the pad: the shaded half-disc with its rings and outline.
        const auto centre = padBounds.getCentre();
        const float radius = padBounds.getWidth() * 0.48f;
        juce::Path halfDisc;
        halfDisc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, -pi * 0.5f, pi * 0.5f, true);
        halfDisc.closeSubPath();
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (halfDisc);
            const juce::Colour base (0xFF2C2C31);
            const float shades[] = { 0.06f, 0.11f, 0.16f, 0.22f };
            for (int n = 4; n >= 1; --n)
            {
                const float r = (float) n * radius * 0.25f;
                g.setColour (base.brighter (shades[4 - n]));
                g.fillEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
            }
            g.setColour (juce::Colours::white.withAlpha (0.1f));
            for (int n = 1; n <= 4; ++n)
            {
                const float r = (float) n * radius * 0.25f;
                g.drawEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r, 1.0f);
            }
        }
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.strokePath (halfDisc, juce::PathStrokeType (2.0f));

        // The texts the editor paints over the artwork, and its two status lines.
        const auto box = [s] (float x, float y, float w, float h) {
            return juce::Rectangle<int> ((int) (x * s), (int) (y * s), (int) (w * s), (int) (h * s));
        };
        g.setColour (juce::Colour (0x99FFFFFF));
        g.setFont (juce::Font (10.0f, juce::Font::bold));
        g.drawText ("by Osmundsen", box (24, 70, 180, 16), juce::Justification::left, true);
        g.drawText ("FREE EDITION", box (24, 86, 80, 16), juce::Justification::left, true);
        g.setFont (juce::Font (11.0f, juce::Font::bold));
        g.drawText ("Editing: Instance", box (200, 3, 200, 20), juce::Justification::centred, true);
        g.setColour (juce::Colour (0x4CFFFFFF));
        g.drawText ("Instances: 1", box (495.5f, 1, 120, 18), juce::Justification::centred, true);

        if (withGuides)
        {
            g.setColour (juce::Colours::cyan.withAlpha (0.5f));
            for (const auto& area : keepClear)
                g.drawRect (area * s, 1.0f);
            g.drawRect (creditArea * s, 1.0f);
        }

        return preview;
    }

    /** The application icon: the pad's half-disc under its glowing orange arc, with one marker,
        on the window's dark ground. */
    juce::Image drawIcon (int size)
    {
        juce::Image icon (juce::Image::ARGB, size, size, true);
        juce::Graphics g (icon);
        const auto s = (float) size / 256.0f;

        const juce::Rectangle<float> tile (8.0f * s, 8.0f * s, 240.0f * s, 240.0f * s);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2c31), tile.getCentreX(), tile.getY(),
                                                 juce::Colour (0xff121215), tile.getCentreX(), tile.getBottom(), false));
        g.fillRoundedRectangle (tile, 44.0f * s);

        const juce::Point<float> centre (128.0f * s, 172.0f * s);
        const auto radius = 92.0f * s;
        juce::Path disc;
        disc.addPieSegment (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius,
                            -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, 0.0f);
        g.setColour (juce::Colour (0xff3a3a41));
        g.fillPath (disc);

        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f,
                           -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
        for (const auto& [width, alpha] : { std::pair { 22.0f, 0.12f }, { 12.0f, 0.3f }, { 5.0f, 1.0f } })
        {
            g.setColour (juce::Colour (0xffff8c28).withAlpha (alpha));
            g.strokePath (arc, juce::PathStrokeType (width * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        const auto markerAngle = juce::degreesToRadians (-35.0f);
        const auto marker = centre + juce::Point<float> (std::sin (markerAngle), -std::cos (markerAngle)) * 0.55f * radius;
        g.setColour (juce::Colours::white);
        g.fillEllipse (juce::Rectangle<float> (26.0f * s, 26.0f * s).withCentre (marker));
        g.setColour (juce::Colour (0xffff8c28));
        g.fillEllipse (juce::Rectangle<float> (9.0f * s, 9.0f * s).withCentre (marker));
        return icon;
    }

    // Writes the image as PNG; leaves an identical file untouched, so builds that embed it
    // do not redo their work.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream encoded;
        juce::PNGImageFormat png;
        if (! png.writeImageToStream (image, encoded))
            return false;

        juce::MemoryBlock existing;
        if (file.existsAsFile() && file.loadFileAsData (existing) && existing == encoded.getMemoryBlock())
            return true;

        return file.getParentDirectory().createDirectory()
            && file.replaceWithData (encoded.getData(), encoded.getDataSize());
    }

    int usage()
    {
        std::cerr << "usage: QuillaneArtwork <output.png> [--preview <preview.png> [--preview-scale 1|2|3] [--guides]] [--icon <icon.png>]\n";
        return 2;
    }
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::String outputPath, previewPath, iconPath;
    int previewScale = 1;
    bool guides = false;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);

        if (argument == "--preview" && i + 1 < argc)
            previewPath = argv[++i];
        else if (argument == "--preview-scale" && i + 1 < argc)
            previewScale = juce::jlimit (1, 3, juce::String (argv[++i]).getIntValue());
        else if (argument == "--guides")
            guides = true;
        else if (argument == "--icon" && i + 1 < argc)
            iconPath = argv[++i];
        else if (outputPath.isEmpty() && ! argument.startsWith ("--"))
            outputPath = argument;
        else
            return usage();
    }

    if (outputPath.isEmpty())
        return usage();

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const juce::Image artwork = drawArtwork();

    if (! writePng (artwork, cwd.getChildFile (outputPath)))
    {
        std::cerr << "could not write " << outputPath << "\n";
        return 1;
    }

    if (previewPath.isNotEmpty() && ! writePng (drawPreview (artwork, previewScale, guides), cwd.getChildFile (previewPath)))
    {
        std::cerr << "could not write " << previewPath << "\n";
        return 1;
    }

    constexpr int iconSize = 256;
    if (iconPath.isNotEmpty() && ! writePng (drawIcon (iconSize), cwd.getChildFile (iconPath)))
    {
        std::cerr << "could not write " << iconPath << "\n";
        return 1;
    }

    return 0;
}
