#include "app/Settings.h"

HeldSettings::HeldSettings() {
    for (const Setting* row : Settings::table)
        values_[row] = row->byDefault;
}
