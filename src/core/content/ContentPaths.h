#pragma once
// What the catalog may use to name files. Identifiers and asset paths come
// from the content server, so they are checked before they touch the file
// system or form an address.

#include <string_view>

namespace tesselka {

// An identifier names a cache file (identifier + ".png", + ".png.vox") only
// when engine::storage::IsPlainFileName accepts it.

// A catalog asset path may be joined to the built-in folder or to the
// content host only when it is relative and stays inside: not empty, no
// scheme ("http:", "file:"), not starting with "/", no "\", NUL or control
// character, no "." or ".." component, also once percent-escapes are
// decoded; at most 1024 bytes.
bool IsSafeAssetPath(std::string_view path);

}  // namespace tesselka
