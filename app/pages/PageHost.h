#pragma once
// What a page of the window may reach of it. A page owns its form, its state and its handlers; everything else it
// asks of its host: the dates and the limits of the data tab, the pair, the held journal, the result line, the
// settings held for controls made later, and the desktop services.

#include "engine/DateValue.h"
#include "engine/Forecast.h"

#include <QString>
#include <functional>

struct Desktop;
class HeldSettings;

class PageHost {
public:
    virtual ~PageHost() = default;

    // Runs a user's action: a failed file step ends it in the error box, a cancelled work ends it quietly.
    virtual void runUserAction(const std::function<void()>& action) = 0;
    // The handler as a slot that runs it as one user action.
    std::function<void()> userAction(std::function<void()> handler) {
        return [this, handler = std::move(handler)] { runUserAction(handler); };
    }
    // Has a screen reader say `text` without moving the focus.
    virtual void announce(const QString& text) = 0;
    // Writes the result line (a refusal also in a box) and says it.
    virtual void showResult(const QString& line) = 0;
    // A line on the result line that is no forecast (a name picked, a notice), said as well.
    virtual void showOnResultLine(const QString& text) = 0;
    // A message box with the program's caption.
    virtual void showMessage(const QString& text) = 0;
    virtual const Desktop& desktop() const = 0;
    virtual HeldSettings& settings() = 0;
    // The controls of a page just made get their names for assistive tools and the values of their settings.
    virtual void pageMade() = 0;
};
