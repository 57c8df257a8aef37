// The animated picture at the left of the window, stepped by clicks, and the home link over it.
#include "app/UNasc.h"

#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui_UNasc.h"

#include <QGuiApplication>

namespace {
// The program's own pictures are numbered 0 to 24.
constexpr int LastPicture = 24;

void setLinkColor(QLabel* link, const QColor& color) {
    QPalette palette = link->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    link->setPalette(palette);
}
} // namespace

void TfmNasc::connectPictureHandlers() {
    connect(ui->BebiGIF, &ClickLabel::clicked, this, &TfmNasc::BebiGIFClick);
    connect(ui->lbHome, &ClickLabel::clicked, this, &TfmNasc::lbHomeClick);
    connect(ui->lbHome, &ClickLabel::mouseEntered, this, &TfmNasc::lbHomeMouseEnter);
    connect(ui->lbHome, &ClickLabel::mouseLeft, this, &TfmNasc::lbHomeMouseLeave);
    // Lit while it has the keyboard focus, as under the mouse, so that a keyboard user sees where Enter goes.
    // The label is the context: its focus leaves while the closing window is already half destroyed.
    ClickLabel* link = ui->lbHome;
    connect(link, &ClickLabel::focusChanged, link,
            [link](bool focused) { setLinkColor(link, focused ? QColor(0, 0, 255) : QColor(Qt::white)); });
}

void TfmNasc::showHomeLink() {
    const QString address = homePage();
    QLabel* link = ui->lbHome;
    // The caption shrinks until the whole address fits; past the smallest size the outline drops its middle.
    constexpr int LargestPixelSize = 16, SmallestPixelSize = 9, OutlineMargin = 4;
    QFont font = windowFont(LargestPixelSize);
    while (font.pixelSize() > SmallestPixelSize &&
           QFontMetrics(font).horizontalAdvance(address) + OutlineMargin > link->contentsRect().width())
        font.setPixelSize(font.pixelSize() - 1);
    link->setFont(font);
    link->setText(address);
    link->setToolTip(address);
    link->setAccessibleName(address);
}

QString TfmNasc::homePage() const {
    // A packager builds the address in; a "HomePage" text in the program's key, when there is one, wins.
    Registry registry(*desktop_.registry);
    registry.setRoot(RegistryRoot::LocalMachine);
    if (registry.openKey(SettingsKey, false)) {
        const QString stored = registry.readString(QStringLiteral("HomePage")).value_or(QString()).trimmed();
        registry.closeKey();
        if (!stored.isEmpty())
            return stored;
    }
    return QStringLiteral(PLODVEX_HOME_PAGE);
}

QUrl TfmNasc::homePageUrl() const {
    // The caption may leave out the scheme, as addresses on paper do.
    return QUrl::fromUserInput(homePage());
}

void TfmNasc::BebiGIFClick() {
    BebiNum = BebiNum >= LastPicture ? 0 : BebiNum + 1;
    loadPicture();
}

void TfmNasc::lbHomeMouseEnter() {
    setLinkColor(ui->lbHome, QColor(0, 0, 255));
    if (!handPointer_) {
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        handPointer_ = true;
    }
}

void TfmNasc::lbHomeMouseLeave() {
    setLinkColor(ui->lbHome, Qt::white);
    if (handPointer_) {
        QGuiApplication::restoreOverrideCursor();
        handPointer_ = false;
    }
}

void TfmNasc::lbHomeClick() {
    desktop_.shell->open(homePageUrl().toString());
}
