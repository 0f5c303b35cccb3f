// The wallpaper's item in this process, in a QQuickView on Qt's offscreen
// platform, with the scene graph's software renderer, or, when
// QT_QUICK_BACKEND is set empty and DISPLAY names an X server with GLX,
// its OpenGL one (the texture the item fills in place): it draws the frame
// tool's picture at its window's device pixels (run once as it is and once
// with QT_SCALE_FACTOR=1.5), it moves, nothing ticks while its window is
// hidden, views of several sizes share the one cloth, and what cannot be
// drawn (no size, a refused allocation, a size beyond the largest frame)
// draws nothing or black and ends nothing.
#include "plasma/cloth_item.h"
#include "plasma/shared_cloth.h"
#include "saver/logic/animation.h"
#include "saver/logic/pixel_cloth.h"
#include "tests/posix/child_process.h"
#include "tests/posix/pictures.h"
#include "tests/posix/wait_for.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickView>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr double kPatience = 60;

// A folder of this process's own, gone at its end, for the files the tests
// write: each case runs as a process of its own, beside the scaled and
// OpenGL runs and the sanitizers' build's, and a name shared in TempDir()
// let one process load another's QML file while it was being written.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = testing::TempDir() + "corvaplexine-item-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The process's scratch folder; empty if none could be made.
const std::string& Scratch()
{
    static const ScratchFolder folder;
    return folder.Path();
}

// A view of the item, in QML as the wallpaper's main.qml has it.
std::unique_ptr<QQuickView> ShowCloth(int width, int height, const std::string& properties)
{
    auto view = std::make_unique<QQuickView>();
    view->setColor(Qt::black);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    static int made = 0;
    const std::string path = Scratch() + "/cloth-" + std::to_string(++made) + ".qml";
    std::ofstream(path) << "import QtQuick 2.15\nimport org.corvaplexine.cloth 1.0\nCloth { " << properties << " }\n";
    view->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    view->resize(width, height);
    view->show();
    return view;
}

int DeviceWidth(const QQuickView& view);
int DeviceHeight(const QQuickView& view);

// The view's picture at its device pixels.
Picture Grab(QQuickView& view)
{
    QSharedPointer<QQuickItemGrabResult> result =
        view.contentItem()->grabToImage(QSize(DeviceWidth(view), DeviceHeight(view)));
    Picture picture;
    if (!result) return picture;
    bool ready = false;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&] { ready = true; });
    if (!WaitFor(kPatience, [&] {
            QCoreApplication::processEvents();
            return ready;
        }))
        return picture;
    const QImage image = result->image().convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) picture.pixels.push_back(row[x] & 0x00FFFFFFu);
    }
    return picture;
}

// The view's size in device pixels, as the item reads it. Under
// QT_SCALE_FACTOR the offscreen platform takes the size asked for as device
// pixels; the tests ask for multiples of 3, whole logical pixels at 1.5.
int DeviceWidth(const QQuickView& view)
{
    return static_cast<int>(std::lround(view.width() * view.effectiveDevicePixelRatio()));
}

int DeviceHeight(const QQuickView& view)
{
    return static_cast<int>(std::lround(view.height() * view.effectiveDevicePixelRatio()));
}

Picture FrameToolPicture(int width, int height, unsigned seed, int frames)
{
    const std::string path = Scratch() + "/cloth-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    ChildProcess tool(FRAME_TOOL,
                      {"--width", std::to_string(width), "--height", std::to_string(height), "--seed",
                       std::to_string(seed), "--frames", std::to_string(frames), "--output", path},
                      "");
    EXPECT_EQ(tool.WaitForExit(kPatience), 0) << tool.ErrorOutput();
    return ReadPng(path);
}

// Runs the event loop until the view shows the picture; the pixels that
// still differ at the limit.
long WaitForPicture(QQuickView& view, const Picture& expected)
{
    long difference = -1;
    WaitFor(kPatience, [&] {
        QCoreApplication::processEvents();
        difference = DifferentPixels(Grab(view), expected);
        return difference == 0;
    });
    return difference;
}

