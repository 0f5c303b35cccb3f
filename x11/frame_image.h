// The frame's pixels as an X image in the window's visual format, and how a
// whole frame goes to the window: through a shared-memory segment (MIT-SHM)
// where the server is on this machine (a Unix-domain connection) and offers
// it, else through XPutImage.
//
// The segment is marked for removal as soon as we have attached it, before
// the server attaches it too, so the kernel frees it when the last of us
// detaches: no segment outlives the process, however it ends.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <string>

struct FrameImage {
    XImage* image = nullptr;
    XShmSegmentInfo segment = {};
    bool shared = false;  // the pixels live in segment, attached by the server
};

// Makes a width x height image for the TrueColor visual and depth, shared
// where the server allows. False, with one line in error, when the visual
// has no 32-bit pixels to draw into or memory runs out.
bool CreateFrameImage(Display* display, Visual* visual, int depth, int width, int height, FrameImage& frame,
                      std::string& error);

// The first pixel of the image, and bytes from one row to the next.
std::uint32_t* FramePixels(const FrameImage& frame);
std::size_t FramePitch(const FrameImage& frame);

// Sends the whole image to the drawable and waits until the server has
// taken it, so the pixels may be drawn on again.
void PutFrameImage(Display* display, Drawable drawable, GC gc, const FrameImage& frame);

// Detaches and frees the image.
void DestroyFrameImage(Display* display, FrameImage& frame);
