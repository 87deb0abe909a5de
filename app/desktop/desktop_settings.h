#pragma once

namespace app {

// How the program shows itself on the desktop, set once the application object exists and
// before any window: the fonts its window asks for, its icon, the name of its desktop entry, and
// the name its settings are kept under.
void installDesktopSettings();

} // namespace app
