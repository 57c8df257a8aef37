#pragma once
// The pages of the window that its first frame does not show (a tab page out of view, the closed panel). Each is
// made on first use, so that whatever reaches for it finds it, and otherwise right after the first frame.

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>

// Sets `form` up in `host`, which keeps the place its container gave it whatever size the form was drawn at.
template <typename Form, typename Host> void fillWithForm(Form& form, Host* host) {
    const QRect place = host->geometry();
    const bool inView = host->isVisible();
    // Some controls lay out a text in the application's font while they are made (a text box its empty text, an
    // editable list box its line) and then take the window's: meanwhile the application's font is the host's, whose
    // letters are loaded already.
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(host->font());
    form.setupUi(host);
    QApplication::setFont(applicationFont);
    host->setGeometry(place);
    // Controls made inside a widget already in view stay hidden until shown.
    if (inView)
        for (QWidget* control : host->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                control->show();
}

// A page of the window, made by `make` on first use; `whenMade` runs once it is in place.
template <typename Page> class LaterPage {
public:
    void setUp(std::function<std::unique_ptr<Page>()> make, std::function<void()> whenMade) {
        make_ = std::move(make);
        whenMade_ = std::move(whenMade);
    }

    bool isMade() const { return page_ != nullptr; }

    void make() const {
        if (page_)
            return;
        page_ = make_();
        whenMade_();
    }

    Page* operator->() const {
        make();
        return page_.get();
    }
    Page& operator*() const { return *operator->(); }

private:
    std::function<std::unique_ptr<Page>()> make_;
    std::function<void()> whenMade_;
    mutable std::unique_ptr<Page> page_;
};