bool RunUntil(const std::function<bool()>& condition)
{
    return WaitFor(kPatience, [&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

bool RefuseCloth(int, int, unsigned, const PixelFormat&)
{
    return false;
}

class ClothItemTest : public testing::Test {
protected:
    void TearDown() override { g_startClothPixels = StartPixelCloth; }
};

TEST_F(ClothItemTest, DrawsTheFrameToolsPictureAtTheWindowsDevicePixels)
{
    auto view = ShowCloth(318, 198, "seed: 7; frames: 10");
    const Picture expected = FrameToolPicture(DeviceWidth(*view), DeviceHeight(*view), 7, 10);
    EXPECT_EQ(WaitForPicture(*view, expected), 0) << "at a device pixel ratio of " << view->effectiveDevicePixelRatio();
}

// The settings reach the cloth: another Size is another picture, the
// frame tool's with that size.
TEST_F(ClothItemTest, DrawsWithItsSettings)
{
    auto view = ShowCloth(318, 198, "seed: 7; frames: 10; size: 30; roll: 80");
    const Picture expected = FrameToolPicture(DeviceWidth(*view), DeviceHeight(*view), 7, 10);
    EXPECT_GT(DifferentPixels(Grab(*view), expected), 0);
    ChildProcess tool(FRAME_TOOL,
                      {"--width", std::to_string(DeviceWidth(*view)), "--height", std::to_string(DeviceHeight(*view)),
                       "--seed", "7", "--frames", "10", "--size", "30", "--roll", "80", "--output",
                       Scratch() + "/cloth-settings.png"},
                      "");
    ASSERT_EQ(tool.WaitForExit(kPatience), 0) << tool.ErrorOutput();
    EXPECT_EQ(WaitForPicture(*view, ReadPng(Scratch() + "/cloth-settings.png")), 0);
}

// It moves while its window shows it; hidden, nothing ticks, and shown
// again it moves on.
TEST_F(ClothItemTest, TicksOnlyWhileItsWindowIsExposed)
{
    auto view = ShowCloth(162, 102, "");
    const long start = SharedClothTicks();
    ASSERT_TRUE(RunUntil([&] { return SharedClothTicks() > start + 2; }));
    const Picture before = Grab(*view);
    EXPECT_TRUE(RunUntil([&] { return DifferentPixels(Grab(*view), before) > 0; }));

    view->hide();
    ASSERT_TRUE(RunUntil([&] { return !SharedClothAdvances(); }));
    const long hidden = SharedClothTicks();
    // Ten ticks' time of the event loop: no tick.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(10 * kTickMilliseconds);
    while (std::chrono::steady_clock::now() < end) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    EXPECT_EQ(SharedClothTicks(), hidden);

    view->show();
    EXPECT_TRUE(RunUntil([&] { return SharedClothTicks() > hidden + 2; }));
}

// Two screens' items share one cloth, each side as the larger one's: each shows
// its top-left part. With the larger gone, the cloth starts afresh at the
// size of the one left.
TEST_F(ClothItemTest, ScreensShareOneClothAsLargeAsTheLargest)
{
    auto large = ShowCloth(318, 198, "seed: 7; frames: 10");
    auto small = ShowCloth(198, 240, "seed: 7; frames: 10");
    const int width = std::max(DeviceWidth(*large), DeviceWidth(*small));
    const int height = std::max(DeviceHeight(*large), DeviceHeight(*small));
    const Picture whole = FrameToolPicture(width, height, 7, 10);
    EXPECT_EQ(WaitForPicture(*large, Crop(whole, DeviceWidth(*large), DeviceHeight(*large))), 0);
    EXPECT_EQ(WaitForPicture(*small, Crop(whole, DeviceWidth(*small), DeviceHeight(*small))), 0);

    large.reset();
    EXPECT_EQ(WaitForPicture(*small, FrameToolPicture(DeviceWidth(*small), DeviceHeight(*small), 7, 10)), 0);
}

// What cannot be drawn draws nothing or black, and the item draws again
// once it can.
TEST_F(ClothItemTest, DrawsNothingWhereItCannotDraw)
{
    auto view = ShowCloth(162, 102, "seed: 7; frames: 10");
    QQuickItem* cloth = view->rootObject();
    ASSERT_TRUE(cloth);
    const Picture black{DeviceWidth(*view), DeviceHeight(*view),
                        std::vector<std::uint32_t>(static_cast<std::size_t>(DeviceWidth(*view)) * DeviceHeight(*view), 0)};
    const Picture drawn = FrameToolPicture(DeviceWidth(*view), DeviceHeight(*view), 7, 10);
    ASSERT_EQ(WaitForPicture(*view, drawn), 0);

    // No size.
    cloth->setSize(QSizeF(0, 0));
    EXPECT_EQ(WaitForPicture(*view, black), 0);
    EXPECT_EQ(g_clothPixels, nullptr);

    // Memory for the cloth refused.
    g_startClothPixels = RefuseCloth;
    cloth->setSize(QSizeF(view->width(), view->height()));
    EXPECT_EQ(WaitForPicture(*view, black), 0);
    EXPECT_FALSE(SharedClothAdvances());

    // A cloth asked for anew is tried again.
    g_startClothPixels = StartPixelCloth;
    cloth->setProperty("size", 7);
    ASSERT_TRUE(RunUntil([] { return g_clothPixels != nullptr; }));
    cloth->setProperty("size", 6);
    EXPECT_EQ(WaitForPicture(*view, drawn), 0);
}

// Wider than the largest frame: the cloth is kMaxFrameSide wide, and the
// rest of the item shows nothing.
TEST_F(ClothItemTest, DrawsAWindowBeyondTheLargestFrameAtTheLargestFrame)
{
    auto view = ShowCloth(8, 8, "seed: 7; frames: 2");
    const int height = 4;
    const int logicalWidth = static_cast<int>(std::ceil((kMaxFrameSide + 100) / view->effectiveDevicePixelRatio()));
    view->resize(logicalWidth, static_cast<int>(std::ceil(height / view->effectiveDevicePixelRatio())));
    ASSERT_TRUE(RunUntil([&] { return g_clothWidth == kMaxFrameSide; }));
    if (view->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL)
        GTEST_SKIP() << "an OpenGL framebuffer this wide cannot be made, so there is no picture to grab";
    Picture expected = FrameToolPicture(kMaxFrameSide, g_clothHeight, 7, 2);
    ASSERT_TRUE(RunUntil([&] {
        const Picture shown = Grab(*view);
        return shown.width > kMaxFrameSide && DifferentPixels(Crop(shown, kMaxFrameSide, g_clothHeight), expected) == 0;
    }));
    const Picture shown = Grab(*view);
    for (int x = kMaxFrameSide; x < shown.width; ++x) EXPECT_EQ(shown.pixels[x], 0u) << "at x " << x;
}

}  // namespace

// Qt 5's offscreen platform plugin leaves its screens to the process's end;
// the sanitizer build's leak check is told so, and of nothing else.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    // The item as its module registers it, in this process with its core.
    qmlRegisterType<ClothItem>("org.corvaplexine.cloth", 1, 0, "Cloth");
    return RUN_ALL_TESTS();
}
