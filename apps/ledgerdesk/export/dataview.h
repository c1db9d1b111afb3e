#pragma once
// A text-export layout: a named list of columns with the separator between
// them. Bound to a dataset it renders every row as one line, CR LF ended,
// in code page 874.

#include "ledgerdesk/export/columnlist.h"

#include <QtCore/QStringList>

class QIODevice;
namespace kronivo {
class QueryRow;
}

class TVLMDataView : public TVLMDataPersistent {
public:
    explicit TVLMDataView(TZuPersistent *owner = nullptr);
    ~TVLMDataView() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    const QString &ColumnSeparator() const { return m_columnSeparator; }
    void SetColumnSeparator(const QString &value);
    TVLMColumnList *Columns() const { return m_columns.get(); }
    // Copies the given columns into the owned list.
    void SetColumns(TVLMColumnList *columns);
    const QString &ViewName() const { return m_viewName; }
    void SetViewName(const QString &value);
    // The layout's file name without folder and extension.
    const QString &StoredName() const { return m_storedName; }
    void SetStoredName(const QString &value) { m_storedName = value; }

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);

    // Writes the rows from the first on, one line each. An error while
    // walking ends the walk; the lines written stay. Answers false when the
    // stream refused a write.
    bool RenderToStream(QIODevice &stream);
    // Writes the file afresh (atomically: a failed write leaves a former
    // file as it was); false when it cannot be created or written.
    bool SaveToFile(const QString &fileName);
    // The same from a forward-only reader instead of the dataset, its
    // current row first (when it is on one), each line as the dataset of the
    // same rows would give it. Nothing holds more than a line of rows, so an
    // export of years of punches reads at the speed of the database. False
    // also when the reader failed before its last row.
    bool RenderRowsToStream(QIODevice &stream, kronivo::QueryRow &rows);
    bool SaveRowsToFile(const QString &fileName, kronivo::QueryRow &rows);
    // The rendered lines as text (what the file would hold).
    QString RenderToText();
    void RenderToStrings(QStringList &lines);

    // Of the last rendering.
    qint64 RenderedLines() const { return m_renderedLines; }
    const RenderProblemSummary &RenderProblems() const { return m_problems; }

    void Assign(TZuPersistent *source) override;

private:
    void renderLine(QByteArray &line);
    // Renders while atEnd() says no, calling advance() after each line.
    template <class AtEnd, class Advance>
    bool renderWalk(QIODevice &stream, AtEnd atEnd, Advance advance);
    template <class Render>
    bool saveFile(const QString &fileName, Render render);

    QString m_columnSeparator;
    std::unique_ptr<TVLMColumnList> m_columns;
    QString m_viewName;
    QString m_storedName;
    TDataSet *m_dataSet = nullptr; // not owned
    qint64 m_renderedLines = 0;
    RenderProblemSummary m_problems;
};

class TVLMDataViewList : public TypedList<TVLMDataView> {
public:
    using TypedList::TypedList;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
};

// Whether a layout's file name (StoredName) may be used: not empty, no
// folder part (it must stay inside the layout folder), no character that a
// file name cannot hold and no reserved device name (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9, also with an extension), since layout folders are shared
// with Windows installations, and short enough that the file's name with its
// extension fits the file system. *problem says why not.
bool IsValidLayoutFileName(const QString &name, QString *problem = nullptr);
// What a layout's file name ends with.
inline const QString kLayoutFileSuffix = QStringLiteral(".ini");

// The widest column a layout may have. The files go to payroll systems whose
// fields are a few dozen characters; a width of two thousand million took
// every line gigabytes.
inline constexpr int kMaxColumnWidth = 1000;
// Why the layout cannot be used (a column wider than kMaxColumnWidth);
// empty when it can.
QString LayoutProblem(const TVLMDataView &view);
