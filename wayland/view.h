// One surface that shows the cloth: covering an output, as an overlay layer
// surface where the compositor has the layer shell (globals.h) and as a
// full-screen window elsewhere, or the plain window of --window. Each view
// has its own buffers at its own device pixels, and is painted only when the
// compositor's frame callback says it wants a new picture. The device pixels
// are the logical size times the fractional scale the compositor prefers for
// the surface, where it offers one and a viewport to show the buffer at the
// logical size; elsewhere times the integer buffer scale.
#pragma once

#include "wayland/shm_buffers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct wl_callback;
struct wl_output;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;
struct wp_viewport;
struct wp_fractional_scale_v1;

// Its fields are written by view.cpp alone: the outputs' records tell a
// view what its output is like through SetCoveredOutput, SetWindowScale and
// ForgetOutput.
struct View {
    wl_surface* surface = nullptr;
    xdg_surface* shellSurface = nullptr;  // a window's, or
    xdg_toplevel* toplevel = nullptr;
    zwlr_layer_surface_v1* layerSurface = nullptr;  // a layer surface's
    bool window = false;               // the plain window, not covering an output
    int scale = 1;                     // device pixels per logical pixel without a fractional scale
    int outputWidth = 0;               // the covered output's device pixels, as its mode gives them; 0 for a
    int outputHeight = 0;              // window
    wp_fractional_scale_v1* fractionalScale = nullptr;  // where the compositor offers fractional scales
    wp_viewport* viewport = nullptr;   // with fractionalScale: shows the buffer at the logical size
    int preferredScale = 0;            // in 120ths, as the compositor last preferred; 0 before it has
    int logicalWidth = 0;              // the size the last configure gave
    int logicalHeight = 0;
    bool configured = false;           // a configure was acknowledged: buffers may be attached
    ShmBuffers buffers;                // at the device size
    wl_callback* frame = nullptr;      // asked for at the last commit; null once the compositor wants another
    unsigned shown = 0;                // the number of the cloth's frame last committed
    std::vector<wl_output*> entered;   // the outputs the surface is on, for a window's scale
};

// A frame of the cloth to show: its pixels, in kShmPixelFormat, and its
// number, counted by the frame loop from 1 over every start and tick; a
// view presents a number it has not shown.
struct ClothFrame {
    const std::uint32_t* pixels = nullptr;  // rows of width pixels from the top; null without a cloth
    int width = 0;
    int height = 0;
    unsigned number = 0;
};

// Every open view, in the order they were opened.
extern std::vector<View*> g_views;

// Set when the compositor asks a view to close (the window's close button).
extern bool g_viewClosed;

// Opens a view covering the output, or with a null output the plain
// window, at buffer scale 1; it shows nothing until the compositor has
// configured it.
std::unique_ptr<View> OpenView(wl_output* covered);

// The covered output's buffer scale and device pixels, as its last done
// event gave them.
void SetCoveredOutput(View& view, int scale, int width, int height);
// A window's buffer scale, the largest of the outputs it is on.
void SetWindowScale(View& view, int scale);
// An output gone: no view is on it any more.
void ForgetOutput(wl_output* output);

// Destroys the view's surface, buffers and callback.
void CloseView(std::unique_ptr<View>& view);

// The view's size in device pixels.
int DeviceWidth(const View& view);
int DeviceHeight(const View& view);

// Makes the buffers anew when the device size changed. False, with error
// set, when they cannot be made.
bool FitBuffers(View& view, std::string& error);

// Copies the frame into an idle buffer and commits it with a frame
// callback, when the compositor wants a picture that the view does not
// show yet: the frame's top-left part, black where the frame ends. Leaves
// the view as it is while both buffers are held.
void PresentView(View& view, const ClothFrame& frame);
