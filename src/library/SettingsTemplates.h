#pragma once
// The settings page of the main menu (its switch and button rows and the
// feedback panel) and the help window's template ("help_window"), as
// builders.

namespace engine {
class GameObject;
}

namespace tesselka {

class HelpWindow;
class SettingsWindow;

namespace library_templates {

// The settings page over the whole parent, hidden.
SettingsWindow* BuildSettingsPage(engine::GameObject* parent);
HelpWindow* BuildHelpWindow(engine::GameObject* parent);
// Registers the help window's builder under "help_window".
void RegisterSettingsTemplates();

}  // namespace library_templates
}  // namespace tesselka
