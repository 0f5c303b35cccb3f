// What a client's protocol log (WAYLAND_DEBUG=1 on its standard error) says
// about its frames: the commits that brought a buffer, surface by surface,
// and every breach of the two rules of frame pacing: no commit on a surface
// before the frame callback of its last commit is done, and no buffer
// attached again before the compositor has released it.
#pragma once

#include <map>
#include <string>
#include <vector>

struct FrameRecord {
    std::map<std::string, int> commits;  // by surface ("wl_surface@12"): the commits that attached a buffer
    std::vector<std::string> breaches;   // the log's lines that broke a rule
};

FrameRecord ReadFrameRecord(const std::string& log);
