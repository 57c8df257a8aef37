#pragma once
// The settings kept from one run to the next, one row each. A row names the value in the store, gives its type
// (the type of its default), its default and the check box that shows it; reading, saving, the first run and the
// check boxes all go by these rows. The rows keep the order of the store: reading ends at the first value that
// cannot be read.
//
// A new check box setting is a row here (with `inEveryStore` false, as the stores written so far lack it), its line
// in `Settings::table`, and its check box on a page's form (the object name of the row); the code that acts on it
// asks `isOn(Settings::TheRow)`.

#include "engine/DateValue.h"
#include "journal/StartNames.h"

#include <QString>
#include <functional>
#include <map>
#include <span>
#include <variant>

// bool: dword 0/1; qint32: dword; QString: text; DateValue: 8 bytes of binary.
using SettingValue = std::variant<bool, qint32, QString, DateValue>;

struct Setting {
    const char* key;
    SettingValue byDefault;
    // A first run (or a store that cannot be read to its end) gives it its default; without, the default is only
    // its value before any reading.
    bool setOnFirstRun;
    // The check box that shows and changes it; without one the window or a page holds the value itself.
    const char* checkBox = nullptr;
    // Every store holds it, and one that cannot give it is read no further. A row added later says false: a
    // store of an earlier version lacks it, keeps its default, and is read on.
    bool inEveryStore = true;
};

namespace Settings {
inline const Setting SaveJournal{"SaveLog", true, true, "SavLog"};
inline const Setting RestorePair{"Start", true, true, "Start"};
inline const Setting RandomPicture{"RandImage", false, false, "RandImage"};
inline const Setting AttachTable{"Attach", false, false, "Attach"};
inline const Setting OwnNameLists{"AddName", false, false, "AddName"};
inline const Setting PictureNumber{"BebiNum", qint32(0), true};
inline const Setting Top{"Top", qint32(0), true};
inline const Setting Left{"Left", qint32(0), true};
inline const Setting ActivePage{"ActivePageIndex", qint32(0), true};
inline const Setting Alias{"Alias", AliasPrompt, true};
inline const Setting Journal{"Default", QString(), false};
inline const Setting AccountName{"AccountName", QString(), false};
// The entry of BebiName; an entry the list does not have leaves the first.
inline const Setting Wish{"BebiName", qint32(0), false};
inline const Setting FatherBirth{"DateFater", *parseDateText(QStringLiteral("24.10.1974")), true};
inline const Setting MotherBirth{"DateMutter", *parseDateText(QStringLiteral("19.11.1976")), true};
inline const Setting DataX{"DateX", DateValue(0), false};

// Every row, in the order of the store.
inline const Setting* const table[] = {
    &SaveJournal, &RestorePair, &RandomPicture, &AttachTable, &OwnNameLists, &PictureNumber, &Top,         &Left,
    &ActivePage,  &Alias,       &Journal,       &AccountName, &Wish,         &FatherBirth,   &MotherBirth, &DataX,
};
} // namespace Settings

class Registry;

// Reads the rows of `table` from the open key in order and hands each value read to `show`. False when a row that
// every store holds cannot be read; the reading ends there.
bool readSettings(Registry& registry, std::span<const Setting* const> table,
                  const std::function<void(const Setting&, const SettingValue&)>& show);
// Writes one value as the type of its row; false when the store refuses it.
bool writeSetting(Registry& registry, const Setting& row, const SettingValue& value);

// The values of the rows that no control of the window holds for good: the check boxes' (their pages are made
// later, and the values must be there before) and the wish.
class HeldSettings {
public:
    HeldSettings();
    const SettingValue& value(const Setting& row) const { return values_.at(&row); }
    void set(const Setting& row, SettingValue value) { values_[&row] = std::move(value); }
    bool isOn(const Setting& row) const { return std::get<bool>(value(row)); }
    qint32 integer(const Setting& row) const { return std::get<qint32>(value(row)); }

private:
    std::map<const Setting*, SettingValue> values_;
};
