#pragma once

#include "output/ExportTable.h"

class QTableView;

// The journal table as the view shows it: column captions and current widths, and the texts of every row of the
// journal model it shows (a view of any other model gives the columns alone).
ExportTable tableOfView(const QTableView& view);
