#pragma once
// A workbook opened as a database: the connection reads the .xlsx file,
// and the query "select * from [QUERY$]" gives the rows of the sheet it
// names, the first row holding the field names (every field text). The
// period time card form keeps one while it lives.

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class TVLMMemoryData;

namespace kronivo::report {
struct XlsxWorkbook;
}

class TDMExcelConnect : public QObject {
    Q_OBJECT
public:
    explicit TDMExcelConnect(QObject *parent = nullptr);
    ~TDMExcelConnect() override;

    // connExcelConnect: false with ErrorString when the file is no workbook.
    bool Open(const QString &workbookFile);
    void Close();
    bool Connected() const { return m_workbook != nullptr; }

    // adsExcelConn's statement; only "select * from [Sheet$]" is understood.
    QString CommandText = QStringLiteral("select * from [QUERY$]");
    // Runs the statement into adsExcelConn; false with ErrorString when not
    // connected, the statement is not of that form or the sheet is missing.
    bool OpenQuery();
    TVLMMemoryData *adsExcelConn;

    QString ErrorString() const { return m_error; }

private:
    std::unique_ptr<kronivo::report::XlsxWorkbook> m_workbook;
    std::unique_ptr<TVLMMemoryData> m_rows;
    QString m_error;
};
