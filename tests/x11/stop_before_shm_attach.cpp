// Loaded into the saver with LD_PRELOAD by one test: the saver stops itself
// (SIGSTOP) when it asks the server to attach its shared-memory segment, and
// the test kills it there, in the gap where a segment could be left behind.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <csignal>
#include <dlfcn.h>

extern "C" Bool XShmAttach(Display* display, XShmSegmentInfo* segment)
{
    raise(SIGSTOP);
    using Attach = Bool (*)(Display*, XShmSegmentInfo*);
    static const Attach real = reinterpret_cast<Attach>(dlsym(RTLD_NEXT, "XShmAttach"));
    return real(display, segment);
}
