#pragma once
// The user's own mail address as the desktop's mail program knows it: the default identity of Thunderbird, then
// of KMail, read from their own configuration files. A missing or damaged file gives an empty address.

#include <QString>

// Thunderbird's folder holds profiles.ini; the default profile's prefs.js names the default account, whose first
// identity's address is the answer.
QString thunderbirdDefaultAddress(const QString& thunderbirdFolder);

// KMail's emailidentities file: the address of the identity that [General] names as default, else of the first.
QString kmailDefaultAddress(const QString& identitiesFile);

// Both, in that order, in the folders of the current user ($HOME, $XDG_CONFIG_HOME).
QString desktopMailAddress();
