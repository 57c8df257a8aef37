/*
 * Chooses between a plain picture and its double-size variant and loads it as an image, pixmap or
 * icon. pictureFile makes the choice, and the loaders compare its answer with the plain path to
 * learn whether a pixel ratio has to be set. Nothing is kept between calls, so each one looks for
 * the file and decodes it again.
 */
#include "app/Pictures.h"

#include <QFile>
#include <QImageReader>

QString doubleSizeName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QString name = path;
    name.insert(dot > slash ? dot : path.size(), QStringLiteral("@2x"));
    return name;
}

QImage readStillPicture(const QString& file) {
    QImageReader reader(file, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    return image.isNull() ? QImage(file) : image;
}

QString pictureFile(const QString& path, qreal devicePixelRatio) {
    const QString sharper = doubleSizeName(path);
    return devicePixelRatio > 1 && QFile::exists(sharper) ? sharper : path;
}

QImage pictureImage(const QString& path, qreal devicePixelRatio) {
    const QString file = pictureFile(path, devicePixelRatio);
    QImage image = readStillPicture(file);
    if (file != path)
        image.setDevicePixelRatio(2);
    return image;
}

QPixmap picturePixmap(const QString& path, QSize size, qreal devicePixelRatio) {
    const QString file = pictureFile(path, devicePixelRatio);
    if (file == path)
        return QPixmap::fromImage(readStillPicture(path));
    // A 16x16 size at ratio 1.25 gives at most 20x20 pixels, which the ratio set below turns back
    // into 16 logical ones.
    QPixmap pixmap = QPixmap::fromImage(readStillPicture(file))
                         .scaled(size * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon pictureIcon(const QString& path, QSize size, qreal devicePixelRatio) {
    // From the picture, not the file name: a name makes the first icon look through the icon engine plugins,
    // which costs the start-up milliseconds for pictures that need none of them.
    QIcon icon{QPixmap::fromImage(readStillPicture(path))};
    if (pictureFile(path, devicePixelRatio) != path)
        icon.addPixmap(picturePixmap(path, size, devicePixelRatio));
    return icon;
}
