#pragma once
// Small helpers used everywhere: null-safe callback invocation and an
// in-place shuffle with one shared generator.

#include <cstddef>
#include <random>
#include <utility>

namespace tesselka {

class SystemExtends {
public:
    // Invokes the callback with the arguments when it is set; an empty
    // callback does nothing. What the callback throws is not caught.
    template <class Callback, class... Args>
    static void SafeInvoke(const Callback& callback, Args&&... args) {
        if (callback) callback(std::forward<Args>(args)...);
    }

    // Fisher-Yates from the end: while n > 1, draw k in [0, n-1], decrease
    // n, swap elements k and n.
    template <class List>
    static void Shuffle(List& list) {
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t k = pick(Rng());
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // The shared generator, seeded from the clock at first use.
    static std::mt19937& Rng();
    // Restarts the shared generator from a fixed seed (tests).
    static void SeedForTesting(unsigned seed) { Rng().seed(seed); }
};

}  // namespace tesselka
