#include "app/Pictures.h"

#include <QFile>

QString doubleSizeName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QString name = path;
    name.insert(dot > slash ? dot : path.size(), QStringLiteral("@2x"));
    return name;
}

QString pictureFile(const QString& path, qreal devicePixelRatio) {
    const QString sharper = doubleSizeName(path);
    return devicePixelRatio > 1 && QFile::exists(sharper) ? sharper : path;
}

QImage pictureImage(const QString& path, qreal devicePixelRatio) {
    const QString file = pictureFile(path, devicePixelRatio);
    QImage image(file);
    if (file != path)
        image.setDevicePixelRatio(2);
    return image;
}

QPixmap picturePixmap(const QString& path, QSize size, qreal devicePixelRatio) {
    const QString file = pictureFile(path, devicePixelRatio);
    if (file == path)
        return QPixmap(path);
    QPixmap pixmap = QPixmap(file).scaled(size * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon pictureIcon(const QString& path, QSize size, qreal devicePixelRatio) {
    // From the picture, not the file name: a name makes the first icon look through the icon engine plugins,
    // which costs the start-up milliseconds for pictures that need none of them.
    QIcon icon{QPixmap(path)};
    if (pictureFile(path, devicePixelRatio) != path)
        icon.addPixmap(picturePixmap(path, size, devicePixelRatio));
    return icon;
}
