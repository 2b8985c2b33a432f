#pragma once
// The daily picture window's template ("daily_art"), as a builder: the
// header with the close control and the title, three day slots (today on
// top), the countdown, today's best time, the leaderboard button and the
// download indicator.

namespace engine {
class GameObject;
}

namespace tesselka {

class DailyArtWindow;

namespace library_templates {

DailyArtWindow* BuildDailyArt(engine::GameObject* parent);
// Registers the builder under "daily_art".
void RegisterDailyTemplates();

}  // namespace library_templates
}  // namespace tesselka
