#include "src/library/NeuQuant.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "src/core/base/DebugLogger.h"

namespace tesselka {

namespace {
constexpr int kMinSampleFactor = 1;
constexpr int kMaxSampleFactor = 30;
}  // namespace

NeuQuant::Schedule NeuQuant::LearningSchedule(int lengthcount, int samplefac) {
    Schedule schedule;
    lengthcount = std::max(lengthcount, 0);
    const bool small = lengthcount < minpicturebytes;
    // A small picture is learned from every pixel, in order.
    schedule.samplefac = small ? 1 : std::clamp(samplefac, kMinSampleFactor, kMaxSampleFactor);
    schedule.alphadec = 30 + (schedule.samplefac - 1) / 3;
    schedule.samples = lengthcount / (3 * schedule.samplefac);
    schedule.delta = std::max(schedule.samples / ncycles, 1);
    if (small) {
        schedule.step = 3;
    } else if (lengthcount % prime1 != 0) {
        schedule.step = 3 * prime1;
    } else if (lengthcount % prime2 != 0) {
        schedule.step = 3 * prime2;
    } else if (lengthcount % prime3 != 0) {
        schedule.step = 3 * prime3;
    } else {
        schedule.step = 3 * prime4;
    }
    return schedule;
}

NeuQuant::NeuQuant(std::span<const std::uint8_t> picture, int length, int sampleFactor, int colorsCount)
    : thepicture(picture) {
    // The learning loop reads three bytes at every position it visits, up to
    // the length it is told: a length past the bytes, or one that ends inside
    // a pixel, would read beyond the picture.
    const auto available = static_cast<long long>(std::min<std::size_t>(
        picture.size(), static_cast<std::size_t>(std::numeric_limits<int>::max())));
    const long long bounded = std::clamp<long long>(length, 0, available);
    lengthcount = static_cast<int>(bounded - bounded % 3);
    if (lengthcount != length) {
        DebugLogger::LogWarning("NeuQuant: a length of " + std::to_string(length) + " bytes for a picture of " +
                                std::to_string(picture.size()) + " bytes; learning " +
                                std::to_string(lengthcount));
    }
    samplefac = std::clamp(sampleFactor, kMinSampleFactor, kMaxSampleFactor);
    if (samplefac != sampleFactor) {
        DebugLogger::LogWarning("NeuQuant: sampling factor " + std::to_string(sampleFactor) + " becomes " +
                                std::to_string(samplefac));
    }
    // The start values and frequencies divide by the size: no network may be empty.
    netsize = std::clamp(colorsCount, 1, kMaxNetSize);
    if (netsize != colorsCount) {
        DebugLogger::LogWarning("NeuQuant: " + std::to_string(colorsCount) + " colours asked; the network has " +
                                std::to_string(netsize));
    }
    maxnetpos = netsize - 1;
    initrad = netsize >> 3;
    initradius = initrad * radiusbias;

    network.resize(static_cast<std::size_t>(netsize));
    bias.assign(static_cast<std::size_t>(netsize), 0);
    freq.assign(static_cast<std::size_t>(netsize), intbias / netsize);
    radpower.assign(static_cast<std::size_t>(initrad), 0);
    for (int i = 0; i < netsize; ++i) {
        const int start = (i << (netbiasshift + 8)) / netsize;
        network[i] = {start, start, start, i};
    }
}

std::vector<std::uint8_t> NeuQuant::Process() {
    if (m_colorMap.empty()) {
        Learn();
        Unbiasnet();
        Inxbuild();
        m_colorMap = ColorMap();
    }
    return m_colorMap;
}

void NeuQuant::FillRadpower(int rad, int alpha) {
    for (int i = 0; i < rad; ++i) {
        radpower[i] = alpha * (((rad * rad - i * i) * radbias) / (rad * rad));
    }
}

void NeuQuant::Learn() {
    const Schedule schedule = LearningSchedule(lengthcount, samplefac);
    samplefac = schedule.samplefac;
    alphadec = schedule.alphadec;

    int alpha = initalpha;
    int radius = initradius;
    int rad = radius >> radiusbiasshift;
    if (rad <= 1) rad = 0;
    FillRadpower(rad, alpha);

    std::size_t pos = 0;
    const auto length = static_cast<std::size_t>(lengthcount);
    const auto step = static_cast<std::size_t>(schedule.step);
    for (int i = 0; i < schedule.samples;) {
        const int b = thepicture[pos] << netbiasshift;
        const int g = thepicture[pos + 1] << netbiasshift;
        const int r = thepicture[pos + 2] << netbiasshift;
        const int j = Contest(b, g, r);

        Altersingle(alpha, j, b, g, r);
        if (rad != 0) Alterneigh(rad, j, b, g, r);

        pos += step;
        if (pos >= length) pos -= length;

        ++i;
        if (i % schedule.delta == 0) {
            alpha -= alpha / alphadec;
            radius -= radius / radiusdec;
            rad = radius >> radiusbiasshift;
            if (rad <= 1) rad = 0;
            FillRadpower(rad, alpha);
        }
    }
}

// The closest neuron (least distance) gains frequency; the returned one is
// the best after the bias, which holds frequently chosen neurons back so
// that every neuron ends up with a share of the picture.
int NeuQuant::Contest(int b, int g, int r) {
    int bestd = std::numeric_limits<int>::max();
    int bestbiasd = bestd;
    int bestpos = 0;
    int bestbiaspos = 0;
    for (int i = 0; i < netsize; ++i) {
        const auto& n = network[i];
        const int dist = std::abs(n[0] - b) + std::abs(n[1] - g) + std::abs(n[2] - r);
        if (dist < bestd) {
            bestd = dist;
            bestpos = i;
        }
        const int biasdist = dist - (bias[i] >> (intbiasshift - netbiasshift));
        if (biasdist < bestbiasd) {
            bestbiasd = biasdist;
            bestbiaspos = i;
        }
        const int betafreq = freq[i] >> betashift;
        freq[i] -= betafreq;
        bias[i] += betafreq << gammashift;
    }
    freq[bestpos] += beta;
    bias[bestpos] -= betagamma;
    return bestbiaspos;
}

void NeuQuant::Altersingle(int alpha, int i, int b, int g, int r) {
    auto& n = network[i];
    n[0] -= (alpha * (n[0] - b)) / initalpha;
    n[1] -= (alpha * (n[1] - g)) / initalpha;
    n[2] -= (alpha * (n[2] - r)) / initalpha;
}

void NeuQuant::Alterneigh(int rad, int i, int b, int g, int r) {
    auto pull = [b, g, r](std::array<int, 4>& p, int a) {
        p[0] -= (a * (p[0] - b)) / alpharadbias;
        p[1] -= (a * (p[1] - g)) / alpharadbias;
        p[2] -= (a * (p[2] - r)) / alpharadbias;
    };
    const int lo = std::max(i - rad, -1);
    const int hi = std::min(i + rad, netsize);
    int j = i + 1;
    int k = i - 1;
    int m = 1;
    while (j < hi || k > lo) {
        const int a = radpower[m++];
        if (j < hi) pull(network[j++], a);
        if (k > lo) pull(network[k--], a);
    }
}

// Back to byte components (every component is a blend of pixel bytes, so
// it stays within 0..255 << netbiasshift), and each neuron remembers its
// place before the sort.
void NeuQuant::Unbiasnet() {
    for (int i = 0; i < netsize; ++i) {
        auto& n = network[i];
        n[0] >>= netbiasshift;
        n[1] >>= netbiasshift;
        n[2] >>= netbiasshift;
        n[3] = i;
    }
}

// Sorts the network by green (a selection sort, as published, so equal
// greens keep a fixed order) and records where each green value's
// neurons begin.
void NeuQuant::Inxbuild() {
    int previouscol = 0;
    int startpos = 0;
    for (int i = 0; i < netsize; ++i) {
        int smallpos = i;
        int smallval = network[i][1];
        for (int j = i + 1; j < netsize; ++j) {
            if (network[j][1] < smallval) {
                smallpos = j;
                smallval = network[j][1];
            }
        }
        if (i != smallpos) std::swap(network[i], network[smallpos]);
        if (smallval != previouscol) {
            netindex[previouscol] = (startpos + i) >> 1;
            for (int j = previouscol + 1; j < smallval; ++j) netindex[j] = i;
            previouscol = smallval;
            startpos = i;
        }
    }
    netindex[previouscol] = (startpos + maxnetpos) >> 1;
    for (int j = previouscol + 1; j < 256; ++j) netindex[j] = maxnetpos;
}

std::vector<std::uint8_t> NeuQuant::ColorMap() const {
    std::vector<int> index(static_cast<std::size_t>(netsize));
    for (int i = 0; i < netsize; ++i) index[network[i][3]] = i;
    std::vector<std::uint8_t> map;
    map.reserve(static_cast<std::size_t>(3 * netsize));
    for (int i = 0; i < netsize; ++i) {
        const auto& n = network[index[i]];
        for (int c = 0; c < 3; ++c) map.push_back(static_cast<std::uint8_t>(n[c]));
    }
    return map;
}

int NeuQuant::Map(int c0, int c1, int c2) const {
    c0 = std::clamp(c0, 0, 255);
    c1 = std::clamp(c1, 0, 255);
    c2 = std::clamp(c2, 0, 255);
    // The largest distance between two pixels is 3 x 255, so the first
    // neuron looked at always becomes the best.
    int bestd = 1000;
    int best = 0;
    // Summed in full at once: the published early exit after two
    // components decides nothing the full sum does not, and a sum without
    // branches is quicker than a mispredicted exit.
    auto consider = [&](const std::array<int, 4>& p, int greenDistance) {
        const int dist = std::abs(greenDistance) + std::abs(p[0] - c0) + std::abs(p[2] - c2);
        const bool better = dist < bestd;
        bestd = better ? dist : bestd;
        best = better ? p[3] : best;
    };
    int i = netindex[c1];
    int j = i - 1;
    while (i < netsize || j >= 0) {
        if (i < netsize) {
            const int dist = network[i][1] - c1;
            if (dist >= bestd) {
                i = netsize;
            } else {
                consider(network[i++], dist);
            }
        }
        if (j >= 0) {
            const int dist = c1 - network[j][1];
            if (dist >= bestd) {
                j = -1;
            } else {
                consider(network[j--], dist);
            }
        }
    }
    return best;
}

}  // namespace tesselka
