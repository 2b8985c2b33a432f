#pragma once
// Vibration, gated by the two vibration settings ("vibro_right",
// "vibro_wrong"). To vibrate is to start the platform's default short
// vibration.

namespace tesselka {

class VibroWrapper {
public:
    // Vibrates when either setting is on.
    static void PlayVibro();
    // Vibrates when "vibro_right" is on (a right paint).
    static void PlayVibroRight();
    // Vibrates when "vibro_wrong" is on (a wrong paint).
    static void PlayVibroWrong();
    static bool IsVibroAvailable() { return true; }

private:
    static void Vibrate();
};

}  // namespace tesselka
