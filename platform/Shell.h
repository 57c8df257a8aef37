#pragma once
// Hands files and addresses to the desktop: open with the user's application, print. Returns at once and
// never waits for what it started; results are not examined by any caller.

#include <QString>

class Shell {
public:
    virtual ~Shell() = default;
    // A file path, a web address or a "mailto:" address.
    virtual void open(const QString& target) = 0;
    virtual void print(const QString& file) = 0;
    // The printer print() sends to; empty when none is configured.
    virtual QString defaultPrinter() = 0;
};

// xdg-open for opening; CUPS lp (or the application of the file's type, where it prints from the command
// line) for printing. Arguments go to the program as a list, UTF-8, never through a shell.
class XdgShell : public Shell {
public:
    void open(const QString& target) override;
    void print(const QString& file) override;
    // CUPS's default destination as `lpstat -d` names it ($LPDEST and $PRINTER included).
    QString defaultPrinter() override;
};
