#pragma once
// Our pictures come in two sizes: "name" and "name@2x" (twice the pixels, for screens scaled above 1).

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// A still picture of ours (all of them are PNG files, whatever their resource names end in), read as PNG: a reader
// left to find the format loads every image plugin to ask it first. Another format is still read, found as usual.
QImage readStillPicture(const QString& file);
// The name of the "@2x" version: before the ending, or appended when the name has none.
QString doubleSizeName(const QString& path);
// The picture at `size` logical pixels for a screen of ratio `devicePixelRatio`: above ratio 1 it is made from the
// "@2x" version, so a scaled screen never shows a small picture enlarged.
QPixmap picturePixmap(const QString& path, QSize size, qreal devicePixelRatio);
// The file to show for a screen of ratio `devicePixelRatio`: above ratio 1 the "@2x" version where there is one.
// For pictures drawn stretched to their box (the animations), which takes all of the file's pixels whatever its size.
QString pictureFile(const QString& path, qreal devicePixelRatio);
// The picture for a screen of ratio `devicePixelRatio` as an image of the plain version's logical size: above ratio 1
// the "@2x" version at ratio 2, for a painter to draw at the screen's pixels.
QImage pictureImage(const QString& path, qreal devicePixelRatio);
// An icon of the picture that also holds its `size` pixmap for the ratio, drawn from the "@2x" version. Qt would
// pick the version nearest in ratio, which at 1.25 is the plain one, enlarged.
QIcon pictureIcon(const QString& path, QSize size, qreal devicePixelRatio);
