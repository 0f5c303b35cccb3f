#include "wayland/view.h"

#include "wayland/globals.h"
#include "saver/logic/animation.h"

#include "wayland/fractional-scale-v1-client-protocol.h"
#include "wayland/layer-shell-client-protocol.h"
#include "wayland/viewporter-client-protocol.h"
#include "wayland/xdg-shell-client-protocol.h"
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

std::vector<View*> g_views;
bool g_viewClosed = false;

namespace {

// A window the compositor leaves the size of to us: as large as the X11
// saver's own.
const int kDefaultWidth = 1280;
const int kDefaultHeight = 720;

void OnFrameDone(void* data, wl_callback* callback, uint32_t)
{
    View* view = static_cast<View*>(data);
    wl_callback_destroy(callback);
    view->frame = nullptr;
}

const wl_callback_listener kFrameListener = {OnFrameDone};

void OnEnter(void* data, wl_surface*, wl_output* output)
{
    View* view = static_cast<View*>(data);
    view->entered.push_back(output);
}

void OnLeave(void* data, wl_surface*, wl_output* output)
{
    View* view = static_cast<View*>(data);
    view->entered.erase(std::remove(view->entered.begin(), view->entered.end(), output), view->entered.end());
}

const wl_surface_listener kSurfaceListener = {OnEnter, OnLeave};

// The scale the compositor prefers now; the next picture gets buffers of
// the new device size, as after a new configure.
void OnPreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale)
{
    View* view = static_cast<View*>(data);
    view->preferredScale = static_cast<int>(scale);
}

const wp_fractional_scale_v1_listener kFractionalScaleListener = {OnPreferredScale};

// The side in device pixels: at a fractional scale rounded half away from
// zero, as the protocol has toplevels round it.
int DeviceSide(const View& view, int logical)
{
    if (view.preferredScale > 0) return (logical * view.preferredScale + 60) / 120;
    return logical * view.scale;
}

void OnShellConfigure(void* data, xdg_surface* shellSurface, uint32_t serial)
{
    xdg_surface_ack_configure(shellSurface, serial);
    View* view = static_cast<View*>(data);
    view->configured = true;
    view->shown = 0;  // a new size or state wants a new picture
}

const xdg_surface_listener kShellSurfaceListener = {OnShellConfigure};

// The logical side of a view whose size the compositor leaves to it: a
// full-screen view's output's, as sway leaves it until the window first
// shows; a window's default. A full-screen view drawn at a window's size
// would start a cloth only to start it again at the output's a moment
// later.
int UnsetSide(const View& view, int outputSide, int defaultSide)
{
    return view.window || outputSide <= 0 ? defaultSide : outputSide / view.scale;
}

void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*)
{
    View* view = static_cast<View*>(data);
    view->logicalWidth = width > 0 ? width : UnsetSide(*view, view->outputWidth, kDefaultWidth);
    view->logicalHeight = height > 0 ? height : UnsetSide(*view, view->outputHeight, kDefaultHeight);
}

void OnToplevelClose(void*, xdg_toplevel*)
{
    g_viewClosed = true;
}

// The bounds and the capabilities come only from versions 4 and 5 on.
const xdg_toplevel_listener kToplevelListener = {OnToplevelConfigure, OnToplevelClose, nullptr, nullptr};

void OnLayerConfigure(void* data, zwlr_layer_surface_v1* layerSurface, uint32_t serial, uint32_t width,
                      uint32_t height)
{
    zwlr_layer_surface_v1_ack_configure(layerSurface, serial);
    View* view = static_cast<View*>(data);
    view->logicalWidth = static_cast<int>(width);
    view->logicalHeight = static_cast<int>(height);
    view->configured = true;
    view->shown = 0;
}

// The compositor took the surface away, as its output goes: it shows
// nothing more, and goes with the output's record.
void OnLayerClosed(void* data, zwlr_layer_surface_v1*)
{
    static_cast<View*>(data)->configured = false;
}

const zwlr_layer_surface_v1_listener kLayerListener = {OnLayerConfigure, OnLayerClosed};

// The overlay layer over the whole output, panels included, with the
// keyboard: no window's state changes, and no window takes the keyboard
// while it shows.
void MakeLayerSurface(View& view, wl_output* output)
{
    view.layerSurface = zwlr_layer_shell_v1_get_layer_surface(g_layerShell, view.surface, output,
                                                              ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "corvaplexine");
    zwlr_layer_surface_v1_add_listener(view.layerSurface, &kLayerListener, &view);
    zwlr_layer_surface_v1_set_anchor(view.layerSurface,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                         ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(view.layerSurface, 0, 0);
    zwlr_layer_surface_v1_set_exclusive_zone(view.layerSurface, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(view.layerSurface,
                                                     ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
}

// A window: full screen on the output, or with none the plain window.
void MakeWindow(View& view, wl_output* fullscreenOn)
{
    view.shellSurface = xdg_wm_base_get_xdg_surface(g_wmBase, view.surface);
    xdg_surface_add_listener(view.shellSurface, &kShellSurfaceListener, &view);
    view.toplevel = xdg_surface_get_toplevel(view.shellSurface);
    xdg_toplevel_add_listener(view.toplevel, &kToplevelListener, &view);
    xdg_toplevel_set_title(view.toplevel, "Corvaplexine");
    xdg_toplevel_set_app_id(view.toplevel, "corvaplexine");
    if (fullscreenOn) xdg_toplevel_set_fullscreen(view.toplevel, fullscreenOn);
}

// Copies the frame into pixels of width x height, rows of width pixels: its
// top-left part, and black where it ends.
void CopyFrame(const ClothFrame& frame, std::uint32_t* pixels, int width, int height)
{
    const int rows = std::min(height, frame.height);
    const int columns = std::min(width, frame.width);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        int copied = 0;
        if (y < rows) {
            std::memcpy(row, frame.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width),
                        static_cast<std::size_t>(columns) * 4);
            copied = columns;
        }
        std::fill(row + copied, row + width, 0u);
    }
}

}  // namespace

