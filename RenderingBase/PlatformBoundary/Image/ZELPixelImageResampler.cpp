#include "ZELPixelImageResampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

ZELPixelImageResampler::Taps ZELPixelImageResampler::MakeTaps(int sourceSize, int targetSize)
{
    Taps taps;
    taps.first.resize(targetSize);
    taps.count.resize(targetSize);
    taps.start.resize(targetSize);
    const double scale = double(sourceSize) / double(targetSize);
    for (int i = 0; i < targetSize; ++i) {
        taps.start[i] = static_cast<int>(taps.weights.size());
        if (targetSize < sourceSize) {
            // Output pixel i covers [a, b) of the source.
            const double a = i * scale, b = std::min(double(sourceSize), (i + 1) * scale);
            const int j0 = static_cast<int>(std::floor(a));
            const int j1 = std::min(sourceSize, static_cast<int>(std::ceil(b)));
            taps.first[i] = j0;
            taps.count[i] = j1 - j0;
            for (int j = j0; j < j1; ++j) {
                const double covered = std::min(b, double(j + 1)) - std::max(a, double(j));
                taps.weights.push_back(static_cast<float>(covered / scale));
            }
        } else {
            // Centre of output pixel i in source pixel coordinates.
            const double c = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(sourceSize - 1));
            const int j0 = static_cast<int>(std::floor(c));
            const double t = c - j0;
            taps.first[i] = j0;
            if (j0 + 1 < sourceSize && t > 0.0) {
                taps.count[i] = 2;
                taps.weights.push_back(static_cast<float>(1.0 - t));
                taps.weights.push_back(static_cast<float>(t));
            } else {
                taps.count[i] = 1;
                taps.weights.push_back(1.0f);
            }
        }
    }
    return taps;
}

namespace {

// A non-negative sum to 8 bits, as std::lround and a clamp would give it: in double the
// half added is exact for every float, so truncation rounds halves up, and no call is made.
inline unsigned char ToByte(float v)
{
    if (!(v > 0.0f))
        return 0;
    const double rounded = double(v) + 0.5;
    return rounded >= 255.0 ? 255 : static_cast<unsigned char>(static_cast<int>(rounded));
}

// Both passes for pictures of `Channels` bytes a pixel; `Alpha` says whether the last one
// is alpha. The arithmetic is the general one, in the same order: without alpha every
// colour is weighted by 1, which changes no bit, so the result is the same to the byte.
template <int Channels, bool Alpha>
void ResamplePixels(const unsigned char* source, int sw, int sh, unsigned char* target, int dw, int dh,
                    const ZELPixelImageResampler::Taps& across, const ZELPixelImageResampler::Taps& down)
{
    constexpr int alphaChannel = Alpha ? Channels - 1 : -1;
    std::vector<float> middle(std::size_t(dw) * sh * Channels);
    for (int y = 0; y < sh; ++y) {
        const unsigned char* row = source + std::size_t(y) * sw * Channels;
        float* out = middle.data() + std::size_t(y) * dw * Channels;
        for (int x = 0; x < dw; ++x, out += Channels) {
            float sum[Channels] = {};
            const float* w = &across.weights[across.start[x]];
            const unsigned char* p = row + std::size_t(across.first[x]) * Channels;
            for (int k = 0; k < across.count[x]; ++k, p += Channels) {
                if constexpr (Alpha) {
                    const float a = p[alphaChannel] * (1.0f / 255.0f);
                    for (int c = 0; c < Channels; ++c)
                        sum[c] += w[k] * (c == alphaChannel ? float(p[c]) : p[c] * a);
                } else {
                    for (int c = 0; c < Channels; ++c)
                        sum[c] += w[k] * float(p[c]);
                }
            }
            for (int c = 0; c < Channels; ++c)
                out[c] = sum[c];
        }
    }

    std::vector<float> sum(std::size_t(dw) * Channels);
    for (int y = 0; y < dh; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* w = &down.weights[down.start[y]];
        for (int k = 0; k < down.count[y]; ++k) {
            const float* row = middle.data() + std::size_t(down.first[y] + k) * dw * Channels;
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += w[k] * row[i];
        }
        unsigned char* out = target + std::size_t(y) * dw * Channels;
        for (int x = 0; x < dw; ++x) {
            const float* s = &sum[std::size_t(x) * Channels];
            if constexpr (Alpha) {
                const float a = s[alphaChannel] * (1.0f / 255.0f);
                for (int c = 0; c < Channels; ++c) {
                    const float v = c == alphaChannel ? s[c] : a > 0.0f ? s[c] / a : 0.0f;
                    out[std::size_t(x) * Channels + c] = ToByte(v);
                }
            } else {
                for (int c = 0; c < Channels; ++c)
                    out[std::size_t(x) * Channels + c] = ToByte(s[c]);
            }
        }
    }
}

} // namespace

void ZELPixelImageResampler::Resample(const unsigned char* source, int sw, int sh, unsigned char* target, int dw,
                                      int dh, int channels, int alphaChannel)
{
    const Taps across = MakeTaps(sw, dw);
    const Taps down = MakeTaps(sh, dh);
    // Alpha is the last channel of the formats that have one (grey and alpha, RGBA).
    const bool alpha = alphaChannel >= 0;
    switch (channels) {
    case 1:
        return ResamplePixels<1, false>(source, sw, sh, target, dw, dh, across, down);
    case 2:
        return alpha ? ResamplePixels<2, true>(source, sw, sh, target, dw, dh, across, down)
                     : ResamplePixels<2, false>(source, sw, sh, target, dw, dh, across, down);
    case 3:
        return ResamplePixels<3, false>(source, sw, sh, target, dw, dh, across, down);
    default:
        return alpha ? ResamplePixels<4, true>(source, sw, sh, target, dw, dh, across, down)
                     : ResamplePixels<4, false>(source, sw, sh, target, dw, dh, across, down);
    }
}
