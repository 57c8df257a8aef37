/*
 * Decodes JPEG pictures in two steps, so that the upper rows can be had first and the rest later.
 * JpegRows keeps one decompressor open between top() and whole(): the second call continues at the
 * row where the first stopped. When that cannot be done, JpegResourceRows falls back to a fresh
 * decompressor that takes over the rows already held and skips them in the data. The free
 * functions are one-shot forms of the same steps. Failures reach the caller as a null image.
 */
#include "app/JpegPicture.h"

#include "app/Pictures.h"

#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace {
// The library knows only the address of base; as base is the first member, that address is also
// the address of the whole struct, which is how the error handler finds jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// The library requires error_exit not to return, and its default one ends the process. Jumping
// back to the latest setjmp turns a damaged picture into a null image instead.
[[noreturn]] void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void ignoreJpegMessage(j_common_ptr) {}

// A file that cannot be opened gives an empty array, which both decoding paths answer with a null
// image.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows a picture variant holds for `logicalRows` of the window's pixels.
int variantRows(int logicalRows, bool sharper) {
    if (!sharper)
        return logicalRows;
    // Compared before doubling, so that a very large request cannot overflow: 300 becomes 600,
    // while anything above half of AllRows becomes AllRows.
    return logicalRows > AllRows / 2 ? AllRows : logicalRows * 2;
}
} // namespace

// The library keeps pointers into bytes and errors while the picture is open, so all of them live
// together at one fixed heap address for as long as the decompressor does.
struct JpegRows::Decoder {
    QByteArray bytes;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    bool started = false;
    // Between the two steps: started and not yet finished or destroyed.
    bool open = false;

    void close() {
        if (open)
            jpeg_destroy_decompress(&info);
        open = false;
    }
};

JpegRows::JpegRows(QByteArray bytes) : decoder_(std::make_unique<Decoder>()) {
    decoder_->bytes = std::move(bytes);
}

JpegRows::~JpegRows() {
    decoder_->close();
}

QImage JpegRows::top(int rows) {
    Decoder& d = *decoder_;
    // One attempt for each object: a second call gets a null image, even if the first one failed.
    if (d.started || d.bytes.isEmpty())
        return {};
    d.started = true;
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = onJpegError;
    d.errors.base.output_message = ignoreJpegMessage;
    // Only plain data lives across the jump: the image is created after setjmp and dropped on failure.
    QImage* image = nullptr;
    if (setjmp(d.errors.jump)) {
        d.close();
        delete image;
        return {};
    }
    jpeg_create_decompress(&d.info);
    d.open = true;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(d.bytes.constData()),
                 static_cast<unsigned long>(d.bytes.size()));
    // Reading the header sets the default output colours, so the choice of layout has to come
    // after it and before decompression starts.
    jpeg_read_header(&d.info, TRUE);
    // Straight into the layout a pixmap uses, so that showing the picture converts nothing.
    d.info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&d.info);
    // A request of zero or less still decodes one row, and one beyond the picture stops at its
    // height.
    const auto count = std::min(d.info.output_height, static_cast<JDIMENSION>(std::max(rows, 1)));
    image = new QImage(static_cast<int>(d.info.output_width), static_cast<int>(count), QImage::Format_RGB32);
    while (d.info.output_scanline < count) {
        JSAMPROW row = image->scanLine(static_cast<int>(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    // Finishing is an error while rows are left. With 400 of 1000 rows read, the decompressor
    // stays open at row 400 for whole().
    if (count == d.info.output_height) {
        jpeg_finish_decompress(&d.info);
        d.close();
    }
    QImage result = *image;
    delete image;
    return result;
}

QImage JpegRows::whole(const QImage& upper) {
    Decoder& d = *decoder_;
    // The rows given must be exactly those already decoded, since the decompressor cannot go back.
    // After a top() that reached the last row nothing is open, and the result is null too.
    if (!d.open || upper.format() != QImage::Format_RGB32 || upper.width() != int(d.info.output_width) ||
        upper.height() != int(d.info.output_scanline))
        return {};
    QImage* image = nullptr;
    // Set again because the jump target from top() died when that function returned.
    if (setjmp(d.errors.jump)) {
        d.close();
        delete image;
        return {};
    }
    image = new QImage(upper.width(), static_cast<int>(d.info.output_height), QImage::Format_RGB32);
    // The rows are copied as one block, which is right only if both images have the same row
    // length in bytes.
    if (image->bytesPerLine() != upper.bytesPerLine()) {
        d.close();
        delete image;
        return {};
    }
    std::memcpy(image->bits(), upper.constBits(), static_cast<std::size_t>(upper.sizeInBytes()));
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    d.close();
    QImage result = *image;
    delete image;
    return result;
}

namespace {
// The whole picture; given `above`, its rows as the upper ones, those skipped rather than decoded.
QImage decodeBelow(const QByteArray& bytes, const QImage* above) {
    if (bytes.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.output_message = ignoreJpegMessage;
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
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    image = new QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (above && above->format() == QImage::Format_RGB32 && above->width() == image->width() &&
        above->height() <= image->height() && above->bytesPerLine() == image->bytesPerLine()) {
        std::memcpy(image->bits(), above->constBits(), static_cast<std::size_t>(above->sizeInBytes()));
        // Moves output_scanline past the copied rows, so the loop below fills only the rest. If
        // the upper image does not fit, nothing is skipped and the loop decodes from row 0.
        jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(above->height()));
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage result = *image;
    delete image;
    return result;
}
} // namespace

QImage decodeJpeg(const QByteArray& bytes, int topRows) {
    return JpegRows(bytes).top(topRows);
}

QImage decodeJpegBelow(const QByteArray& bytes, const QImage& top) {
    return decodeBelow(bytes, &top);
}

QImage loadJpegResource(const QString& path, int topRows) {
    return decodeJpeg(fileBytes(path), topRows);
}

// sharper_ and rows_ are both worked out from file_, so file_ has to be declared before them in
// the class.
JpegResourceRows::JpegResourceRows(const QString& path, qreal devicePixelRatio)
    : file_(pictureFile(path, devicePixelRatio)), sharper_(file_ != path), rows_(fileBytes(file_)) {}

QImage JpegResourceRows::top(int logicalRows) {
    QImage image = rows_.top(variantRows(logicalRows, sharper_));
    if (sharper_)
        image.setDevicePixelRatio(2);
    return image;
}

QImage JpegResourceRows::whole(const QImage& upper) {
    QImage image = rows_.whole(upper);
    // Reached also when top() already decoded the whole picture; the file is then read again.
    if (image.isNull())
        image = decodeJpegBelow(fileBytes(file_), upper);
    if (sharper_)
        image.setDevicePixelRatio(2);
    return image;
}

QImage loadJpegResourceBelow(const QString& path, qreal devicePixelRatio, const QImage& top) {
    const QString file = pictureFile(path, devicePixelRatio);
    QImage image = decodeJpegBelow(fileBytes(file), top);
    if (file != path)
        image.setDevicePixelRatio(2);
    return image;
}

QImage loadJpegResource(const QString& path, qreal devicePixelRatio, int topLogicalRows) {
    return JpegResourceRows(path, devicePixelRatio).top(topLogicalRows);
}