std::unique_ptr<View> OpenView(wl_output* covered)
{
    auto view = std::make_unique<View>();
    view->window = !covered;
    view->surface = wl_compositor_create_surface(g_compositor);
    wl_surface_add_listener(view->surface, &kSurfaceListener, view.get());
    if (g_fractionalScaleManager && g_viewporter) {
        view->fractionalScale = wp_fractional_scale_manager_v1_get_fractional_scale(g_fractionalScaleManager,
                                                                                    view->surface);
        wp_fractional_scale_v1_add_listener(view->fractionalScale, &kFractionalScaleListener, view.get());
        view->viewport = wp_viewporter_get_viewport(g_viewporter, view->surface);
    }
    if (covered && g_layerShell)
        MakeLayerSurface(*view, covered);
    else
        MakeWindow(*view, covered);
    wl_surface_commit(view->surface);
    g_views.push_back(view.get());
    return view;
}

void CloseView(std::unique_ptr<View>& view)
{
    if (!view) return;
    g_views.erase(std::remove(g_views.begin(), g_views.end(), view.get()), g_views.end());
    if (view->frame) wl_callback_destroy(view->frame);
    FreeShmBuffers(view->buffers);
    if (view->viewport) wp_viewport_destroy(view->viewport);
    if (view->fractionalScale) wp_fractional_scale_v1_destroy(view->fractionalScale);
    if (view->layerSurface) zwlr_layer_surface_v1_destroy(view->layerSurface);
    if (view->toplevel) xdg_toplevel_destroy(view->toplevel);
    if (view->shellSurface) xdg_surface_destroy(view->shellSurface);
    wl_surface_destroy(view->surface);
    view.reset();
}

void SetCoveredOutput(View& view, int scale, int width, int height)
{
    view.scale = scale;
    view.outputWidth = width;
    view.outputHeight = height;
}

void SetWindowScale(View& view, int scale)
{
    view.scale = scale;
}

void ForgetOutput(wl_output* output)
{
    for (View* view : g_views)
        view->entered.erase(std::remove(view->entered.begin(), view->entered.end(), output), view->entered.end());
}

int DeviceWidth(const View& view)
{
    return DeviceSide(view, view.logicalWidth);
}

int DeviceHeight(const View& view)
{
    return DeviceSide(view, view.logicalHeight);
}

namespace {

// A side of the buffers: the device side, at most the largest frame side
// (a window can be made larger; it shows the buffer in its top-left part),
// cut to a whole number of logical pixels at an integer scale.
int BufferSide(const View& view, int deviceSide)
{
    if (deviceSide <= kMaxFrameSide) return deviceSide;
    return view.preferredScale > 0 ? kMaxFrameSide : kMaxFrameSide - kMaxFrameSide % view.scale;
}

// The logical size a side of the buffers covers at a fractional scale.
int CoveredSide(const View& view, int bufferSide, int deviceSide, int logicalSide)
{
    return bufferSide < deviceSide ? bufferSide * 120 / view.preferredScale : logicalSide;
}

}  // namespace

bool FitBuffers(View& view, std::string& error)
{
    const int width = BufferSide(view, DeviceWidth(view)), height = BufferSide(view, DeviceHeight(view));
    if (view.buffers.width == width && view.buffers.height == height) return true;
    FreeShmBuffers(view.buffers);
    view.shown = 0;
    return MakeShmBuffers(view.buffers, width, height, error);
}

void PresentView(View& view, const ClothFrame& frame)
{
    if (!view.configured || view.frame || !frame.pixels || view.shown == frame.number) return;
    ShmBuffer* buffer = IdleShmBuffer(view.buffers);
    if (!buffer) return;
    CopyFrame(frame, buffer->pixels, view.buffers.width, view.buffers.height);
    buffer->busy = true;
    if (view.preferredScale > 0) {
        wl_surface_set_buffer_scale(view.surface, 1);
        wp_viewport_set_destination(view.viewport,
                                    CoveredSide(view, view.buffers.width, DeviceWidth(view), view.logicalWidth),
                                    CoveredSide(view, view.buffers.height, DeviceHeight(view), view.logicalHeight));
    } else {
        wl_surface_set_buffer_scale(view.surface, view.scale);
    }
    wl_surface_attach(view.surface, buffer->buffer, 0, 0);
    wl_surface_damage_buffer(view.surface, 0, 0, view.buffers.width, view.buffers.height);
    view.frame = wl_surface_frame(view.surface);
    wl_callback_add_listener(view.frame, &kFrameListener, &view);
    wl_surface_commit(view.surface);
    view.shown = frame.number;
}
