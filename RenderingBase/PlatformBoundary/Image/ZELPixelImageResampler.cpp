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

void ZELPixelImageResampler::Resample(const unsigned char* source, int sw, int sh, unsigned char* target, int dw,
                                      int dh, int channels, int alphaChannel)
{
    const Taps across = MakeTaps(sw, dw);
    const Taps down = MakeTaps(sh, dh);
    const bool alpha = alphaChannel >= 0;

    // Horizontal pass into floats, colours premultiplied by alpha (0 ... 1).
    std::vector<float> middle(std::size_t(dw) * sh * channels);
    for (int y = 0; y < sh; ++y) {
        const unsigned char* row = source + std::size_t(y) * sw * channels;
        float* out = middle.data() + std::size_t(y) * dw * channels;
        for (int x = 0; x < dw; ++x, out += channels) {
            float sum[4] = {0, 0, 0, 0};
            const float* w = &across.weights[across.start[x]];
            const unsigned char* p = row + std::size_t(across.first[x]) * channels;
            for (int k = 0; k < across.count[x]; ++k, p += channels) {
                const float a = alpha ? p[alphaChannel] * (1.0f / 255.0f) : 1.0f;
                for (int c = 0; c < channels; ++c)
                    sum[c] += w[k] * (c == alphaChannel ? float(p[c]) : p[c] * a);
            }
            for (int c = 0; c < channels; ++c)
                out[c] = sum[c];
        }
    }

    // Vertical pass, then back from premultiplied colours to 8 bits.
    std::vector<float> sum(std::size_t(dw) * channels);
    for (int y = 0; y < dh; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* w = &down.weights[down.start[y]];
        for (int k = 0; k < down.count[y]; ++k) {
            const float* row = middle.data() + std::size_t(down.first[y] + k) * dw * channels;
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += w[k] * row[i];
        }
        unsigned char* out = target + std::size_t(y) * dw * channels;
        for (int x = 0; x < dw; ++x) {
            const float* s = &sum[std::size_t(x) * channels];
            const float a = alpha ? s[alphaChannel] * (1.0f / 255.0f) : 1.0f;
            for (int c = 0; c < channels; ++c) {
                float v = s[c];
                if (alpha && c != alphaChannel)
                    v = a > 0.0f ? v / a : 0.0f;
                out[std::size_t(x) * channels + c] =
                    static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
}
