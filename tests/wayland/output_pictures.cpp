/*
 * Gets the expected and the actual picture as PNG files in the session's work folder and reads
 * both back with ReadPng, so that tests can compare their pixels. Both waits take a new screenshot
 * at each poll, within kPatience.
 */
#include "tests/wayland/output_pictures.h"

#include "tests/posix/child_process.h"
#include "tests/posix/wait_for.h"
#include "tests/wayland/test_folder.h"

#include <gtest/gtest.h>

Picture FrameToolPicture(const TestSession& session, int width, int height, unsigned seed, int frames,
                         const std::vector<std::string>& settings)
{
    // The name holds only the size: a second call at 640 x 480 with another seed writes
    // expected-640x480.png again, so the picture is read before returning.
    const std::string path = session.WorkFolder() + "/expected-" + std::to_string(width) + "x" +
                             std::to_string(height) + ".png";
    std::vector<std::string> args = {"--width", std::to_string(width), "--height", std::to_string(height), "--seed",
                                     std::to_string(seed), "--frames", std::to_string(frames), "--output", path};
    args.insert(args.end(), settings.begin(), settings.end());
    ChildProcess tool(FRAME_TOOL, args, "");
    if (tool.WaitForExit(kPatience) != 0) {
        // Not fatal: the test goes on with an empty picture.
        ADD_FAILURE() << "the frame tool failed: " << tool.ErrorOutput();
        return {};
    }
    return ReadPng(path);
}

Picture Shot(const TestSession& session, const std::string& output)
{
    const std::string path = session.WorkFolder() + "/" + output + ".png";
    return session.Screenshot(output, path) ? ReadPng(path) : Picture{};
}

long WaitForPicture(const TestSession& session, const std::string& output, const Picture& expected)
{
    // Outside the lambda, so that the last poll's count outlives the wait and is returned at the
    // limit.
    long difference = -1;
    WaitFor(kPatience, [&] {
        difference = DifferentPixels(Shot(session, output), expected);
        return difference == 0;
    });
    return difference;
}

bool WaitForCloth(const TestSession& session, const std::string& output, bool cloth)
{
    return WaitFor(kPatience, [&] { return (CountColours(Shot(session, output)) >= 8) == cloth; });
}
