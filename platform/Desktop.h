#pragma once
// The services the window takes from the desktop, as one struct of interfaces. main() passes the real
// ones; tests pass fakes that record calls and answer boxes in advance.

#include "engine/DateValue.h"

#include <QDateTime>
#include <QString>

class QWidget;
class RegistryBackend;
class Shell;

// The modal boxes of the program. Every box blocks until the user closes it.
class ModalBoxes {
public:
    enum class DialogType { Confirmation, Warning, Information, Error };
    virtual ~ModalBoxes() = default;
    // A plain message with only OK.
    virtual void message(QWidget* parent, const QString& caption, const QString& text) = 0;
    // OK (default, Enter) and Cancel (Esc), no close box; true for OK.
    virtual bool ConfirmBox(QWidget* parent, const QString& caption, const QString& text, DialogType type) = 0;
    // The general error box that ends a failed user action; its caption is the application's name.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // The name of a file to write, chosen by the user; empty when cancelled. `filter` as Qt's file dialogs take it.
    // Without a dialog of its own a box service answers "cancelled".
    virtual QString askSaveFileName(QWidget* /*parent*/, const QString& /*caption*/, const QString& /*suggested*/,
                                    const QString& /*filter*/) {
        return {};
    }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateValue today() = 0;
    // The current date and time, for the title line of the exports and the time stamps of written files.
    virtual QDateTime now() = 0;
    // Reseeds from the clock, then draws uniformly from 0 to n - 1.
    virtual int randomBelow(int n) = 0;
};

struct Desktop {
    RegistryBackend* registry = nullptr;
    Shell* shell = nullptr;
    ModalBoxes* boxes = nullptr;
    Clock* clock = nullptr;
    QString programDir; // ends with '/'
};
