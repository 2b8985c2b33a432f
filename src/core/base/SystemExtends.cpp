/*
 * Keeps the one generator behind Shuffle as a function-local static.
 */
#include "src/core/base/SystemExtends.h"

#include <chrono>

namespace tesselka {

std::mt19937& SystemExtends::Rng() {
    static std::mt19937 rng(
        static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // Returned by reference, so every draw advances the shared sequence.
    return rng;
}

}  // namespace tesselka
