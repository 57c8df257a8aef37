#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes JPEG bytes with libjpeg; a damaged picture gives a null image, never a crash.
QImage decodeJpeg(const QByteArray& bytes);
QImage loadJpegResource(const QString& path);
