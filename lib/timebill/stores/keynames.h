#pragma once
// The (key, name) pairs of a choice list, read by a statement whose first
// column is the key and second the name.

#include "dataset/connection/database.h"

#include <QtCore/QList>
#include <QtCore/QPair>

namespace kronivo {

// In the statement's order; empty when the database refused.
QList<QPair<int, QString>> LoadKeyNames(Database &db, const QString &statement);
// The same for a caller that must tell a refusal from an empty list.
bool LoadKeyNames(Database &db, const QString &statement, QList<QPair<int, QString>> &pairs, QString *error);
// The key the statement (binding the name) answers first; key NULL when it
// answers none. False with *error when the database refused.
bool FindKeyByName(Database &db, const QString &statement, const QString &name, QVariant &key, QString *error);

} // namespace kronivo
