#include "plasma/cloth_item.h"

#include "plasma/cloth_texture.h"

#include "saver/logic/animation.h"
#include "saver/logic/pixel_cloth.h"

#include <QImage>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Each tick, and the clock started and stopped, as debug output, so that
// whether the cloth ticks can be seen from outside the process
// (QT_LOGGING_RULES=corvaplexine.cloth.debug=true); silent by default.
Q_LOGGING_CATEGORY(clothClock, "corvaplexine.cloth", QtWarningMsg)

// The process's items, for the clock to update; newest first.
struct ItemLink {
    ClothItem* item;
    ItemLink* next;
};
ItemLink* g_items = nullptr;

// The one clock of all items: the tick, every kTickMilliseconds while the
// cloth advances (shared_cloth.h), and a fit, once control returns to the
// event loop, after anything that may change what the cloth should be
// (a setting, a size, a window shown, hidden or exposed). Lives from the
// first item to the last.
struct ClothClock {
    QTimer tick;
    QTimer fit;
};
ClothClock* g_clock = nullptr;

// Reads every item's view; true when some view changed.
bool UpdateViews()
{
    bool changed = false;
    for (ItemLink* link = g_items; link; link = link->next) changed |= link->item->UpdateView();
    return changed;
}

// Runs the tick while the cloth advances, and only then.
void SetTicking()
{
    if (SharedClothAdvances() == g_clock->tick.isActive()) return;
    if (SharedClothAdvances())
        g_clock->tick.start();
    else
        g_clock->tick.stop();
    qCDebug(clothClock, g_clock->tick.isActive() ? "clock started" : "clock stopped");
}

void OnFit()
{
    UpdateViews();
    FitSharedCloth();
    for (ItemLink* link = g_items; link; link = link->next) link->item->update();
    SetTicking();
}

// A tick; a view that changed meanwhile (a new device pixel ratio, which
// Qt announces with no signal) refits the cloth first. Only a tick taken
// asks the windows for a frame.
void OnTick()
{
    if (UpdateViews()) FitSharedCloth();
    if (TickSharedCloth()) {
        qCDebug(clothClock, "tick %ld", SharedClothTicks());
        for (ItemLink* link = g_items; link; link = link->next) link->item->update();
    }
    SetTicking();
}

void ScheduleFit()
{
    if (g_clock && !g_clock->fit.isActive()) g_clock->fit.start();
}

// The node an item shows: black wherever no cloth is shown (two
// rectangles, right of and below the cloth, all of the item when there is
// none), and, while there is a frame to show, an image node of the
// window's with the texture it shows, which this node frees. The black
// never lies under the cloth: with no GPU, a full-screen layer that is then
// covered still costs the software renderer a pass over every pixel.
// On an OpenGL scene graph the texture is a ClothTexture, filled in place;
// on any other (the software one, Qt's RHI) a texture of the window's, made
// anew from a copy of each new frame. It holds the cloth's frame `frame`,
// `width` x `height` of it.
class ClothNode : public QSGNode {
public:
    QSGRectangleNode* right = nullptr;
    QSGRectangleNode* below = nullptr;
    QSGImageNode* image = nullptr;  // a child while a frame is shown
    std::unique_ptr<QSGTexture> texture;
    ClothTexture* inPlace = nullptr;  // the texture, when it is a ClothTexture
    long frame = -1;
    int width = 0;
    int height = 0;
};

// The top-left width x height pixels of the cloth as an opaque image; a null
// image if its memory is refused.
QImage ClothPart(int width, int height)
{
    QImage part(width, height, QImage::Format_RGB32);
    if (part.isNull()) return part;
    for (int y = 0; y < height; ++y)
        std::memcpy(part.scanLine(y), g_clothPixels + static_cast<std::size_t>(y) * g_clothWidth,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    return part;
}

// A node for the window, all black until it shows a frame; null if its
// memory is refused.
ClothNode* MakeClothNode(QQuickWindow* window)
{
    auto* node = new (std::nothrow) ClothNode;
    if (!node) return nullptr;
    for (QSGRectangleNode** black : {&node->right, &node->below}) {
        *black = window->createRectangleNode();
        (*black)->setColor(Qt::black);
        node->appendChildNode(*black);
    }
    return node;
}

// Gives the node its image node, outside the tree until it has a texture
// (a renderer may read the texture of any node in it), and, on OpenGL, a
// texture of its own.
void AddImage(ClothNode& node, QQuickWindow* window)
{
    if (node.image) return;
    node.image = window->createImageNode();
    node.image->setFiltering(QSGTexture::Nearest);
    if (window->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL) {
        node.inPlace = ClothTexture::Create();
        node.texture.reset(node.inPlace);
    }
}

// Takes the image node and its texture away: the node is all black.
void DropImage(ClothNode& node)
{
    if (!node.image) return;
    if (node.image->parent()) node.removeChildNode(node.image);
    delete node.image;
    node.image = nullptr;
    node.inPlace = nullptr;
    node.texture.reset();
    node.frame = -1;
}

// Brings the node to the cloth's frame, width x height of it, unless it
// holds that already; false when it cannot (no cloth, memory refused).
bool ShowFrame(ClothNode& node, int width, int height, QQuickWindow* window)
{
    if (!g_clothPixels || width < 1 || height < 1) return false;
    AddImage(node, window);
    const long frame = SharedClothFrame();
    if (node.frame == frame && node.width == width && node.height == height) return true;
    if (node.inPlace) {
        if (!node.inPlace->Upload(width, height)) return false;
        // The same texture with new pixels: a change the scene graph
        // must hear of, as its threaded render loop draws no frame after
        // a synchronisation that changed no node.
        if (node.image->texture() != node.inPlace)
            node.image->setTexture(node.inPlace);
        else
            node.image->markDirty(QSGNode::DirtyMaterial);
    } else {
        const QImage part = ClothPart(width, height);
        std::unique_ptr<QSGTexture> texture;
        if (!part.isNull()) texture.reset(window->createTextureFromImage(part));
        if (!texture) return false;
        node.image->setTexture(texture.get());
        node.texture = std::move(texture);  // frees the one shown before
    }
    if (!node.image->parent()) node.appendChildNode(node.image);
    node.frame = frame;
    node.width = width;
    node.height = height;
    return true;
}

// A side in device pixels: the logical side times the ratio, rounded, kept
// within an int whatever the item's size (the cloth's side is capped later).
int DeviceSide(qreal logical, qreal ratio)
{
    const qreal device = std::round(logical * ratio);
    if (!(device > 0)) return 0;
    return device > (1 << 30) ? (1 << 30) : static_cast<int>(device);
}

}  // namespace

