#pragma once
// A report-style table as the export writers and the letter read it: columns with caption and width, rows with
// a caption (the text of the first column) and one sub-item text for each further column.

#include <QString>
#include <QStringList>
#include <vector>

struct ExportColumn {
    QString caption;
    int width = 0; // screen pixels
};

struct ExportRow {
    QString caption;
    QStringList subItems; // sub-item i is the text of column i + 1
};

struct ExportTable {
    std::vector<ExportColumn> columns;
    std::vector<ExportRow> rows;
};
