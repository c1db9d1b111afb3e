#pragma once
// Writing into a dataset's current row from shared routines that a caller
// may run inside its own edit of that row, or outside one.

#include "dataset/rows/dataset.h"

namespace kronivo::report {

// Runs the work on the current row; ends the edit only of a row that was put
// into edit here, so a caller's open edit or insert stays open.
template <class Work>
void editRow(TDataSet &dataSet, Work work)
{
    const bool editing = dataSet.state() == TDataSetState::dsEdit || dataSet.state() == TDataSetState::dsInsert;
    if (!editing)
        dataSet.edit();
    work();
    if (!editing)
        dataSet.post();
}

} // namespace kronivo::report
