#pragma once
// A drop-down list that tells when its list part has closed, however it was closed (a choice, Esc, a click
// elsewhere).

#include <QComboBox>

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    // Sent once the list part is hidden and a choice made in it has been applied to the text.
    void closedUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* popup_ = nullptr;
};
