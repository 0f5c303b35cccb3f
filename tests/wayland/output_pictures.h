// What the Wayland saver's tests read off a session's outputs: the frame
// tool's picture to hold them against, screenshots, and polls until an
// output shows a picture or the cloth.
#pragma once

#include "tests/posix/pictures.h"
#include "tests/wayland/test_session.h"

#include <string>
#include <vector>

// The frame tool's picture for the seed after the frames, at this size,
// with the settings' options given; made in the session's work folder.
Picture FrameToolPicture(const TestSession& session, int width, int height, unsigned seed, int frames,
                         const std::vector<std::string>& settings = {});

// The output's picture now; empty if none is taken.
Picture Shot(const TestSession& session, const std::string& output);

// Polls the output until it shows the picture; the pixels that still
// differ at the limit.
long WaitForPicture(const TestSession& session, const std::string& output, const Picture& expected);

// Polls the output until it shows the cloth, more colours than an empty
// desktop's one; or, with cloth false, until it no longer does.
bool WaitForCloth(const TestSession& session, const std::string& output, bool cloth = true);
