#include "timeobject/stores/timebillstore.h"

#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/columnarrays.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/stores/cardbody.h"
#include "timeobject/stores/rowstore.h"
#include "zu/objects/zufail.h"

#include <array>

namespace kronivo {

namespace {
const QString &kCardTable = kTimeBillTable;
const QString kCardKey = QStringLiteral("PK_EMPTIMEBILLID");
static_assert(engine::DayCard::kPairs == kTimeCardPairs, "a card's pairs as its table holds them");
} // namespace

QString TimeCardsByDateQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPTIMEBILL WHERE (1=1) ORDER BY WorkDate");
}

QString DayStatusesQuery()
{
    return QStringLiteral("SELECT WorkingFlag, Workdate, PK_EmpTimeBillID, SpecWorkFlag, EMPID FROM HR_EMPTIMEBILL WHERE (1=1)");
}

QString AbsenceReportCardsQuery()
{
    return QStringLiteral("SELECT ET.*, EM.EMPCode AS EMPCode, EM.DeviceCode AS EDVCode, EM.FirstNameTH AS EFName, "
                          "EM.LastNameTH AS ELName, EM.TitleTH AS ETitle, EM.ShiftID AS ShiftID, EM.CPosition AS EPos, "
                          "EM.PaymentTypeID AS PaymentTypeID, EM.TimeBillRuleID AS ERuleID, EM.DomainID AS DomainID, "
                          "EM.FirstNameEN, EM.LastNameEN "
                          "FROM HR_EMPTIMEBILL ET LEFT OUTER JOIN HR_EMP EM ON ET.EMPID = EM.PK_EMPID "
                          "WHERE (1=1) ORDER BY EM.EMPCode, ET.WorkDate");
}

QString LateReportCardsQuery()
{
    return QStringLiteral("SELECT ET.*, EM.EMPCode, EM.FirstNameTH AS FName, EM.LastNameTH AS LName, EM.DeviceCode AS DvCode, "
                          "EM.ShiftID, EM.CPosition AS EPos, EM.TitleTH AS EMtitle, EM.DomainID AS DoMainID "
                          "FROM HR_EMPTIMEBILL ET LEFT OUTER JOIN HR_EMP EM ON ET.EMPID = EM.PK_EMPID "
                          "WHERE (1=1) ORDER BY EM.EMPCode, ET.WorkDate");
}

QString OvertimeReportCardsQuery()
{
    return QStringLiteral("SELECT ET.*, EM.EMPCode, EM.DeviceCode AS EDVCode, EM.FirstNameTH AS EFName, "
                          "EM.LastNameTH AS ELName, EM.TitleTH AS ETitle, EM.ShiftID AS ESHIFID, EM.CPosition AS EPos, "
                          "EM.PaymentTypeID, EM.TimeBillRuleID AS ERuleID, EM.DomainID AS DoMainID, EM.ShiftID "
                          "FROM HR_EMPTIMEBILL ET LEFT OUTER JOIN HR_EMP EM ON ET.EMPID = EM.PK_EMPID "
                          "WHERE (1=1) ORDER BY EM.EMPCode, ET.WorkDate");
}

QString EmployeesWithCardsQuery()
{
    return QStringLiteral(
        "SELECT E1.*, EM.PaymentTypeID, EM.EMPCode AS EmpCode, EM.DeviceCode AS DVCode, EM.FirstNameTH AS FName, "
        "EM.TitleTH AS TName, EM.LastNameTH AS LName, EM.ShiftID, EM.DomainID, EM.FirstNameEN, EM.LastNameEN, "
        "EM.MiddleNameEN, EM.DomainFullname "
        "FROM HR_EMP EM LEFT OUTER JOIN HR_EMPTIMEBILL E1 ON EM.PK_EMPID = E1.EMPID "
        "WHERE (1=1) ORDER BY EM.ShiftID, EM.EMPCode");
}

QString DailyReportCardsQuery(const QString &order)
{
    return QStringLiteral("SELECT EM.EmpCode, EM.TitleTH, EM.FirstNameTH, EM.LastNameTH, TB.SpecWorkFlag, TB.In1, TB.Out1, "
                          "TB.Out2, TB.Out3, TB.Out4, TB.Out5, TB.Out6 "
                          "FROM HR_EMPTIMEBILL TB INNER JOIN HR_EMP EM ON TB.EmpID = EM.PK_EmpID WHERE (1=1) ORDER BY ")
           + order;
}

QString DayPunchReportCardsQuery(const QString &order)
{
    return QStringLiteral("SELECT HG.*, HM.EMPCode, HM.FirstNameTH AS FName, HM.TitleTH, HM.LastNameTH AS LName, HM.LastNameEN, "
                          "HM.MiddleNameEN, HM.FirstNameEN, HM.TitleEN, HM.CPosition, HM.ShiftID, HM.DomainID, HS.SHIFTNAME "
                          "FROM HR_EMP HM LEFT OUTER JOIN HR_EMPTIMEBILL HG ON HM.PK_EmpID = HG.EMPID "
                          "LEFT OUTER JOIN HR_EMPSHIFT HS ON HS.PK_EMPSHIFTID = HM.ShiftID "
                          "WHERE (1=1) ORDER BY ")
           + order;
}

QString TimeCardsByEmployeeQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPTIMEBILL WHERE (1=1) ORDER BY EMPID, WORKDATE");
}

const QStringList &TimeCardBodyColumns()
{
    static const QStringList names = [] {
        QStringList list;
        forEachCardBodyColumn(
            engine::DayCard{}, [](engine::Ms) { return QVariant(); },
            [&list](const char *name, const QVariant &) { list << QString::fromLatin1(name); });
        return list;
    }();
    return names;
}

