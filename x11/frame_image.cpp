#include "x11/frame_image.h"

#include "x11/x_window.h"

#include <X11/Xutil.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <cstdlib>

namespace {

// Bytes are written as this machine orders them; XPutImage converts where
// the server's order differs. A shared image is only offered by a server on
// this machine, which orders them the same.
int HostByteOrder()
{
    const std::uint32_t one = 1;
    return *reinterpret_cast<const unsigned char*>(&one) == 1 ? LSBFirst : MSBFirst;
}

bool Drawable32(const XImage* image)
{
    return image->bits_per_pixel == 32 && image->bytes_per_line % 4 == 0;
}

// Attaches a fresh segment to image; false leaves nothing behind.
bool AttachSegment(Display* display, FrameImage& frame)
{
    XImage* image = frame.image;
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    frame.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (frame.segment.shmid < 0) return false;
    frame.segment.shmaddr = static_cast<char*>(shmat(frame.segment.shmid, nullptr, 0));
    frame.segment.readOnly = False;
    // Marked for removal before the server hears of it, so the kernel frees
    // it with the last detach even if we are killed, or the server dies,
    // while it attaches. Linux lets the server attach a segment so marked
    // as long as we hold it.
    shmctl(frame.segment.shmid, IPC_RMID, nullptr);
    if (frame.segment.shmaddr == reinterpret_cast<char*>(-1)) return false;
    BeginQuietErrors();
    XShmAttach(display, &frame.segment);
    if (EndQuietErrors(display) != 0) {
        shmdt(frame.segment.shmaddr);
        return false;
    }
    image->data = frame.segment.shmaddr;
    return true;
}

// True when the connection is a Unix-domain socket. Only a server on this
// machine can attach our segment, and that is the one sure sign of it: over
// TCP, even to this machine, the image goes through XPutImage.
bool LocalConnection(Display* display)
{
    int domain = 0;
    socklen_t length = sizeof domain;
    return getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_DOMAIN, &domain, &length) == 0 && domain == AF_UNIX;
}

bool CreateSharedImage(Display* display, Visual* visual, int depth, int width, int height, FrameImage& frame)
{
    if (!LocalConnection(display) || !XShmQueryExtension(display)) return false;
    frame.image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &frame.segment, width, height);
    if (!frame.image) return false;
    if (Drawable32(frame.image) && AttachSegment(display, frame)) {
        frame.shared = true;
        return true;
    }
    XDestroyImage(frame.image);
    frame = FrameImage{};
    return false;
}

bool CreatePlainImage(Display* display, Visual* visual, int depth, int width, int height, FrameImage& frame)
{
    frame.image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, width, height, 32, 0);
    if (!frame.image) return false;
    frame.image->byte_order = HostByteOrder();
    if (!Drawable32(frame.image)) return false;
    frame.image->data = static_cast<char*>(std::calloc(frame.image->height, frame.image->bytes_per_line));
    return frame.image->data != nullptr;
}

}  // namespace

bool CreateFrameImage(Display* display, Visual* visual, int depth, int width, int height, FrameImage& frame,
                      std::string& error)
{
    frame = FrameImage{};
    if (CreateSharedImage(display, visual, depth, width, height, frame)) return true;
    if (CreatePlainImage(display, visual, depth, width, height, frame)) return true;
    error = frame.image && !Drawable32(frame.image) ? "the window's visual does not have 32-bit pixels"
                                                    : "out of memory for the frame";
    DestroyFrameImage(display, frame);
    return false;
}

std::uint32_t* FramePixels(const FrameImage& frame)
{
    return reinterpret_cast<std::uint32_t*>(frame.image->data);
}

std::size_t FramePitch(const FrameImage& frame)
{
    return static_cast<std::size_t>(frame.image->bytes_per_line);
}

void PutFrameImage(Display* display, Drawable drawable, GC gc, const FrameImage& frame)
{
    XImage* image = frame.image;
    if (frame.shared)
        XShmPutImage(display, drawable, gc, image, 0, 0, 0, 0, image->width, image->height, False);
    else
        XPutImage(display, drawable, gc, image, 0, 0, 0, 0, image->width, image->height);
    XSync(display, False);
}

void DestroyFrameImage(Display* display, FrameImage& frame)
{
    if (!frame.image) return;
    if (frame.shared) {
        XShmDetach(display, &frame.segment);
        XSync(display, False);
        shmdt(frame.segment.shmaddr);
        frame.image->data = nullptr;
    }
    XDestroyImage(frame.image);  // frees the pixels of a plain image
    frame = FrameImage{};
}
