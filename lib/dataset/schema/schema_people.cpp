// Employees, departments, users, provinces and the holiday calendar.
#include "dataset/schema/schemacatalogue.h"

namespace kronivo::schema {

namespace {

// Names are Thai or English text of any reasonable length; codes are short.
constexpr int kPersonCodeSize = 50;
constexpr int kPersonNameSize = 100;
// Width shared by addresses, domain paths, full names and descriptions, and by the Desk column of
// VLM_LOGINFAILURE.
constexpr int kAddressSize = 255;
// Password verifiers (scheme, iterations, salt, key in printable form).
constexpr int kPasswordSize = 255;

// Builds the employee table. Its notNull code is EMPCode. DomainID, PaymentTypeID, ShiftID and
// CardProvID hold keys of HR_COMPANYDOMAIN, HR_PAYRLMSCHTYPE, HR_EMPSHIFT and GB_PROVINCE, but no
// index is declared on them here. AccessPeriodStart and AccessPeriodEnd keep only the time of day:
// with IsAccessPeriodLimited set to 1 and a window from 08:00 to 18:00, the same window applies
// every day.
TableDef employees()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMP");
    t.note = QStringLiteral(
        "One row per employee: codes, names, shift, pay-period type, department, door access window, personal data");
    t.columns = {
        key(QStringLiteral("PK_EMPID")),
        text(QStringLiteral("EMPCode"), kPersonCodeSize)
            .notNull()
            .noCase()
            .note(QStringLiteral("employee code, unique without regard to case")),
        text(QStringLiteral("DeviceCode"), kPersonCodeSize)
            .note(QStringLiteral("the employee's code at the terminal; punches carry it")),
        text(QStringLiteral("TitleTH"), kPersonCodeSize),
        text(QStringLiteral("FirstNameTH"), kPersonNameSize),
        text(QStringLiteral("LastNameTH"), kPersonNameSize),
        text(QStringLiteral("TitleEN"), kPersonCodeSize),
        text(QStringLiteral("FirstNameEN"), kPersonNameSize),
        text(QStringLiteral("MiddleNameEN"), kPersonNameSize),
        text(QStringLiteral("LastNameEN"), kPersonNameSize),
        integer(QStringLiteral("DefaultNameLang")).byDefault(1).note(QStringLiteral("0 English, 1 other (Thai) names first")),
        flag(QStringLiteral("IsAllowOT")).note(QStringLiteral("1: overtime is marked and counted")),
        text(QStringLiteral("CPosition"), kPersonNameSize).note(QStringLiteral("job title")),
        integer(QStringLiteral("Age")),
        text(QStringLiteral("Gender"), 20),
        dateTime(QStringLiteral("Birthdate")),
        text(QStringLiteral("Nationality"), kPersonCodeSize),
        integer(QStringLiteral("DomainID")).note(QStringLiteral("HR_COMPANYDOMAIN.PK_DomainID: department or section")),
        text(QStringLiteral("DomainPath"), kAddressSize),
        text(QStringLiteral("DomainFullName"), kAddressSize),
        integer(QStringLiteral("DepartmentID")),
        integer(QStringLiteral("DivisionID")),
        dateTime(QStringLiteral("StartDate")).note(QStringLiteral("first working day; no punches are taken before it")),
        integer(QStringLiteral("PaymentTypeID")).note(QStringLiteral("HR_PAYRLMSCHTYPE.PK_SCHTypeID")),
        integer(QStringLiteral("WageTypeID")),
        integer(QStringLiteral("ShiftID")).note(QStringLiteral("HR_EMPSHIFT.PK_EMPSHIFTID")),
        integer(QStringLiteral("TimeBillRuleID")),
        flag(QStringLiteral("IsInactive")).note(QStringLiteral("1: the employee left")),
        flag(QStringLiteral("AcceptKeyInput")).note(QStringLiteral("1: may punch by typing a key code")),
        flag(QStringLiteral("IsAccessPeriodLimited")).note(QStringLiteral("1: the door opens only inside the daily window")),
        dateTime(QStringLiteral("AccessPeriodStart")).note(QStringLiteral("daily window start; time of day only")),
        dateTime(QStringLiteral("AccessPeriodEnd")).note(QStringLiteral("daily window end; time of day only")),
        blob(QStringLiteral("Photo")).note(QStringLiteral("JPEG picture")),
        text(QStringLiteral("SSN"), kPersonCodeSize),
        text(QStringLiteral("TaxNo"), kPersonCodeSize),
        text(QStringLiteral("IDCardNo"), kPersonCodeSize),
        dateTime(QStringLiteral("IDIssuedDate")),
        dateTime(QStringLiteral("IDExpireDate")),
        text(QStringLiteral("CardDist"), kPersonNameSize),
        integer(QStringLiteral("CardDistID")),
        integer(QStringLiteral("CardProvID")).note(QStringLiteral("GB_PROVINCE.PK_ProvinceID")),
        text(QStringLiteral("AddrHome"), kAddressSize),
        text(QStringLiteral("AddrHomeProvince"), kPersonNameSize),
        text(QStringLiteral("AddrHomePostcode"), 20),
        text(QStringLiteral("AddrReg"), kAddressSize),
        text(QStringLiteral("AddrRegProvince"), kPersonNameSize),
        text(QStringLiteral("AddrRegPostCode"), 20),
        text(QStringLiteral("Comments")),
        integer(QStringLiteral("ClientRegisStatus")).note(QStringLiteral("registration state at the branch that made the row")),
    };
    t.primaryKey = {QStringLiteral("PK_EMPID")};
    // EMPCode uniqueness comes from uniqueNoCaseIndex, so "e001" and "E001" cannot both exist.
    // DeviceCode gets only a lookup index: punches are matched by it, but nothing here makes it
    // unique.
    t.indexes = {
        uniqueNoCaseIndex(QStringLiteral("UX_HR_EMP_EMPCODE"), QStringLiteral("EMPCode")),
        lookupIndex(QStringLiteral("IX_HR_EMP_DEVICECODE"), {QStringLiteral("DeviceCode")}),
    };
    return t;
}

// Departments and sections share one table as a two-level tree. A section row has DomainTypeID 200
// and a ParentDomainID naming its department row, which has type 100. The defaults of 100 and 0
// make a row that sets neither a top-level department.
TableDef departments()
{
    TableDef t;
    t.name = QStringLiteral("HR_COMPANYDOMAIN");
    t.note = QStringLiteral("Departments (type 100) and their sections (type 200)");
    t.columns = {
        key(QStringLiteral("PK_DomainID")),
        text(QStringLiteral("DomainCode"), kPersonCodeSize),
        text(QStringLiteral("DomainName"), kPersonNameSize),
        text(QStringLiteral("DomainPath"), kAddressSize),
        integer(QStringLiteral("DomainTypeID")).byDefault(100).note(QStringLiteral("100 department, 200 section")),
        integer(QStringLiteral("ParentDomainID")).byDefault(0).note(QStringLiteral("a section's department")),
        integer(QStringLiteral("RootDomainID")).byDefault(0),
        text(QStringLiteral("DomainFullname"), kAddressSize),
        text(QStringLiteral("DomainDesc"), kAddressSize),
        text(QStringLiteral("BCSideCode"), kPersonCodeSize),
        text(QStringLiteral("BCDepartmentCode"), kPersonCodeSize),
    };
    t.primaryKey = {QStringLiteral("PK_DomainID")};
    return t;
}

// Login names are kept unique regardless of case by the index below. kPasswordSize leaves room for
// a full verifier string, and an EMPID of 0 marks an account linked to no employee.
TableDef users()
{
    TableDef t;
    t.name = QStringLiteral("VLM_USER");
    t.note = QStringLiteral("Operator accounts of the login dialog, with salted password verifiers");
    t.columns = {
        key(QStringLiteral("PK_USERID")),
        text(QStringLiteral("UserName"), kPersonCodeSize)
            .notNull()
            .noCase()
            .note(QStringLiteral("login name, unique without regard to case")),
        text(QStringLiteral("Password"), kPasswordSize).note(QStringLiteral("password verifier; plain text in older databases")),
        text(QStringLiteral("Description"), kAddressSize),
        integer(QStringLiteral("UserType")).byDefault(0),
        integer(QStringLiteral("EMPID")).byDefault(0).note(QStringLiteral("HR_EMP.PK_EMPID; 0 when none")),
    };
    t.primaryKey = {QStringLiteral("PK_USERID")};
    t.indexes = {uniqueNoCaseIndex(QStringLiteral("UX_VLM_USER_USERNAME"), QStringLiteral("UserName"))};
    return t;
}

// The table, each of its five columns and its index all carry kLoginFailureVersion, so all three
// levels name the same schema step.
TableDef loginFailures()
{
    TableDef t;
    t.name = QStringLiteral("VLM_LOGINFAILURE");
    t.note = QStringLiteral(
        "Failed logins in a row per typed account name and desk: each makes the account's next try wait longer, "
        "whatever the program and machine (the wait counts them at every desk together)");
    t.sinceVersion = kLoginFailureVersion;
    // LastFailure is bigint because millisecond counts since 1970 already exceed the 32-bit limit
    // of 2147483647.
    t.columns = {
        key(QStringLiteral("PK_LOGINFAILUREID")).since(kLoginFailureVersion),
        text(QStringLiteral("UserName"), kPersonCodeSize)
            .notNull()
            .noCase()
            .since(kLoginFailureVersion)
            .note(QStringLiteral("the account name as typed (in lower case), whether or not it exists")),
        text(QStringLiteral("Desk"), kAddressSize)
            .notNull()
            .since(kLoginFailureVersion)
            .note(QStringLiteral("program@machine where the logins failed")),
        integer(QStringLiteral("Failures"))
            .byDefault(0)
            .since(kLoginFailureVersion)
            .note(QStringLiteral("failed logins in a row")),
        bigint(QStringLiteral("LastFailure"))
            .byDefault(0)
            .since(kLoginFailureVersion)
            .note(QStringLiteral("when the last one failed: milliseconds since 1970-01-01 UTC")),
    };
    t.primaryKey = {QStringLiteral("PK_LOGINFAILUREID")};
    // The index is built into a local variable because its sinceVersion is a field set after
    // construction, not a chained since() call as on the columns. The unique pair keeps one row
    // per typed name and desk: three failed tries of "admin" at one desk share one row with
    // Failures 3, while a try from a second desk makes a second row.
    IndexDef byAccount = uniqueIndex(QStringLiteral("UX_VLM_LOGINFAILURE_USER_DESK"),
                                     {QStringLiteral("UserName"), QStringLiteral("Desk")});
    byAccount.sinceVersion = kLoginFailureVersion;
    t.indexes = {byAccount};
    return t;
}

// A plain lookup list; HR_EMP refers to it by key through CardProvID.
TableDef provinces()
{
    TableDef t;
    t.name = QStringLiteral("GB_PROVINCE");
    t.note = QStringLiteral("Provinces offered for employee addresses and ID cards");
    t.columns = {
        key(QStringLiteral("PK_ProvinceID")),
        text(QStringLiteral("ProvinceCode"), kPersonCodeSize),
        text(QStringLiteral("ProvinceName"), kPersonNameSize),
        text(QStringLiteral("ProvinceNameEN"), kPersonNameSize),
    };
    t.primaryKey = {QStringLiteral("PK_ProvinceID")};
    return t;
}

// The date itself is the notNull primary key, with no generated key column, so each date can have
// only one row.
TableDef calendar()
{
    TableDef t;
    t.name = QStringLiteral("GB_CALENDAR");
    t.note = QStringLiteral("One row per date of the calendar's years: public holidays and their names");
    t.columns = {
        dateTime(QStringLiteral("PK_Date")).notNull().note(QStringLiteral("the date; date part only")),
        flag(QStringLiteral("IsHoliday")),
        text(QStringLiteral("Description"), kAddressSize).note(QStringLiteral("the holiday's name")),
        flag(QStringLiteral("IsWorkingDay")).note(QStringLiteral("filter column of the holiday editor")),
    };
    // Keying on the full dateTime means two values on the same day but with different times would
    // count as distinct keys, hence the date-part-only rule in the column note.
    t.primaryKey = {QStringLiteral("PK_Date")};
    return t;
}

} // namespace

// Registers users and login failures first, then departments and provinces ahead of the employee
// table that refers to both, then the calendar last.
void addPeopleTables(SchemaCatalogue &catalogue)
{
    catalogue.addTable(users());
    catalogue.addTable(loginFailures());
    catalogue.addTable(departments());
    catalogue.addTable(provinces());
    catalogue.addTable(employees());
    catalogue.addTable(calendar());
}

} // namespace kronivo::schema
