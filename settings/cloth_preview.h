// The moving cloth in the settings window: the pixel cloth drawn at the
// preview's device pixels and shown as a texture, ticked on the window's
// frame clock at the saver's rhythm, and started afresh when a setting or
// the scale changes.
#pragma once

#include <gtk/gtk.h>

#include <optional>

struct PreviewOptions {
    std::optional<unsigned> seed;  // none: the clock's, at every start
    std::optional<int> frames;     // ticks after a start before the cloth stands; none: without end
};

// The preview's widget, of a fixed size in logical pixels.
GtkWidget* NewClothPreview(const PreviewOptions& options);

// Starts the cloth afresh with the settings as they stand.
void RestartClothPreview(GtkWidget* preview);
