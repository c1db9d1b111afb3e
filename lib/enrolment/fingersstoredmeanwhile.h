#pragma once
// Two desks (fingerdesk or fingerlite) editing the fingers of one employee: a finger this desk is
// about to store, change or delete may have been stored, changed or deleted
// by another desk since this one read the employee's fingers. Such fingers
// are found by what the database holds now, never by the error their save
// would meet (the two databases word it differently, and an overwrite or a
// delete meets none).
#include "ui/prompts/promptservice.h"

#include <QtSql/QSqlDatabase>

#include <vector>

class TVLMADODataset;

// The question about fingers another desk wrote meanwhile. It says what
// that desk did to each: stored it, or deleted it (deletedThere). Yes does
// what this desk did: replaces the other desk's finger with this desk's,
// deletes it when this desk deleted it (deletedHere), or stores this desk's
// again where the other desk deleted it. No drops this desk's changes and
// loads what is stored, Cancel (when offered) goes back to editing.
kronivo::PromptButton AskAboutFingersStoredMeanwhile(const std::vector<int> &fingers, const std::vector<int> &deletedHere,
                                                     const std::vector<int> &deletedThere, bool offerCancel);

// The fingers whose rows this desk deletes without enrolling them again.
std::vector<int> FingersDeletedHere(const TVLMADODataset &fingers);

// The fingers of the employee that this desk writes and that another desk
// wrote meanwhile: a new row's finger has a row now; a changed or deleted
// row is gone, stands under another key, or (for a row whose template this
// desk changes or deletes) holds another template than was read. Those of
// them whose row another desk deleted (a row this desk changes that is
// gone) go to *deletedThere too. False with *error when the database
// refused.
bool FindFingersStoredMeanwhile(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID, std::vector<int> &found,
                                QString *error, std::vector<int> *deletedThere = nullptr);

// Before this desk's rows are written, inside the save's transaction, for
// the fingers this desk replaces: the stored row of a finger this desk
// inserts anew is deleted, so that its row takes its place; a row this desk
// changes or deletes is put back as it was read, so that its write finds
// it. A row this desk deletes that another desk deleted too is put back
// as well, unasked: the delete then finds it. keys gets the keys of the
// other desks' rows deleted. False with *error when the database refused.
bool DeleteFingersReplacedHere(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID,
                               const std::vector<int> &replaced, std::vector<int> &keys, QString *error);
