#pragma once
// A panel that shows for a second and then pushes the catalog. The start-up
// pushes the catalog directly; the type stays for a build that wants it.

#include "src/huegarden/catalog/BasePanel.h"

namespace huegarden {

class SplashPanel : public BasePanel {
public:
    void OnCreated() override;
    void OnFrame() override;

    float timer = 0;
    bool isPush = false;
};

}  // namespace huegarden
