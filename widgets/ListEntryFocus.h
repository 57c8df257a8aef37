#pragma once
// A list that takes the focus with an entry already current: Qt 6.4 names no entry then, and Orca said "List with
// 53 items" and nothing more until an arrow moved. Installed on a view, this names its current entry as the focused
// one once the focus has come in.

class QAbstractItemView;
class QComboBox;

void sayCurrentEntryOnFocus(QAbstractItemView* view);
// The same for the drop-down of a list box. The box makes its drop-down on first use, and a screen reader may never
// need it, so it is watched from when the box first takes the focus, the press of a key or of the mouse that opens
// it, or `box` is asked to open it (sayCurrentEntryOnFocusBeforeOpening).
void sayCurrentEntryOnFocus(QComboBox* box);
void sayCurrentEntryOnFocusBeforeOpening(QComboBox* box);
// Whether the view is shown, or was hidden in the events handled just now (a drop-down closing on a choice).
bool isShownOrJustHidden(const QAbstractItemView* view);
