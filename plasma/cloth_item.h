// The wallpaper's one C++ item, Cloth in QML: it shows the process's shared
// cloth (shared_cloth.h) at its own device pixels, its window's device pixel
// ratio applied, fractional ones too. One clock for all items ticks the
// cloth every kTickMilliseconds while some item's window is exposed and
// shows it; while none is, nothing ticks, and a tick not taken asks no
// window for a frame. When the scene graph synchronises after a new frame,
// each item's texture takes its top-left part of the cloth: on OpenGL one
// texture for as long as the item's node lives, filled in place
// (cloth_texture.h). Where the cloth does not reach, the item is black.
#pragma once

#include "plasma/shared_cloth.h"

#include <QQuickItem>

class ClothItem : public QQuickItem {
    Q_OBJECT
    // The five settings, as the settings table names and bounds them.
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY requestChanged)
    Q_PROPERTY(int color READ color WRITE setColor NOTIFY requestChanged)
    Q_PROPERTY(int size READ sizeSetting WRITE setSizeSetting NOTIFY requestChanged)
    Q_PROPERTY(int line READ line WRITE setLine NOTIFY requestChanged)
    Q_PROPERTY(int roll READ roll WRITE setRoll NOTIFY requestChanged)
    // The start's seed (below 0, the default: the clock's), and the ticks
    // after which the cloth stands still (0, the default: none), as the
    // frame tool's --seed and --frames.
    Q_PROPERTY(int seed READ seed WRITE setSeed NOTIFY requestChanged)
    Q_PROPERTY(int frames READ frames WRITE setFrames NOTIFY requestChanged)

public:
    explicit ClothItem(QQuickItem* parent = nullptr);
    ~ClothItem() override;

    int speed() const { return request_.values[0]; }
    int color() const { return request_.values[1]; }
    int sizeSetting() const { return request_.values[2]; }  // not QQuickItem's size()
    int line() const { return request_.values[3]; }
    int roll() const { return request_.values[4]; }
    int seed() const { return request_.seed; }
    int frames() const { return request_.frames; }
    void setSpeed(int value) { SetRequestValue(request_.values[0], value); }
    void setColor(int value) { SetRequestValue(request_.values[1], value); }
    void setSizeSetting(int value) { SetRequestValue(request_.values[2], value); }
    void setLine(int value) { SetRequestValue(request_.values[3], value); }
    void setRoll(int value) { SetRequestValue(request_.values[4], value); }
    void setSeed(int value) { SetRequestValue(request_.seed, value); }
    void setFrames(int value) { SetRequestValue(request_.frames, value); }

    // Reads the item's size, device pixel ratio and exposure into its view;
    // true when any of them changed.
    bool UpdateView();

signals:
    void requestChanged();

protected:
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetRequestValue(int& field, int value);
    void WatchWindow(QQuickWindow* window);

    ClothView view_;
    ClothRequest request_;
    qreal ratio_ = 1;  // the window's device pixel ratio, as UpdateView read it
    QQuickWindow* watched_ = nullptr;  // the window whose exposure the item hears of
};
