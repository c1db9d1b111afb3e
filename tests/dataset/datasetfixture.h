#pragma once
// A small master/detail schema on a fresh database for the dataset tests:
// ORDERS (master, generated key) and ORDERLINE (detail), declared in a
// catalogue of their own so the tests show exactly which types they rely on.

#include "dataset/schemacatalogue.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <memory>

namespace kronivo::test {

class DatasetFixture {
public:
    DatasetFixture();
    ~DatasetFixture();

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    const SchemaCatalogue &catalogue() const { return m_catalogue; }
    // Runs a statement; fails the test when the database refuses it.
    void exec(const QString &sql) const;
    QVariant scalar(const QString &sql) const;
    // Adds an order with `lines` lines; answers its key.
    int addOrder(const QString &code, int lines = 0) const;

private:
    QTemporaryDir m_dir;
    QString m_name;
    SchemaCatalogue m_catalogue;
};

} // namespace kronivo::test
