#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <limits>

inline constexpr int AllRows = std::numeric_limits<int>::max();

// Decodes JPEG bytes with libjpeg; a damaged picture gives a null image, never a crash. With `topRows` the image
// holds only that many rows from the top (all when the picture has fewer): what is in view is decoded first.
QImage decodeJpeg(const QByteArray& bytes, int topRows = AllRows);
// The whole picture, its rows that `top` holds (the upper ones, as decodeJpeg gave them) taken from it and only the
// rows below decoded; any other `top` is not used.
QImage decodeJpegBelow(const QByteArray& bytes, const QImage& top);
QImage loadJpegResource(const QString& path, int topRows = AllRows);
// The picture for a screen of this pixel ratio: the "@2x" variant of the name above ratio 1, when there is one.
// `topLogicalRows` counts the window's pixels, whatever the variant.
QImage loadJpegResource(const QString& path, qreal devicePixelRatio, int topLogicalRows = AllRows);
// The whole picture for that ratio, from the upper rows the call above gave.
QImage loadJpegResourceBelow(const QString& path, qreal devicePixelRatio, const QImage& top);
