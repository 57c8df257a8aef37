/*
 * Gives assistive tools a QLineEdit as a widget that also offers text and editable-text
 * interfaces. Reads go through the displayed text, so the string, its length and the character
 * boxes count by the same offsets. Changes are passed on to the line edit's own cursor, selection
 * and insert calls, and the object keeps no copy of the text. Ranges arrive as start and end, with
 * the end exclusive, while QLineEdit wants a start and a length, so they are converted on the way.
 */
#include "widgets/LineEditAccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The caller casts the void pointer back to the interface it asked for. Each base has its own
    // address within the object, so the pointer must be cast to that very base first; returning
    // plain `this` would hand out the wrong address.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        // Any echo mode but Normal counts as a password field, including those that show nothing
        // or hide the text only after editing.
        if (edit()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        state.selectableText = true;
        return state;
    }
    // The value is the displayed text, so a password field gives its mask characters and not what
    // was typed.
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? shown() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        edit()->setText(text);
    }

    // Text
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // A line edit has at most one selection, number 0. Any other index, or no selection, leaves
    // both ends at 0.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    // The end becomes a length: 2 to 5 selects three characters from position 2.
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    // The offset asked about is ignored: in a text of ten characters each call reports the run 0
    // to 10, without attributes.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    // The left edge is the width of the text before the character: with digits 7 pixels wide,
    // offset 3 starts 21 pixels into the text area. The position after the last character has no
    // box and gives an empty rectangle.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return {};
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect contents = textArea();
        const int left = contents.left() + metrics.horizontalAdvance(shown().left(offset));
        const QRect box(left, contents.center().y() - metrics.height() / 2,
                        metrics.horizontalAdvance(shown().at(offset)), metrics.height());
        return QRect(edit()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }

    // Editable text
    void deleteText(int start, int end) override {
        edit()->setSelection(start, end - start);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override {
        edit()->setCursorPosition(offset);
        // Setting the cursor has cleared any selection, so this adds text and replaces none.
        edit()->insert(text);
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setSelection(start, end - start);
        edit()->insert(text);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    QString shown() const { return edit()->displayText(); }
    QRect textArea() const {
        QStyleOptionFrame option;
        option.initFrom(edit());
        // initFrom() does not fill in the line width. A field without a frame needs 0 here, or its
        // character boxes would be shifted by a frame that is not drawn.
        option.lineWidth = edit()->hasFrame() ? edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QMargins margins = edit()->textMargins();
        return edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit()).marginsRemoved(margins);
    }
};
} // namespace

QAccessibleInterface* lineEditAccessible(QLineEdit* edit) {
    return new AccessibleLineEdit(edit);
}
