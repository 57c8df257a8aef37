#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes JPEG bytes with libjpeg; a damaged picture gives a null image, never a crash.
QImage decodeJpeg(const QByteArray& bytes);
QImage loadJpegResource(const QString& path);
// The picture for a screen of this pixel ratio: the "@2x" variant of the name above ratio 1, when there is one.
QImage loadJpegResource(const QString& path, qreal devicePixelRatio);
