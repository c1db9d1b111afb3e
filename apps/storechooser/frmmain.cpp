#include "frmmain.h"

#include "framework/initconfig.h"
#include "ui/promptservice.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

struct Choice {
    const char *item;
    const char *description;
    bool forRealUse;
};

const Choice kChoices[] = {
    {"Blank database", "Blank database คือ Database เปล่าไม่มีข้อมูลใดๆทั้งสิ้น ผู้ใช้ต้องสร้างข้อมูลพื้นฐานขึ้นมาด้วยตัวเอง", true},
    {"Initial database", "Initial database คือ Database ที่มีข้อมูลพื้นฐานสามารถทำไปใช้งานได้ทันที ซึ่งข้อมูลประกอบด้วย งวดการจ่าย, กะการทำงาน",
     true},
    {"Demo database",
     "Demo database คือ Database ตัวอย่างที่จัดทำเพื่อเป็นแนวทางในการใช้งาน \"ห้ามนำมาใช้งานจริง\"  "
     "ภายในประกอบด้วยข้อมูล พนักงาน, กะการทำงาน, งวดการจ่าย, log การทำงาน และส่วนอื่นๆๆ ",
     false},
};

} // namespace

TfrmMain::TfrmMain(TVLMInitConfig &config, QWidget *parent)
    : QDialog(parent)
    , m_config(config)
{
    setWindowTitle(QStringLiteral("Select database"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("เลือก Database"), this));
    cmboDatabasetype = new QComboBox(this);
    for (const Choice &choice : kChoices)
        cmboDatabasetype->addItem(QString::fromUtf8(choice.item));
    cmboDatabasetype->setCurrentIndex(dbDemo);
    layout->addWidget(cmboDatabasetype);
    memoDescription = new QPlainTextEdit(this);
    memoDescription->setReadOnly(true);
    layout->addWidget(memoDescription, 1);
    lbInfo = new QLabel(this);
    QFont bold = lbInfo->font();
    bold.setBold(true);
    lbInfo->setFont(bold);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lbInfo, 1);
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setDefault(true);
    bottom->addWidget(btnOk);
    layout->addLayout(bottom);
    connect(cmboDatabasetype, &QComboBox::currentIndexChanged, this, &TfrmMain::ShowChoice);
    connect(btnOk, &QPushButton::clicked, this, &TfrmMain::btnOkClick);
    resize(420, 240);
    ShowChoice();
}

void TfrmMain::ShowChoice()
{
    const int index = cmboDatabasetype->currentIndex();
    if (index < 0 || index >= int(std::size(kChoices)))
        return;
    const Choice &choice = kChoices[index];
    memoDescription->setPlainText(QString::fromUtf8(choice.description));
    lbInfo->setText(choice.forRealUse ? QStringLiteral("สามารถใช้งานจริง") : QStringLiteral("ไม่สามารถใช้งานจริง"));
    QPalette palette = lbInfo->palette();
    palette.setColor(QPalette::WindowText, choice.forRealUse ? QColor(Qt::darkGreen) : QColor(Qt::red));
    lbInfo->setPalette(palette);
}

QString TfrmMain::ChosenConnString() const
{
    switch (cmboDatabasetype->currentIndex()) {
    case dbBlank: return m_config.ReadDBBlank();
    case dbInitial: return m_config.ReadDBInitial();
    case dbDemo: return m_config.ReadDBDemo();
    default: return {};
    }
}

void TfrmMain::btnOkClick()
{
    const QString chosen = ChosenConnString();
    if (chosen.isEmpty()) {
        kronivo::showError(QStringLiteral("%1 holds no prepared connection for \"%2\"")
                               .arg(m_config.FileName(), cmboDatabasetype->currentText()));
        return;
    }
    if (!m_config.SetConnString(chosen)) {
        kronivo::showError(QStringLiteral("Cannot write %1: %2").arg(m_config.FileName(), m_config.lastError()));
        return;
    }
    accept();
}
