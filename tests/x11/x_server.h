// A virtual X server of the test's own: Xvfb on a display number it picks
// itself among the free ones (-displayfd), stopped when the object goes.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of width x height at the depth and a black
    // root window, and any further server arguments (such as "-extension",
    // "MIT-SHM"). Name() is empty when it did not start.
    VirtualDisplay(int width, int height, const std::vector<std::string>& extra = {}, int depth = 24);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }
    pid_t ServerProcess() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};
