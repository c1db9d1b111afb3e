/*
 * A dialog that points DB.ini at one of three prepared databases. Each combo entry is a row of
 * kChoices, and its index is used directly as the dbBlank..dbDemo value with which
 * PreparedConnString reads that database's stored connection from the config. CurrentChoice
 * compares each prepared connection with the one in use through sameDatabase. It is used to open
 * on the current database and to let Ok skip the write when the choice is unchanged. Ok writes the
 * chosen connection with SetConnString, or, when none is stored, names the kronivo-db command that
 * prepares one.
 */
#include "frmmain.h"

#include "framework/config/connectionstring.h"
#include "framework/config/initconfig.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// One row of the combo; forRealUse sets the wording and colour of lbInfo.
struct Choice {
    const char *item;
    const char *description;
    bool forRealUse;
    const char *preparation; // the kronivo-db command that prepares one
};

// The row order is the combo's order and must follow dbBlank, dbInitial, dbDemo, since one index
// serves for both the combo and the config.
const Choice kChoices[] = {
    {"Blank database", "Blank database คือ Database เปล่าไม่มีข้อมูลใดๆทั้งสิ้น ผู้ใช้ต้องสร้างข้อมูลพื้นฐานขึ้นมาด้วยตัวเอง", true, "blank"},
    {"Initial database", "Initial database คือ Database ที่มีข้อมูลพื้นฐานสามารถทำไปใช้งานได้ทันที ซึ่งข้อมูลประกอบด้วย งวดการจ่าย, กะการทำงาน",
     true, "initial"},
    {"Demo database",
     "Demo database คือ Database ตัวอย่างที่จัดทำเพื่อเป็นแนวทางในการใช้งาน \"ห้ามนำมาใช้งานจริง\"  "
     "ภายในประกอบด้วยข้อมูล พนักงาน, กะการทำงาน, งวดการจ่าย, log การทำงาน และส่วนอื่นๆๆ ",
     false, "demo"},
};

// Whether two connection strings name the same database: the same parts,
// names compared without regard to case, a relative file taken from the
// folder of DB.ini.
bool sameDatabase(const QString &a, const QString &b, const QString &folder)
{
    // An empty string never matches, so a prepared connection that is not stored is never taken
    // for an empty DB.ini string.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    const kronivo::ConnectionString left = kronivo::ConnectionString::parse(a).resolvedAgainst(folder);
    const kronivo::ConnectionString right = kronivo::ConnectionString::parse(b).resolvedAgainst(folder);
    // When either string does not parse, only the trimmed texts are compared.
    if (!left.isValid() || !right.isValid())
        return a.trimmed() == b.trimmed();
    const QStringList names = left.names();
    // Equal counts, and every name of the left found on the right with an equal value, make the
    // two name sets the same; values compare case-sensitively.
    if (names.size() != right.names().size())
        return false;
    return std::all_of(names.begin(), names.end(),
                       [&](const QString &name) { return right.contains(name) && right.value(name) == left.value(name); });
}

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
    // The window opens on the database the installation uses now (none when
    // DB.ini names another), so Ok alone changes nothing.
    cmboDatabasetype->setCurrentIndex(CurrentChoice());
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
    // The -1 case: the text names the DB.ini file, and the real-use label is cleared.
    if (index < 0 || index >= int(std::size(kChoices))) {
        memoDescription->setPlainText(
            QStringLiteral("%1 names none of the prepared databases; choose one to use it instead.").arg(m_config.FileName()));
        lbInfo->clear();
        return;
    }
    const Choice &choice = kChoices[index];
    memoDescription->setPlainText(QString::fromUtf8(choice.description));
    lbInfo->setText(choice.forRealUse ? QStringLiteral("สามารถใช้งานจริง") : QStringLiteral("ไม่สามารถใช้งานจริง"));
    QPalette palette = lbInfo->palette();
    // Dark green marks a database for real use, red the demo.
    palette.setColor(QPalette::WindowText, choice.forRealUse ? QColor(Qt::darkGreen) : QColor(Qt::red));
    lbInfo->setPalette(palette);
}

QString TfrmMain::PreparedConnString(int choice) const
{
    switch (choice) {
    case dbBlank: return m_config.ReadDBBlank();
    case dbInitial: return m_config.ReadDBInitial();
    case dbDemo: return m_config.ReadDBDemo();
    // Also the answer for -1, when nothing is chosen.
    default: return {};
    }
}

QString TfrmMain::ChosenConnString() const
{
    return PreparedConnString(cmboDatabasetype->currentIndex());
}

int TfrmMain::CurrentChoice() const
{
    const QString current = m_config.GetConnString();
    const QString folder = QFileInfo(m_config.FileName()).absolutePath();
    for (int choice = dbBlank; choice <= dbDemo; ++choice)
        if (sameDatabase(PreparedConnString(choice), current, folder))
            return choice;
    return -1;
}

void TfrmMain::btnOkClick()
{
    // Nothing chosen, or the database already in use: DB.ini stays as it is.
    if (cmboDatabasetype->currentIndex() < 0 || cmboDatabasetype->currentIndex() == CurrentChoice()) {
        accept();
        return;
    }
    const QString chosen = ChosenConnString();
    // Empty when the config holds no prepared connection for this choice.
    if (chosen.isEmpty()) {
        // The fix, not only the fault: the command that prepares one here.
        const QString folder = QFileInfo(m_config.FileName()).absolutePath();
        kronivo::showError(QStringLiteral("%1 holds no prepared connection for \"%2\"; prepare one with\n"
                                          "kronivo-db %3 --home \"%4\"")
                               .arg(m_config.FileName(), cmboDatabasetype->currentText(),
                                    QString::fromLatin1(kChoices[cmboDatabasetype->currentIndex()].preparation), folder));
        return;
    }
    // When the write fails, the dialog stays open and shows lastError.
    if (!m_config.SetConnString(chosen)) {
        kronivo::showError(m_config.lastError());
        return;
    }
    accept();
}
