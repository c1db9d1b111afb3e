#pragma once
// A small master/detail schema on a fresh database of each backend for the
// dataset tests: ORDERS (master, generated key) and ORDERLINE (detail, a
// line number unique per order so a test can make a detail fail in the
// database). It has a catalogue of its own, so the tests show exactly which
// types they rely on.

#include "dataset/schema/schemacatalogue.h"
#include "support/testdatabase.h"

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kronivo::test {

const SchemaCatalogue &ordersCatalogue();

class DatasetTest : public BackendTest {
protected:
    void SetUp() override;

    QSqlDatabase sql() { return db().sql(); }
    // Runs a statement; fails the test when the database refuses it.
    void exec(const QString &sql, const QVariantList &values = {});
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // Adds an order with `lines` lines; answers its key.
    int addOrder(const QString &code, int lines = 0);
};

} // namespace kronivo::test
