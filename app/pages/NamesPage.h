#pragma once
// The tab "Имена": the names of a category from the built-in lists or from the user's own list files, their
// counts, names typed into the own lists and a name picked at random.

#include <QObject>
#include <QStringList>
#include <memory>

class PageHost;
class QWidget;
namespace Ui {
class NamesPage;
}

class NamesPage : public QObject {
    Q_OBJECT
public:
    // Fills `sheet`, the tab's page, with the form.
    NamesPage(QWidget* sheet, PageHost& host);
    ~NamesPage() override;

    void PolChange();
    void ListCloseUp();
    void RandomNameClick();
    int TotalNameCount(bool ownLists);

private:
    // The own names written to the list file, `current` chosen.
    void showOwnNames(const QStringList& names, const QString& current);

    std::unique_ptr<Ui::NamesPage> ui;
    PageHost& host_;
};
