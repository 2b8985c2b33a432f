#pragma once
// Reads one MS-NRBF stream into a record-level graph. Every record type of
// the format is accepted except method calls and returns. Lengths and counts
// are checked against the bytes left before anything is allocated, nested
// records are read with an explicit stack (no recursion), references are
// resolved after the end record (forward references are fine). An array
// record is read where the format puts it (at the top level, referred to by
// a member reference) and also inline as a member or element value, the form
// an earlier writer of ours stored on devices. A malformed, truncated or
// hostile stream gives false and a message, never a crash.

#include <cstdint>
#include <span>
#include <string>

#include "src/core/serial/Nrbf.h"

namespace tesselka::nrbf {

// Reads one stream from the start of bytes; bytes after its end record are
// not looked at (graph.streamBytes tells how many were used).
bool ReadGraph(std::span<const std::uint8_t> bytes, Graph& graph, std::string& error);

}  // namespace tesselka::nrbf
