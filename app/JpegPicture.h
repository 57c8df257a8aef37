#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <limits>
#include <memory>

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

// A picture decoded from the top in two steps, the rows in view and later the rest from where the first step
// stopped, so that no row is read twice.
class JpegRows {
public:
    explicit JpegRows(QByteArray bytes);
    ~JpegRows();
    JpegRows(const JpegRows&) = delete;
    JpegRows& operator=(const JpegRows&) = delete;
    // The first `rows` rows (all when the picture has fewer), once; null when the picture cannot be read.
    QImage top(int rows);
    // The whole picture: `upper`, the rows top() gave, and the rest decoded now; null when there is no rest left to
    // decode from where top() stopped, or `upper` does not fit it.
    QImage whole(const QImage& upper);

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

// The same for a picture of the resources on a screen of this pixel ratio: the "@2x" variant above ratio 1, rows
// counted in the window's pixels. The rest comes from a new decoding when the first step left none.
class JpegResourceRows {
public:
    JpegResourceRows(const QString& path, qreal devicePixelRatio);
    QImage top(int logicalRows);
    QImage whole(const QImage& upper);
    // The file read: it depends on the ratio.
    QString file() const { return file_; }

private:
    QString file_;
    bool sharper_;
    JpegRows rows_;
};
