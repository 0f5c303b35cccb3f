#include "settings/cloth_preview.h"

#include "saver/logic/animation.h"
#include "saver/logic/pixel_cloth.h"
#include "render/pixel_format.h"

namespace {

// The preview's size in logical pixels: a small screen of 16:9.
const int kPreviewWidth = 480;
const int kPreviewHeight = 270;
// The pixels as GTK keeps them natively (GDK_MEMORY_DEFAULT: premultiplied
// blue, green, red, alpha bytes, 0xAARRGGBB words), every one opaque, so
// that no renderer converts them.
const PixelFormat kTextureFormat{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
// Ticks caught up in one frame at most, as the page does: a window held
// back for a while does not run the cloth on in a burst.
const int kMostTicksPerFrame = 2;

struct Preview {
    PreviewOptions options;
    gint64 lastTick = 0;  // the frame clock's time of the last tick; 0 before the first frame
    int ticks = 0;        // since the start
};

Preview* PreviewOf(GtkWidget* preview)
{
    return static_cast<Preview*>(g_object_get_data(G_OBJECT(preview), "corvaplexine-preview"));
}

// The cloth's pixels, as they stand, on the picture.
void ShowFrame(GtkWidget* preview)
{
    if (!g_clothPixels) {
        gtk_picture_set_paintable(GTK_PICTURE(preview), nullptr);
        return;
    }
    const gsize stride = static_cast<gsize>(g_clothWidth) * 4;
    GBytes* bytes = g_bytes_new(g_clothPixels, stride * static_cast<gsize>(g_clothHeight));
    GdkTexture* texture = gdk_memory_texture_new(g_clothWidth, g_clothHeight, GDK_MEMORY_DEFAULT, bytes, stride);
    g_bytes_unref(bytes);
    gtk_picture_set_paintable(GTK_PICTURE(preview), GDK_PAINTABLE(texture));
    g_object_unref(texture);
}

gboolean OnFrame(GtkWidget* preview, GdkFrameClock* clock, gpointer)
{
    Preview* state = PreviewOf(preview);
    const gint64 now = gdk_frame_clock_get_frame_time(clock);
    const gint64 tick = kTickMilliseconds * 1000;
    if (state->lastTick == 0) state->lastTick = now;
    int due = 0;
    while (now - state->lastTick >= tick && due < kMostTicksPerFrame) {
        state->lastTick += tick;
        ++due;
    }
    if (now - state->lastTick >= tick) state->lastTick = now;
    bool ticked = false;
    for (; due > 0 && !(state->options.frames && state->ticks >= *state->options.frames); --due) {
        TickPixelCloth();
        ++state->ticks;
        ticked = true;
    }
    if (ticked) ShowFrame(preview);
    return G_SOURCE_CONTINUE;
}

void OnScaleChanged(GtkWidget* preview, GParamSpec*, gpointer)
{
    RestartClothPreview(preview);
}

}  // namespace

GtkWidget* NewClothPreview(const PreviewOptions& options)
{
    GtkWidget* preview = gtk_picture_new();
    gtk_picture_set_can_shrink(GTK_PICTURE(preview), TRUE);
    gtk_widget_set_size_request(preview, kPreviewWidth, kPreviewHeight);
    gtk_widget_set_halign(preview, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(preview, GTK_ALIGN_CENTER);
    g_object_set_data_full(G_OBJECT(preview), "corvaplexine-preview", new Preview{options},
                           [](gpointer data) { delete static_cast<Preview*>(data); });
    g_signal_connect(preview, "notify::scale-factor", G_CALLBACK(OnScaleChanged), nullptr);
    g_signal_connect(preview, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { ReleasePixelCloth(); }), nullptr);
    gtk_widget_add_tick_callback(preview, OnFrame, nullptr, nullptr);
    RestartClothPreview(preview);
    return preview;
}

void RestartClothPreview(GtkWidget* preview)
{
    Preview* state = PreviewOf(preview);
    const int scale = gtk_widget_get_scale_factor(preview);
    state->ticks = 0;
    state->lastTick = 0;
    StartPixelCloth(kPreviewWidth * scale, kPreviewHeight * scale, state->options.seed.value_or(ClockSeed()),
                    kTextureFormat);
    ShowFrame(preview);
}
