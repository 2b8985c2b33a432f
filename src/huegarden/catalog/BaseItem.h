#pragma once
// The base of the catalog items that can be unlocked (pictures, puzzles).

namespace huegarden {

class BaseItem {
public:
    virtual ~BaseItem() = default;
    virtual void UnlockItem() {}
};

}  // namespace huegarden
