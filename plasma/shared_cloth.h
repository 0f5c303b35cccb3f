// The one cloth of a process that shows Plasma wallpapers: plasmashell and
// the lock screen have one wallpaper item per screen, and the core's state
// is process-wide, so they share one pixel cloth (pixel_cloth.h), as large
// as the largest of them in device pixels, drawn once a tick. Each shows
// its top-left part, as the Wayland saver's outputs do. The cloth takes the
// settings, seed and frames that an item asked for last.
//
// Nothing here throws or aborts: a cloth that cannot be made (a size of 0,
// memory refused) leaves none, and the items then draw nothing.
#pragma once

#include "render/pixel_format.h"
#include "saver/logic/settings.h"

// One wallpaper item, as the cloth sees it. The items own these records
// and keep them listed from AddClothView to RemoveClothView.
struct ClothView {
    int width = 0;  // in device pixels; 0 while the item has no size
    int height = 0;
    bool seen = false;  // its window shows it now
    ClothView* next = nullptr;  // the next listed view
};

// What the cloth is started with.
struct ClothRequest {
    int values[kSettingCount];  // the settings, in g_settings' order; clamped when used
    int seed;    // the seed; below 0, the clock's
    int frames;  // the ticks after a start, after which the cloth stands still; 0 or below, no end
};

// The pixels' layout: 32-bit words 0xAARRGGBB, alpha set, as an opaque
// image of the toolkit's (RGB32) holds them.
extern const PixelFormat kClothPixelFormat;

// How the cloth's pixels are started: StartPixelCloth, unless a test puts
// one that refuses in its place.
extern bool (*g_startClothPixels)(int width, int height, unsigned seed, const PixelFormat& format);

void AddClothView(ClothView& view);
// Unlists the view; the last one gone frees the cloth.
void RemoveClothView(ClothView& view);

// The settings, seed and frames of the next start; a request unlike the
// running cloth's restarts it at the next FitSharedCloth.
void RequestCloth(const ClothRequest& request);

// Starts the cloth afresh when the largest view's size (each side at most
// kMaxFrameSide) or the request changed since its start. A cloth that
// could not be made is tried again only once either changes.
void FitSharedCloth();

// True while the cloth should tick: there is one, some view is seen, and
// its frames are not all drawn.
bool SharedClothAdvances();

// One tick, when SharedClothAdvances; true when it ticked.
bool TickSharedCloth();

// A number that changes whenever the cloth's pixels may have: at each
// start and each tick. An item whose texture holds this frame uploads
// nothing.
long SharedClothFrame();

// The ticks since the process started, for the tests.
long SharedClothTicks();