QString TimeCardsOfRangeQuery(SqlDialect dialect)
{
    // The body in the order it is written, its times read the fast way.
    const TableDef *def = mainSchema().table(kCardTable);
    QStringList columns{kCardKey, QStringLiteral("EMPID"), FastTimeColumn(dialect, QStringLiteral("WorkDate"))};
    for (const QString &name : TimeCardBodyColumns()) {
        const ColumnDef *column = def ? def->column(name) : nullptr;
        columns << (column && column->type == ColumnType::DateTime ? FastTimeColumn(dialect, name) : name);
    }
    return QStringLiteral("SELECT %1 FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate >= ? AND WorkDate <= ? ORDER BY WorkDate")
        .arg(columns.join(QStringLiteral(", ")));
}

const QString &CountTimeCardsQuery()
{
    static const QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate >= ? AND WorkDate <= ?");
    return sql;
}

bool TimeCardPairsNullByDefault()
{
    static const bool nullByDefault = [] {
        const TableDef *def = mainSchema().table(kCardTable);
        const QStringList &body = TimeCardBodyColumns();
        for (qsizetype i = body.size() - 4 * kTimeCardPairs; i < body.size(); ++i) {
            const ColumnDef *column = def ? def->column(body[i]) : nullptr;
            if (!column || !column->defaultValue.isNull())
                return false;
        }
        return true;
    }();
    return nullByDefault;
}

const QString &InsertTimeCardStatement(int pairs, bool keyBack)
{
    static const auto sqls = [] {
        std::array<QString, 2 * (kTimeCardPairs + 1)> list;
        const QStringList &body = TimeCardBodyColumns();
        const qsizetype fixed = body.size() - 4 * kTimeCardPairs;
        for (int n = 0; n <= kTimeCardPairs; ++n) {
            const QStringList names = QStringList{QStringLiteral("EMPID"), QStringLiteral("WorkDate")}
                                      + body.mid(0, fixed + 4 * n);
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(kCardTable, names.join(QStringLiteral(", ")),
                                         QStringList(names.size(), QStringLiteral("?")).join(u','));
            list[size_t(2 * n)] = sql;
            list[size_t(2 * n + 1)] = sql + QStringLiteral(" RETURNING ") + kCardKey;
        }
        return list;
    }();
    return sqls[size_t(2 * pairs + (keyBack ? 1 : 0))];
}

const QString &UpdateTimeCardStatement()
{
    static const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                   .arg(kCardTable, TimeCardBodyColumns().join(QStringLiteral(" = ?, ")), kCardKey);
    return sql;
}

const QStringList &TimeCardInsertColumnNames()
{
    static const QStringList names = QStringList{QStringLiteral("EMPID"), QStringLiteral("WorkDate")} + TimeCardBodyColumns();
    return names;
}

const QVector<const ColumnDef *> &TimeCardInsertColumns()
{
    static const auto columns = CatalogueColumns(kCardTable, TimeCardInsertColumnNames());
    return columns;
}

const QVector<const ColumnDef *> &TimeCardUpdateColumns()
{
    static const auto columns = CatalogueColumns(kCardTable, QStringList{kCardKey} + TimeCardBodyColumns());
    return columns;
}

const QString &InsertTimeCardsSetStatement()
{
    static const QString sql = ColumnArrays(TimeCardInsertColumns()).insertReturningKeysSql(kCardTable, kCardKey);
    return sql;
}

QVariantList InsertTimeCardsSetLeadingValues()
{
    return ColumnArrays::keyBindings(kCardTable, kCardKey);
}

const QString &UpdateTimeCardsSetStatement()
{
    static const QString sql = ColumnArrays(TimeCardUpdateColumns()).updateSql(kCardTable, 1);
    return sql;
}

bool MarkUnsummarisedDaysAbsent(Database &db, int empId, TDateTime before, std::vector<TDateTime> &marked, QString *error)
{
    const RowStore store(db);
    QSqlQuery q = db.query(QStringLiteral("UPDATE HR_EMPTIMEBILL SET SpecWorkFlag = ? WHERE EmpID = ? AND WorkingFlag = ? "
                                          "AND (SpecWorkFlag = ? OR SpecWorkFlag = ?) AND WorkDate < ? RETURNING WorkDate"),
                           {codeOf(DayStatus::Absence), empId, codeOf(DayKind::Working), codeOf(DayStatus::NotSummarised),
                            codeOf(DayStatus::Unknown), store.bindDate(before)});
    if (!q.isActive())
        return zu::fail(error, db.errorString());
    marked.clear();
    while (q.next())
        marked.push_back(fromSqlValue(q.value(0), ColumnType::DateTime).toDouble());
    return true;
}

SqlStatement DeleteTimeBillRowsStatement(Database &db, const EmployeeFilter &who, TDateTime first, TDateTime last)
{
    const RowStore store(db);
    return {QStringLiteral("DELETE FROM HR_EMPTIMEBILL WHERE EMPID %1 AND WorkDate >= ? AND WorkDate <= ?").arg(who.condition),
            {who.value, store.bindDate(first), store.bindDate(last)}};
}

bool DeleteEmployeeTimeBills(const QSqlDatabase &connection, int empId, QString *error)
{
    return DeleteRowsWhereEqual(connection, kCardTable, QStringLiteral("EmpID"), empId, error);
}

int CountTimeBillRows(Database &db)
{
    return RowStore(db).count(kCardTable);
}

} // namespace kronivo
