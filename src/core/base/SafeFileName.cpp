/*
 * Tests a name against a short list of ASCII characters, so path separators, spaces and non-ASCII
 * bytes are refused.
 */
#include "src/core/base/SafeFileName.h"

namespace tesselka {

bool IsSafeFileName(std::string_view name) {
    // Emptiness is tested first because front() needs a character; the leading-dot rule also
    // refuses "." and "..".
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace tesselka
