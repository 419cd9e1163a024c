// Screen positions in device pixels (the screen's own pixels, what the X server uses) and in
// Qt's device-independent pixels (what windows are placed in). They differ under
// QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS.
#pragma once

#include <QPoint>
#include <QRect>

namespace hueglass {

// One screen: its geometry in device-independent pixels and its device pixel ratio. Qt
// keeps a screen's top-left corner in both systems and scales the rest from there.
QRect DeviceGeometry(const QRect& logicalGeometry, qreal ratio);
QPoint DeviceToLogical(QPoint device, const QRect& logicalGeometry, qreal ratio);
QPoint LogicalToDevice(QPoint logical, const QRect& logicalGeometry, qreal ratio);

// The same through the screen that holds the position (the primary one where none does).
QPoint DeviceToLogical(QPoint device);
QPoint LogicalToDevice(QPoint logical);
QRect LogicalToDevice(const QRect& logical);

}  // namespace hueglass
