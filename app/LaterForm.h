#pragma once
// Controls of a part of the window that its first frame does not show (a tab page out of view, the closed
// panel). They are made on first use, so that whatever reaches for them finds them, and otherwise right after the
// first frame.

#include <QWidget>
#include <functional>
#include <memory>

template <typename Form, typename Host = QWidget> class LaterForm {
public:
    // `host` is the widget the form fills; `whenMade` finishes the new controls (look, handlers, names).
    void setUp(Host* host, std::function<void()> whenMade) {
        host_ = host;
        whenMade_ = std::move(whenMade);
    }

    bool isMade() const { return form_ != nullptr; }

    void make() const {
        if (form_)
            return;
        form_ = std::make_unique<Form>();
        // The host keeps the place its container gave it, whatever size the form was drawn at.
        const QRect place = host_->geometry();
        const bool inView = host_->isVisible();
        form_->setupUi(host_);
        host_->setGeometry(place);
        // Controls made inside a widget already in view stay hidden until shown.
        if (inView)
            for (QWidget* control : host_->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    control->show();
        whenMade_();
    }

    Form* operator->() const {
        make();
        return form_.get();
    }
    Form& operator*() const { return *operator->(); }

private:
    Host* host_ = nullptr;
    std::function<void()> whenMade_;
    mutable std::unique_ptr<Form> form_;
};
