#pragma once
// A one-line text field as a screen reader meets it. Qt 6.4's own interface gives every character a text-attribute
// run of its own that ends where it starts; Orca 43 builds the line it speaks from those runs and so drops the last
// character ("15.05.200" for "15.05.2007"). Here the whole text is one run; the rest is what Qt's interface offers.

class QAccessibleInterface;
class QLineEdit;

QAccessibleInterface* lineEditAccessible(QLineEdit* edit);
