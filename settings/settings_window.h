// The settings window: the moving cloth, the five sliders, the wait and
// "Start when idle", Preview and the way back to the defaults. Every change
// is saved at once into the user's settings file; a save that fails says so
// in the window, naming the file, and the window keeps what was set.
#pragma once

#include "settings/cloth_preview.h"

#include <gtk/gtk.h>

// Opens the window over the application, with the settings file's values.
void OpenSettingsWindow(GtkApplication* application, const PreviewOptions& options);
