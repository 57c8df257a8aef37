#include "app/JpegPicture.h"

#include "app/Pictures.h"

#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace {
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void ignoreJpegMessage(j_common_ptr) {}
} // namespace

namespace {
// The picture's first `topRows` rows; given `above`, its rows as the upper ones, those skipped rather than decoded.
QImage decodeRows(const QByteArray& bytes, int topRows, const QImage* above) {
    if (bytes.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.output_message = ignoreJpegMessage;
    // Only plain data lives across the jump: the image is created after setjmp and dropped on failure.
    QImage* image = nullptr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        delete image;
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Straight into the layout a pixmap uses, so that showing the picture converts nothing.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    const auto rows = std::min(info.output_height, static_cast<JDIMENSION>(std::max(topRows, 1)));
    image = new QImage(static_cast<int>(info.output_width), static_cast<int>(rows), QImage::Format_RGB32);
    if (above && above->format() == QImage::Format_RGB32 && above->width() == image->width() &&
        above->height() <= image->height() && above->bytesPerLine() == image->bytesPerLine()) {
        std::memcpy(image->bits(), above->constBits(), static_cast<std::size_t>(above->sizeInBytes()));
        jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(above->height()));
    }
    while (info.output_scanline < rows) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Stopping early leaves the rest of the data unread, which only an abort accepts.
    if (rows < info.output_height)
        jpeg_abort_decompress(&info);
    else
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage result = *image;
    delete image;
    return result;
}
} // namespace

QImage decodeJpeg(const QByteArray& bytes, int topRows) {
    return decodeRows(bytes, topRows, nullptr);
}

QImage decodeJpegBelow(const QByteArray& bytes, const QImage& top) {
    return decodeRows(bytes, AllRows, &top);
}

QImage loadJpegResource(const QString& path, int topRows) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll(), topRows);
}

QImage loadJpegResourceBelow(const QString& path, qreal devicePixelRatio, const QImage& top) {
    const QString file = pictureFile(path, devicePixelRatio);
    QFile bytes(file);
    if (!bytes.open(QIODevice::ReadOnly))
        return {};
    QImage image = decodeJpegBelow(bytes.readAll(), top);
    if (file != path)
        image.setDevicePixelRatio(2);
    return image;
}

QImage loadJpegResource(const QString& path, qreal devicePixelRatio, int topLogicalRows) {
    const QString file = pictureFile(path, devicePixelRatio);
    if (file != path) {
        QImage image = loadJpegResource(file, topLogicalRows > AllRows / 2 ? AllRows : topLogicalRows * 2);
        image.setDevicePixelRatio(2);
        return image;
    }
    return loadJpegResource(path, topLogicalRows);
}
