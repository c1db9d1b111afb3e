/*
 * Builds the catalogue of the two attendance tables the benchmarks create, HR_EMPTIMELOG and
 * HR_EMPTIMEBILL. Each table is taken from the main schema when that schema declares it; otherwise
 * a fallback definition is assembled here from the col and key helpers. The catalogue is built
 * once, on the first call, and shared by reference after that.
 */
#include "benchtables.h"

namespace kronivo::bench {

namespace {

// Size stays 0 for types given no length; in the fallback tables only the Text columns pass 50.
ColumnDef col(const QString &name, ColumnType type, int size = 0)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.size = size;
    return c;
}

// A key is a not-null auto-increment integer, and the benchmarks skip such columns when they write
// rows, leaving the value to the database.
ColumnDef key(const QString &name)
{
    ColumnDef c = col(name, ColumnType::Integer);
    c.notNull = true;
    c.autoIncrement = true;
    return c;
}

TableDef timeLog()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPTIMELOG");
    t.columns = {key(QStringLiteral("PK_EMPTIMELOGID")),
                 col(QStringLiteral("SOURCEID"), ColumnType::Integer),
                 col(QStringLiteral("EMPDeviceCode"), ColumnType::Text, 50),
                 col(QStringLiteral("Source"), ColumnType::Text, 50),
                 col(QStringLiteral("Cancelled"), ColumnType::Integer),
                 col(QStringLiteral("WorkTime"), ColumnType::DateTime),
                 col(QStringLiteral("Processed"), ColumnType::Integer),
                 col(QStringLiteral("InOutFlag"), ColumnType::Integer),
                 col(QStringLiteral("StoredFlag"), ColumnType::Integer)};
    t.primaryKey = {QStringLiteral("PK_EMPTIMELOGID")};
    return t;
}

TableDef timeBill()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPTIMEBILL");
    t.columns = {key(QStringLiteral("PK_EMPTIMEBILLID")),
                 col(QStringLiteral("EMPID"), ColumnType::Integer),
                 col(QStringLiteral("WorkDate"), ColumnType::DateTime),
                 col(QStringLiteral("WorkingFlag"), ColumnType::Integer),
                 col(QStringLiteral("SpecWorkFlag"), ColumnType::Integer),
                 col(QStringLiteral("IsValid"), ColumnType::Integer)};
    // Six in/out pairs, each with a text flag, make four columns per i and 24 in all, placed
    // between IsValid and IsOTAccept, for 36 fallback columns.
    for (int i = 1; i <= 6; ++i) {
        t.columns << col(QStringLiteral("In%1").arg(i), ColumnType::DateTime)
                  << col(QStringLiteral("Out%1").arg(i), ColumnType::DateTime)
                  << col(QStringLiteral("In%1Flag").arg(i), ColumnType::Text, 50)
                  << col(QStringLiteral("Out%1Flag").arg(i), ColumnType::Text, 50);
    }
    t.columns << col(QStringLiteral("IsOTAccept"), ColumnType::Integer)
              << col(QStringLiteral("TotalWorkTime"), ColumnType::Double)
              << col(QStringLiteral("TotalRegularTime"), ColumnType::Double) << col(QStringLiteral("TotalOT"), ColumnType::Double)
              << col(QStringLiteral("TotalOpTime"), ColumnType::Double) << col(QStringLiteral("TMExcess"), ColumnType::DateTime);
    t.primaryKey = {QStringLiteral("PK_EMPTIMEBILLID")};
    return t;
}

SchemaCatalogue makeCatalogue()
{
    const TableDef *log = mainSchema().table(QStringLiteral("HR_EMPTIMELOG"));
    const TableDef *bill = mainSchema().table(QStringLiteral("HR_EMPTIMEBILL"));
    // Each table falls back on its own, so a main schema that declares only one of them still
    // yields both.
    return SchemaCatalogue({log ? *log : timeLog(), bill ? *bill : timeBill()});
}

} // namespace

const SchemaCatalogue &benchCatalogue()
{
    // A function-local static is initialised once, on first use, and the returned reference stays
    // valid for the rest of the program.
    static const SchemaCatalogue catalogue = makeCatalogue();
    return catalogue;
}

} // namespace kronivo::bench
