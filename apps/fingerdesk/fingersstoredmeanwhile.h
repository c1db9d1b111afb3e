#pragma once
// Two desks enrolling the same finger of one employee: a finger this desk is
// about to store may have been stored by another desk since this one read
// the employee's fingers. Such fingers are found by what the database holds
// now, never by the error their save would meet (the two databases word it
// differently, and an overwrite meets none).
#include <QtSql/QSqlDatabase>

#include <vector>

class TVLMADODataset;

// The fingers of the employee whose template this desk stores (a new row,
// or a row whose template changed here) and that another desk stored
// meanwhile: a new row's finger has a row now, a changed row's stored
// template is no longer the one read. False with *error when the database
// refused.
bool FindFingersStoredMeanwhile(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID, std::vector<int> &found,
                                QString *error);

// The changed rows of the fingers this desk replaces take what is stored
// now as the values they were read with, so that their save overwrites the
// other desk's rows (a save otherwise writes a row only as it was read).
void TakeReplacedFingersAsStored(TVLMADODataset &fingers, const std::vector<int> &replaced);

// Before this desk's rows are written, inside the save's transaction: the
// stored rows of those fingers that this desk inserts anew are deleted, so
// that its rows take their place (a changed row overwrites its stored one
// once it took the stored values as read). keys gets the deleted rows' keys. False with *error when the
// database refused.
bool DeleteFingersReplacedHere(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID,
                               const std::vector<int> &replaced, std::vector<int> &keys, QString *error);
