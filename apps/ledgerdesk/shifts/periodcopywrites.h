#pragma once
// The shift window's saves of a period's copy of a shift. The copy's rows
// belong to the period shift store, their one writer; the window's
// datasets show and edit them and, on a save, hand the store what changed:
// the header row's or the weekday rows' changed columns by key, and the
// rows deleted. The store refuses a row another desk deleted meanwhile, or
// changed in a column this save writes, and the save then keeps nothing.

class TVLMADODataset;

// Raise EDatabaseError when the store refuses, as a dataset's own write
// would (EChangedMeanwhile for another desk's change); a new row is refused
// too, since only a build makes a copy.
void WritePeriodShiftHeaderChanges(const TVLMADODataset &header);
void WritePeriodShiftDayChanges(const TVLMADODataset &days);
