// Enrolled fingerprints.
#include "dataset/schema/schemacatalogue.h"

namespace kronivo::schema {

// Builds and registers the single fingerprint table inline, with no helper. EMPID holds an HR_EMP
// key, and FingerIndex counts from 1 at the left little finger to 10 at the right little finger.
void addFingerprintTables(SchemaCatalogue &catalogue)
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPFINGERPRINT");
    t.note = QStringLiteral("One enrolled finger of one employee per row: template, G value, rights and key code");
    t.columns = {
        key(QStringLiteral("PK_EmpFingerPrintID")),
        integer(QStringLiteral("EMPID")).notNull().note(QStringLiteral("HR_EMP.PK_EMPID")),
        integer(QStringLiteral("FingerIndex"))
            .notNull()
            .note(QStringLiteral("1 left little .. 5 left thumb, 6 right thumb .. 10 right little")),
        integer(QStringLiteral("GValue")).note(QStringLiteral("0..255, the template's G value")),
        blob(QStringLiteral("Features")).note(QStringLiteral("the kit template, at most 10000 bytes")),
        flag(QStringLiteral("IsInactive")).note(QStringLiteral("the finger is switched off for the time being")),
        flag(QStringLiteral("IsNotForAttn")).note(QStringLiteral("a touch records no attendance")),
        integer(QStringLiteral("AccessControlBits")).byDefault(0).note(QStringLiteral("not 0: a touch opens the door")),
        text(QStringLiteral("KeyCode"), 50).noCase().note(QStringLiteral("code typed at the terminal instead of this finger")),
    };
    t.primaryKey = {QStringLiteral("PK_EmpFingerPrintID")};
    // The unique pair allows one row per finger per employee, so enrolling finger 6 of employee 12
    // a second time clashes with the stored row instead of adding one. GValue gets its own lookup
    // index for searches by that value alone.
    t.indexes = {
        uniqueIndex(QStringLiteral("UX_HR_EMPFINGERPRINT_FINGER"), {QStringLiteral("EMPID"), QStringLiteral("FingerIndex")}),
        lookupIndex(QStringLiteral("IX_HR_EMPFINGERPRINT_GVALUE"), {QStringLiteral("GValue")}),
    };
    catalogue.addTable(t);
}

} // namespace kronivo::schema