ClothItem::ClothItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    for (int i = 0; i < kSettingCount; ++i) request_.values[i] = g_settings[i].defaultValue;
    request_.seed = -1;
    request_.frames = 0;
    AddClothView(view_);
    if (!g_clock) {
        g_clock = new (std::nothrow) ClothClock;
        if (g_clock) {
            g_clock->tick.setInterval(kTickMilliseconds);
            g_clock->tick.setTimerType(Qt::PreciseTimer);
            QObject::connect(&g_clock->tick, &QTimer::timeout, OnTick);
            g_clock->fit.setSingleShot(true);
            g_clock->fit.setInterval(0);
            QObject::connect(&g_clock->fit, &QTimer::timeout, OnFit);
        }
    }
    ItemLink* link = new (std::nothrow) ItemLink{this, g_items};
    if (link) g_items = link;
}

ClothItem::~ClothItem()
{
    WatchWindow(nullptr);
    for (ItemLink** link = &g_items; *link; link = &(*link)->next) {
        if ((*link)->item != this) continue;
        ItemLink* gone = *link;
        *link = gone->next;
        delete gone;
        break;
    }
    RemoveClothView(view_);
    if (!g_items) {
        delete g_clock;
        g_clock = nullptr;
    } else {
        ScheduleFit();
    }
}

void ClothItem::SetRequestValue(int& field, int value)
{
    if (field == value) return;
    field = value;
    emit requestChanged();
    if (isComponentComplete()) {
        RequestCloth(request_);
        ScheduleFit();
    }
}

void ClothItem::componentComplete()
{
    QQuickItem::componentComplete();
    RequestCloth(request_);
    WatchWindow(window());
    ScheduleFit();
}

bool ClothItem::UpdateView()
{
    QQuickWindow* shown = window();
    const qreal ratio = shown ? shown->effectiveDevicePixelRatio() : 1.0;
    const int deviceWidth = shown ? DeviceSide(width(), ratio) : 0;
    const int deviceHeight = shown ? DeviceSide(height(), ratio) : 0;
    const bool seen = shown && shown->isVisible() && shown->isExposed() && isVisible() && deviceWidth > 0 &&
                      deviceHeight > 0;
    const bool changed = deviceWidth != view_.width || deviceHeight != view_.height || seen != view_.seen;
    view_.width = deviceWidth;
    view_.height = deviceHeight;
    view_.seen = seen;
    ratio_ = ratio;
    return changed;
}

void ClothItem::WatchWindow(QQuickWindow* window)
{
    if (watched_ == window) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window;
    if (watched_) watched_->installEventFilter(this);
}

void ClothItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) WatchWindow(value.window);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged) ScheduleFit();
}

void ClothItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) ScheduleFit();
}

// The window shown, hidden, exposed or no longer exposed (the compositor
// stopped showing it, the screen went off): the clock may start or stop.
bool ClothItem::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose || type == QEvent::Show || type == QEvent::Hide) ScheduleFit();
    return QQuickItem::eventFilter(watched, event);
}

// On the render thread while the GUI thread waits, so the cloth's pixels
// hold still: a new frame of the cloth, or a new size, reaches the item's
// texture. Without a cloth, or when memory is refused, the item is black;
// without a size, or without even the memory for that, it draws nothing.
QSGNode* ClothItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<ClothNode*>(old);
    if (view_.width < 1 || view_.height < 1) {
        delete node;
        return nullptr;
    }
    if (!node) node = MakeClothNode(window());
    if (!node) return nullptr;
    QSizeF shown(0, 0);
    if (ShowFrame(*node, std::min(view_.width, g_clothWidth), std::min(view_.height, g_clothHeight), window())) {
        // A texture in place may be smaller than the part: what fits the
        // context's textures.
        const QSize pixels = node->inPlace ? node->inPlace->textureSize() : QSize(node->width, node->height);
        shown = QSizeF(pixels.width() / ratio_, pixels.height() / ratio_);
        node->image->setRect(QRectF(QPointF(0, 0), shown));
    } else {
        DropImage(*node);
    }
    node->right->setRect(shown.width(), 0, std::max<qreal>(0, width() - shown.width()), height());
    node->below->setRect(0, shown.height(), shown.width(), std::max<qreal>(0, height() - shown.height()));
    return node;
}
