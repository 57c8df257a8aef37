// The animated picture at the left of the window, stepped by clicks, and the home link over it.
#include "app/UNasc.h"

#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui_UNasc.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {
// The program's own pictures are numbered 0 to 24.
constexpr int LastPicture = 24;

void setLinkColor(QLabel* link, const QColor& color) {
    QPalette palette = link->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    link->setPalette(palette);
}

// The largest pixel size from 16 down to 9 at which `address` takes at most `room` pixels, or 9.
int homeLinkPixelSize(const QString& address, int room) {
    constexpr int LargestPixelSize = 16, SmallestPixelSize = 9, WindowPixelSize = 11;
    const auto fits = [&](int size) { return QFontMetrics(windowFont(size)).horizontalAdvance(address) <= room; };
    // Each size measured is a font engine of its own: a fontconfig match and the glyphs loaded at that size. Unhinted
    // advances (fractions of a pixel) grow in proportion to the size, so the width in the window's letter, whose
    // engine exists, rules out the sizes it is sure to overrun: each advance and kerning is cut to 1/64 pixel at
    // either size. Hinted ones (whole pixels), or letters from another font, rule out nothing.
    const QFontMetricsF windowMetrics(windowFont(WindowPixelSize));
    const qreal windowWidth = windowMetrics.horizontalAdvance(address);
    const auto inFont = [&] {
        return std::all_of(address.begin(), address.end(), [&](QChar letter) { return windowMetrics.inFont(letter); });
    };
    const bool proportional = windowWidth != std::floor(windowWidth) && inFont();
    const qreal slack = qreal(address.size()) / 12;
    const auto surelyOverruns = [&](int size) {
        return proportional && windowWidth * size / WindowPixelSize - slack >= room + 0.5;
    };
    int size = LargestPixelSize;
    while (size > SmallestPixelSize && surelyOverruns(size))
        --size;
    const bool ruledOut = size < LargestPixelSize;
    while (size > SmallestPixelSize && !fits(size))
        --size;
    // Where the size chosen is hinted after all, the sizes above it are measured.
    if (ruledOut && size < LargestPixelSize) {
        const qreal width = QFontMetricsF(windowFont(size)).horizontalAdvance(address);
        if (width == std::floor(width))
            while (size < LargestPixelSize && fits(size + 1))
                ++size;
    }
    return size;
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
    constexpr int OutlineMargin = 4;
    link->setFont(windowFont(homeLinkPixelSize(address, link->contentsRect().width() - OutlineMargin)));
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
