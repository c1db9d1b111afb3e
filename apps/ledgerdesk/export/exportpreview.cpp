/*
 * Builds the layout preview form, a read-only ruler above a read-only, unwrapped memo, both in the
 * system's fixed-pitch font. RenderPreview renders a copy of a layout against the given dataset
 * and shows the lines with plain newlines.
 */
#include "export/exportpreview.h"

#include "export/dataview.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {
// The ruler is 101 characters long, with a mark at every tenth position so that column widths can
// be read against it.
const QString kRuler = QStringLiteral(
    "0        |10       |20       |30       |40       |50       |60       |70       |80       |90       |100");
}

TfrmExportPreview::TfrmExportPreview(QWidget *parent)
    : TVLMBasicForm(parent)
    , edtRuler(new QLineEdit)
    , mmPreview(new QPlainTextEdit)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edtRuler);
    layout->addWidget(mmPreview, 1);
    // Columns line up only in a fixed-pitch font; Thai marks above and below
    // a letter take no place of their own there either.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QWidget *w : {static_cast<QWidget *>(edtRuler), static_cast<QWidget *>(mmPreview)})
        w->setFont(fixed);
    edtRuler->setReadOnly(true);
    edtRuler->setFrame(false);
    edtRuler->setText(kRuler);
    // The cursor is moved to the start so that the ruler shows position 0 at the left edge.
    edtRuler->setCursorPosition(0);
    mmPreview->setReadOnly(true);
    // Without wrapping, each rendered line stays on one row and lines up with the ruler.
    mmPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TfrmExportPreview::Translate()
{
    setWindowTitle(tr("ตัวอย่าง"));
}

void RenderPreview(TfrmExportPreview *preview, TVLMDataView *view, TDataSet *dataSet)
{
    if (!preview)
        return;
    preview->mmPreview->clear();
    if (!view)
        return;
    // A copy is rendered, so the caller's view keeps its dataset and its counts from its last
    // rendering.
    TVLMDataView copy;
    copy.Assign(view);
    copy.SetDataSet(dataSet);
    QString text = copy.RenderToText();
    // The final line end is dropped so the memo shows no empty last line, and each CR LF becomes a
    // newline.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    preview->mmPreview->setPlainText(text);
}
