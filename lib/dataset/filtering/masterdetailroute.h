#pragma once
// The master/detail route: the codes a filtering dataset and the data
// managers exchange, and the direction each travels. A master's dataset
// tells its own managers, which relay to the details linked under them; a
// detail tells its master's manager, which turns it into work on the
// master.

#include <QtCore/QtGlobal>

// What a dataset and the data managers tell each other, with the numbers
// these codes have always had.
enum class NotifyCode : quint8 {
    DataChanged = 4,
    StateChanged = 5, // sent by data managers only
    UpdateData = 6,   // sent by data managers only
    MasterInsert = 8,
    MasterEdit = 9,
    MasterSaved = 10,
    MasterCancelled = 11,
    MasterDelete = 12,
    DetailInsert = 13, // a detail entered insert state
    DetailEdit = 14,   // a detail entered edit state
    Posted = 15,
    DetailCancelled = 16,
    AfterDelete = 17,
    Opened = 18,
    Closed = 19,
    MasterStateChanged = 20,
    RecordMoved = 21,
    FieldChanged = 22, // the info is the field
    Scrolled = 23,
};

// Which way a code travels between a data manager and the datasets linked
// under it.
enum class NotifyRoute : quint8 {
    // From the manager's own dataset: the manager relays it to the details
    // linked under it, which handle it as news from their master.
    MasterToDetails = 1,
    // From a detail linked under the manager: the manager turns it into
    // work on its own dataset (a detail's edit puts the master into edit).
    DetailToMaster = 2,
};
