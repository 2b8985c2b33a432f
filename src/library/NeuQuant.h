#pragma once
// The NeuQuant neural-network colour quantiser: a
// one-dimensional self-organising map of `netsize` neurons trained on a
// sample of the picture's pixels, then sorted by its middle component so a
// pixel's nearest neuron is found by a short search outwards from its green
// value. Integer arithmetic throughout, so a picture always gives the same
// map. The network has as many neurons as colours are asked for (the
// classic form fixes 256).
//
// The three components of a pixel are passed as they stand in the picture
// (red, green, blue): learning treats them alike, the index is built on the
// middle one and the colour map gives them back in the same order.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tesselka {

class NeuQuant {
public:
    static constexpr int ncycles = 100;  // learning rate and radius fall this many times
    static constexpr int netbiasshift = 4;  // colour components are held with 4 extra bits
    static constexpr int intbiasshift = 16;  // frequency and bias fixed point
    static constexpr int intbias = 1 << intbiasshift;
    static constexpr int gammashift = 10;
    static constexpr int gamma = 1 << gammashift;
    static constexpr int betashift = 10;
    static constexpr int beta = intbias >> betashift;  // beta = 1/1024
    static constexpr int betagamma = intbias << (gammashift - betashift);
    static constexpr int radiusbiasshift = 6;
    static constexpr int radiusbias = 1 << radiusbiasshift;
    static constexpr int radiusdec = 30;  // the radius falls by 1/30 each time
    static constexpr int alphabiasshift = 10;
    static constexpr int initalpha = 1 << alphabiasshift;
    static constexpr int radbiasshift = 8;
    static constexpr int radbias = 1 << radbiasshift;
    static constexpr int alpharadbshift = alphabiasshift + radbiasshift;
    static constexpr int alpharadbias = 1 << alpharadbshift;
    // Picture strides that visit the pixels in a scattered order.
    static constexpr int prime1 = 499;
    static constexpr int prime2 = 491;
    static constexpr int prime3 = 487;
    static constexpr int prime4 = 503;
    static constexpr int minpicturebytes = 3 * prime4;
    // The network's size before any run, and the bounds of a request: at
    // least one neuron (the start values divide by the size), at most one
    // per value of a palette byte.
    static constexpr int kDefaultNetSize = 50;
    static constexpr int kMaxNetSize = 256;

    // How a picture of `lengthcount` bytes is learned at a sampling factor.
    struct Schedule {
        int samplefac = 1;    // after the small-picture rule
        int alphadec = 30;    // learning-rate decrement
        int samples = 0;      // pixels presented to the network
        int delta = 1;        // samples between reductions of rate and radius
        int step = 3;         // bytes from one sample to the next, wrapping
    };
    static Schedule LearningSchedule(int lengthcount, int samplefac);

    // `lengthcount` is bounded by the bytes given and rounded down to whole
    // pixels; the sampling factor to 1..30; the colour count to
    // 1..kMaxNetSize. Each is logged when it had to be changed.
    NeuQuant(std::span<const std::uint8_t> thepicture, int lengthcount, int samplefac, int colorsCount);

    // Trains the network and returns its colour map: three bytes per neuron,
    // in the neurons' order before sorting. A second call gives the same map.
    std::vector<std::uint8_t> Process();

    // The colour-map index of the entry nearest to a pixel (components
    // outside 0..255 are clamped). Meaningful after Process.
    int Map(int c0, int c1, int c2) const;

    int NetSize() const { return netsize; }
    int SampleFactor() const { return samplefac; }
    int LengthCount() const { return lengthcount; }
    int Alphadec() const { return alphadec; }
    const std::vector<int>& Radpower() const { return radpower; }
    const std::vector<int>& Bias() const { return bias; }
    const std::vector<int>& Freq() const { return freq; }

private:
    void Learn();
    int Contest(int b, int g, int r);
    void Altersingle(int alpha, int i, int b, int g, int r);
    void Alterneigh(int rad, int i, int b, int g, int r);
    void Unbiasnet();
    void Inxbuild();
    std::vector<std::uint8_t> ColorMap() const;
    void FillRadpower(int rad, int alpha);

    std::span<const std::uint8_t> thepicture;
    int lengthcount = 0;
    int samplefac = 1;

    int netsize = kDefaultNetSize;
    int maxnetpos = kDefaultNetSize - 1;
    int initrad = kDefaultNetSize >> 3;
    int initradius = (kDefaultNetSize >> 3) * radiusbias;

    // Per neuron: three components and, once trained, its index before sorting.
    std::vector<std::array<int, 4>> network;
    std::array<int, 256> netindex{};  // where the neurons of each green value begin
    std::vector<int> bias;
    std::vector<int> freq;
    std::vector<int> radpower;  // neighbourhood strength by distance
    int alphadec = 30;
    std::vector<std::uint8_t> m_colorMap;  // kept once trained
};

}  // namespace tesselka
