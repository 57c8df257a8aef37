/*
 * Declares the Qt side of two interfaces, modal boxes and a clock; the main window calls both
 * through its Desktop, so it names neither class.
 */
#pragma once

#include "platform/Desktop.h"

// The boxes on Qt widgets.
class QtModalBoxes : public ModalBoxes {
public:
    void message(QWidget* parent, const QString& caption, const QString& text) override;
    bool ConfirmBox(QWidget* parent, const QString& caption, const QString& text, DialogType type,
                    DefaultAnswer answer = DefaultAnswer::Ok) override;
    void error(QWidget* parent, const QString& text) override;
    QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter,
                            const QString& defaultSuffix) override;
    std::optional<QString> recipientBox(QWidget* parent, const QStringList& entries, const QString& editText,
                                        const Refusal& refusalOf) override;
};

class SystemClock : public Clock {
public:
    DateValue today() override;
    QDateTime now() override;
    // The window takes randomBelow(25) as a picture number unchecked, so the result must stay
    // within 0..n-1, here 0..24.
    int randomBelow(int n) override;
};
