/*
 * Builds fingerlite's window: a white form with a gradient header that names the employee and,
 * below it, the enrolment desk's finger frame bound to the module's fingerprint rows and employee
 * row. The constructor reads the module only once, so the module must already be open for the
 * employee when the window is built, or the header label stays blank. SetDataset and SetSensor
 * later pass changes on to the frame.
 */
#include "frmempenrollcompact.h"

#include "dmempfingerprintcompact.h"
#include "enrolment/frmempfingerprint.h"

#include "biometrics/matching/verifingerlib.h"
#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kWidth = 549;
constexpr int kHeight = 311;
constexpr int kBorderWidth = 4;
constexpr int kHeaderHeight = 32;
// The header's and the frame's accent: 404080 as Windows writes colours
// (blue, green, red).
const QColor kAccent(0x80, 0x40, 0x40);

// Joins code, title, first and last name. A missing or null field adds an empty string, and the
// final trim drops the gaps this leaves at the ends: with only EMPCode "E01" set, "E01" + two
// spaces + three single spaces becomes "E01". A closed dataset or one with no row gives an empty
// text.
QString employeeText(TVLMADODataset &employee)
{
    if (!employee.active() || employee.isEmpty())
        return {};
    const auto text = [&](const char *name) {
        const TField *field = employee.findField(QString::fromLatin1(name));
        return field && !field->isNull() ? field->asString().trimmed() : QString();
    };
    return QStringLiteral("%1  %2 %3 %4")
        .arg(text("EMPCode"), text("TitleTH"), text("FirstNameTH"), text("LastNameTH"))
        .trimmed();
}
} // namespace

TfrmEmpEnrollCompact::TfrmEmpEnrollCompact(TdmEmpFingerprintCompact &module, QWidget *parent)
    : older::TVLMBasicForm(parent)
    , m_module(module)
{
    setObjectName(QStringLiteral("frmEmpEnrollCompact"));
    setWindowTitle(QStringLiteral("Kronivo Enrolment"));
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("panHeader"));
    header->setFixedHeight(kHeaderHeight);
    // A plain QWidget paints a style-sheet background only with this attribute; without it the
    // gradient would not show.
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(
        QStringLiteral("#panHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 black, stop:1 %1); }")
            .arg(kAccent.name()));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 0, 8, 0);
    m_title = new QLabel(QStringLiteral("Kronivo Fingerprint Enrolment"), header);
    m_employee = new QLabel(header);
    for (QLabel *label : {m_title, m_employee}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setStyleSheet(QStringLiteral("color: white;"));
    }
    headerLayout->addWidget(m_title);
    headerLayout->addStretch();
    headerLayout->addWidget(m_employee);
    layout->addWidget(header);

    panFingerprint = new QWidget(this);
    panFingerprint->setObjectName(QStringLiteral("panFingerprint"));
    auto *panLayout = new QVBoxLayout(panFingerprint);
    panLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panFingerprint, 1);
    SetBorderWidth(kBorderWidth);

    // The desk's finger frame, for the one employee of the module.
    m_frame = kronivo::makeForm<TfrmEmpFingerprint>(*module.idsEmpFingerprintCompact, *module.idmEmpCompact, panFingerprint);
    m_frame->SetCompact(true);
    // The VeriFinger kit is optional: when dmVeriFingerLib() returns null, the frame gets no kit
    // at all.
    if (TdmVeriFingerLib *kit = dmVeriFingerLib())
        m_frame->SetVeriFinger(&kit->VeriFinger());
    m_frame->setFont(panFingerprint->font());
    m_frame->setPalette(white);
    panLayout->addWidget(m_frame);
    m_employee->setText(employeeText(*module.idsEmpCompact));
    // This runs after m_frame exists, so the frame redraws its finger marks; called before the
    // frame is made, SetDataset would only store the pointer.
    SetDataset(module.idsEmpFingerprintCompact);
}

TfrmEmpEnrollCompact::~TfrmEmpEnrollCompact() = default;

void TfrmEmpEnrollCompact::SetDataset(TVLMADODataset *dataset)
{
    m_dataset = dataset;
    if (m_frame)
        m_frame->RefreshFingerMarks();
}

void TfrmEmpEnrollCompact::SetSensor(TVLMImageSensor *sensor)
{
    // Handing over the same reader again does nothing, so the frame is not given a reader it
    // already has.
    if (sensor == m_sensor)
        return;
    m_sensor = sensor;
    m_frame->SetSensor(sensor);
}
