#pragma once

#include "output/ExportTable.h"

class QTableView;

// The journal table as the view shows it: column captions and current widths, and the texts of every row of the
// journal model it shows (a view of any other model gives the columns alone). The rows are read from the model as
// the table is read, so the model must outlive the table and stay as it is while the table is in use.
ExportTable tableOfView(const QTableView& view);
