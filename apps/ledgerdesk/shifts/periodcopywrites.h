#pragma once
// The shift window's saves of a period's copy of a shift. The copy's rows
// belong to the period shift store, their one writer; the window's
// datasets show and edit them and, on a save, hand the store what changed:
// the header row's or the weekday rows' changed columns by key, and the
// rows deleted. The store refuses a row another desk deleted meanwhile, or
// changed in a column this save writes, and the save then keeps nothing.

class TVLMADODataset;

namespace kronivo {
class Database;
}

// Raise EDatabaseError when the store refuses, as a dataset's own write
// would (EChangedMeanwhile for another desk's change, naming whose copy for
// which period, and the weekday); a new row is refused too, since only a
// build makes a copy. `db` is the datasets' connection.
void WritePeriodShiftHeaderChanges(kronivo::Database &db, const TVLMADODataset &header);
void WritePeriodShiftDayChanges(kronivo::Database &db, const TVLMADODataset &days);
