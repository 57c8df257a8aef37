#pragma once
// A list that takes the focus with an entry already current: Qt 6.4 names no entry then, and Orca said "List with
// 53 items" and nothing more until an arrow moved. Installed on a view, this names its current entry as the focused
// one once the focus has come in.

class QAbstractItemView;

void sayCurrentEntryOnFocus(QAbstractItemView* view);
// Whether the view is shown, or was hidden in the events handled just now (a drop-down closing on a choice).
bool isShownOrJustHidden(const QAbstractItemView* view);
