#pragma once
// Qt's own texts (file dialogs, standard buttons, message boxes) in Russian: the interface is Russian whatever
// the user's locale says.

class QCoreApplication;

// Installs Qt's Russian translations from the system's Qt translations folder into `application`, once however
// often it is called. False when the translation file is missing (Debian package qt6-translations-l10n), which
// leaves Qt's texts in English.
bool installRussianQtTranslations(QCoreApplication& application);
