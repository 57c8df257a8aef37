#pragma once

#include "output/ExportTable.h"

class QTableView;

// The table as the view shows it: column captions and current widths, and every row's texts.
ExportTable tableOfView(const QTableView& view);
