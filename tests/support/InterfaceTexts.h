#pragma once
// What a user or an assistive tool can read, gathered for the tests that look for text of the wrong language.

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline bool hasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{052F}]"));
    return text.contains(cyrillic);
}

// The headers and cells of `model` in every role that is shown or said.
inline void addModelTexts(const QAbstractItemModel* model, QStringList& texts) {
    if (!model)
        return;
    const int roles[] = {Qt::DisplayRole, Qt::ToolTipRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole};
    for (const int role : roles) {
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->headerData(column, Qt::Horizontal, role).toString();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts << model->headerData(row, Qt::Vertical, role).toString();
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data(role).toString();
        }
    }
}
