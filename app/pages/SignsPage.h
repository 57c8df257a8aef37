#pragma once
// The tab "Знаки": the text of a sign scrolling beside its picture, and the compatibility table.

#include <QObject>
#include <memory>

class PageHost;
class QWidget;
namespace Ui {
class SignsPage;
}

class SignsPage : public QObject {
    Q_OBJECT
public:
    // Fills `sheet`, the tab's page, with the form.
    SignsPage(QWidget* sheet, PageHost& host);
    ~SignsPage() override;

    void SodBoxClick();

private:
    std::unique_ptr<Ui::SignsPage> ui;
    QWidget* sheet_;
    PageHost& host_;
};
