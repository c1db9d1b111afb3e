// The windows of fingerdesk, each shown and saved as a screenshot: the hand
// picture (clicks, marks, the current finger), the capture dialog, the
// settings dialog (the archive password never shown), the photo dialog
// (sizes, turns, quality), the delete question, the rights dialog and the
// branch editor, and the employee window on the demonstration company.
#include "enrolfixture.h"
#include "enrolment/configenrolment.h"
#include "enrolment/frmempenrollfingers.h"
#include "enrolment/frmempfingerprint.h"
#include "enrolment/frmempfingerprintadv.h"
#include "enrolment/frmfingerselection.h"
#include "fingerdesk/dmempenrollv2.h"
#include "fingerdesk/empbranchmap.h"
#include "fingerdesk/frmempenrolldeleteconfirm.h"
#include "fingerdesk/frmempenrollv2.h"
#include "fingerdesk/frmempquickinput.h"
#include "fingerdesk/frmenrolmentconfig.h"
#include "fingerdesk/frmimageconverter.h"

#include "biometrics/matching/verifinger.h"
#include "biometrics/matching/verifingerlib.h"
#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dbprep/democompany.h"
#include "fakekit.h"
#include "support/datetyping.h"
#include "support/gridtyping.h"
#include "support/screenshot.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"
#include "zu/values/zudatetime.h"

#include <algorithm>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolBar>

namespace {

using namespace kronivo;
using test::saveScreenshot;

// Types text as the keyboard does; Thai characters have no key of their
// own in QTest, so each goes as a key event carrying its text, and a line
// break is the Enter key.
void typeInto(QWidget *widget, const QString &text)
{
    // Helpers at the top drive widgets as an operator does: typeInto sends one key per character,
    // retype selects everything first, and pointOnFinger finds a point to click on a finger from
    // its hit-test picture. The stand-alone tests build a single dialog fed by a FakeKit or a
    // plain image. The EmployeeWindow fixture opens a TdmEmpEnrollV2 on the demonstration database
    // of each backend, binds the employee window to it and answers its questions through
    // ScopedScriptedPrompts, queued in the order the window asks. count, scalarText and storedDate
    // read the database directly, so what a save wrote is compared with what the widgets showed.
    // Screenshots are saved along the way.
    for (const QChar c : text) {
        // Enter goes as a key press, so a widget that handles Return, such as a memo adding a line
        // break, sees a key and not text.
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Selects what the box holds and types over it, as an operator does.
void retype(QWidget *widget, const QString &text)
{
    // Ctrl+A selects the whole content, so the typing that follows replaces it.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    // With nothing to type, Delete removes the selection and leaves the box empty.
    if (text.isEmpty())
        QTest::keyClick(widget, Qt::Key_Delete);
    typeInto(widget, text);
}

// A point of the paint box on finger n (1..5) of the hand.
QPoint pointOnFinger(const THandPaintObject &hand, int n)
{
    // The hit-test picture is in the finger's own coordinates.
    const QImage &hit = hand.Finger(n).HitTestPicture;
    // Stays (0,0) if no pixel of the picture hits the finger.
    QPoint best;
    int bestY = hit.height();
    // Scans every pixel for the one with the smallest y that Hits the finger. The strict y < bestY
    // keeps the leftmost pixel of that row.
    for (int y = 0; y < hit.height(); ++y)
        for (int x = 0; x < hit.width(); ++x)
            if (hand.Finger(n).Hits({x, y}) && y < bestY) {
                bestY = y;
                best = {x, y + 6}; // a little below the tip
            }
    // The drawing offset turns picture coordinates into paint-box coordinates, which is where the
    // mouse clicks land.
    return best + hand.DrawingOffset();
}

TEST(HandPicture, ClicksSelectFingersOfBothHands)
{
    std::unique_ptr<TfrmFingerSelection> hands(new TfrmFingerSelection);
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    hands->SetFingerPopupMenu(&menu);
    int popups = 0;
    // Counts popups instead of showing the menu. Each finger click below raises one, so five
    // clicks give five.
    hands->PopupMenu = [&](QMenu *, QPoint) { ++popups; };
    hands->resize(260, 150);
    hands->show();
    struct Case {
        bool right;
        int fingerOfHand;
        int selected;
    };
    // Fingers are numbered 1..5 on the left hand and 6..10 on the right, so right-hand finger n
    // selects 5 + n; for example, right finger 2 selects 7.
    const Case cases[] = {{false, 1, 1}, {false, 5, 5}, {true, 1, 6}, {true, 5, 10}, {true, 2, 7}};
    // Seen from the back: the left hand's thumb is on its right, the right hand's on its left.
    EXPECT_LT(pointOnFinger(hands->LeftHand(), 1).x(), pointOnFinger(hands->LeftHand(), 5).x());
    EXPECT_LT(pointOnFinger(hands->RightHand(), 1).x(), pointOnFinger(hands->RightHand(), 5).x());
    for (const Case &c : cases) {
        HandPaintBox *box = c.right ? hands->RightBox() : hands->LeftBox();
        const QPoint at = pointOnFinger(box->Hand(), c.fingerOfHand);
        // The point is checked against the intended finger before the click, so a failure here
        // points at pointOnFinger and not at the click handling.
        EXPECT_EQ(box->Hand().HitTest(at), c.fingerOfHand);
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        EXPECT_EQ(hands->SelectedFinger(), c.selected);
    }
    EXPECT_EQ(popups, 5);
    // Between the fingers: nothing.
    const int before = hands->SelectedFinger();
    // (2,2) lies outside every finger, so neither the selection nor the popup count changes.
    QTest::mouseClick(hands->LeftBox(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(hands->SelectedFinger(), before);
    EXPECT_EQ(popups, 5);
    // Read-only ignores clicks.
    hands->SetReadOnly(true);
    QTest::mouseClick(hands->RightBox(), Qt::LeftButton, {}, pointOnFinger(hands->RightHand(), 2));
    EXPECT_EQ(popups, 5);

    // Marks use the 1..10 numbering across both hands: marking 7 shows on the right hand's finger
    // 2.
    hands->SetFingerMarked(7, true);
    hands->SetFingerMarked(2, true);
    EXPECT_TRUE(hands->GetFingerMarked(7));
    EXPECT_TRUE(hands->RightHand().Finger(2).Marked);
    // 1 is valid; 0 and 11 lie outside 1..10 and leave the current finger at 1.
    hands->SetCurrentFinger(1);
    hands->SetCurrentFinger(0);
    hands->SetCurrentFinger(11);
    EXPECT_EQ(hands->CurrentFinger(), 1) << "invalid fingers change nothing";
    EXPECT_TRUE(hands->LeftHand().Finger(1).Current);
    saveScreenshot(hands.get(), QStringLiteral("fingerdesk-hands.png"));
    hands->ClearFingerMarks();
    EXPECT_FALSE(hands->GetFingerMarked(7));
}

// Both hands whole in their boxes: no finger (the spread thumbs least of
// all) runs into the edge of its picture, and the picture fits the box.
TEST(HandPicture, NoFingerIsCutOffAtTheEdges)
{
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right hand" : "left hand");
        THandPaintObject hand(right);
        const QImage &picture = hand.HandPicture;
        // The picture, placed at its drawing offset, must be a valid rectangle that lies wholly
        // inside the fixed paint-box size, so the box clips nothing.
        EXPECT_TRUE(QRect(hand.DrawingOffset(), picture.size()).isValid());
        EXPECT_TRUE(QRect(QPoint(0, 0), THandPaintObject::kPaintBoxSize).contains(QRect(hand.DrawingOffset(), picture.size())));
        QList<QPoint> touching;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // Any pixel that is not fully transparent on the outermost row or column means the
                // drawing reaches the picture's edge.
                const bool edge = x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
                if (edge && qAlpha(picture.pixel(x, y)) > 0)
                    touching << QPoint(x, y);
            }
        EXPECT_TRUE(touching.isEmpty()) << touching.size() << " edge pixels, the first at " << touching.value(0).x() << ","
                                        << touching.value(0).y();
    }
}

TEST(CaptureDialog, ShowsTheTouchesAndAsksBeforeDroppingAResult)
{
    ScopedScriptedPrompts prompts;
    auto fake = std::make_unique<test::FakeKit>();
    // The raw pointer is taken before ownership moves into TVLMVeriFinger, so the test can still
    // set the kit's results afterwards.
    test::FakeKit *kit = fake.get();
    TVLMVeriFinger veriFinger(std::move(fake));
    // A match with the probe template scores 200; this score is what lets the finger be verified
    // later.
    kit->scores[test::fakeTemplate(9, "probe")] = 200;
    std::unique_ptr<TfrmEmpEnrollFingers> dialog(kronivo::makeForm<TfrmEmpEnrollFingers>(veriFinger));
    dialog->SetFinger(7);
    dialog->StartCapturing();
    dialog->show();
    // OK stays disabled until the enrolment is verified.
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    TVLMGrayBitmap image(180, 200);
    // A checkerboard of 6 by 9 pixel cells, so the image boxes show visible content in the
    // screenshots.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 180; ++x)
            image.SetPixel(x, y, std::uint8_t(((x / 6 + y / 9) % 2) ? 40 : 220));
    // Each ImageAcquired takes the next queued extraction: the first is good and the second is low
    // quality.
    kit->extractions = {{kKitOk, test::fakeTemplate(5, "a")}, {kKitLowQuality, test::fakeTemplate(6, "b")}};
    prompts->queueAnswer(PromptYes); // use the low-quality capture
    dialog->ImageAcquired(image);
    dialog->ImageAcquired(image);
    // Both touches were kept, so the capture index is 2 and the second box, index 1, shows an
    // image.
    EXPECT_EQ(dialog->Capture().CaptureIndex(), 2);
    EXPECT_FALSE(dialog->ImageBox(1)->pixmap().isNull());
    saveScreenshot(dialog.get(), QStringLiteral("fingerdesk-capture-two-touches.png"));
    // The third touch is good, and the fourth gives the probe template, which scores 200 and
    // verifies the finger.
    kit->extractions = {{kKitOk, test::fakeTemplate(5, "c")}, {kKitOk, test::fakeTemplate(9, "probe")}};
    dialog->ImageAcquired(image);
    dialog->ImageAcquired(image);
    EXPECT_TRUE(dialog->Verified());
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    EXPECT_EQ(dialog->StatusLabel()->text(), TVLMEnrolmentDefaultTextSource_TH().GetText(7));
    saveScreenshot(dialog.get(), QStringLiteral("fingerdesk-capture-verified.png"));

    // Restart, then cancel: the verified result is not dropped without asking.
    dialog->RestartButton()->click();
    // No to the question refuses the reject, so the dialog stays open.
    prompts->queueAnswer(PromptNo);
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible()) << "No keeps the dialog open";
    EXPECT_EQ(prompts->lastText(), TVLMEnrolmentDefaultTextSource_TH().GetText(1));
    prompts->queueAnswer(PromptYes);
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
}

// The frame marks the box that waits for a touch, all round it, from the
// first show on and wherever the layout moves it. Placed before the layout
// ran, it stayed where the box first stood: two black edges across and
// beside the first box.
TEST(CaptureDialog, TheBoxWaitingForATouchIsFramedAllRound)
{
    ScopedScriptedPrompts prompts;
    auto fake = std::make_unique<test::FakeKit>();
    test::FakeKit *kit = fake.get();
    TVLMVeriFinger veriFinger(std::move(fake));
    std::unique_ptr<TfrmEmpEnrollFingers> dialog(kronivo::makeForm<TfrmEmpEnrollFingers>(veriFinger));
    dialog->SetFinger(7);
    dialog->StartCapturing();
    dialog->show();
    QApplication::processEvents();
    // The highlight frame is found by its object name, shpHighlight.
    auto *frame = dialog->findChild<QFrame *>(QStringLiteral("shpHighlight"));
    ASSERT_TRUE(frame);
    // Events are processed first so that pending layout moves are applied. The frame must then sit
    // 4 pixels outside the box on every side and lie wholly inside its parent, so all four edges
    // show.
    const auto framesBox = [&](int box) {
        QApplication::processEvents();
        const QRect around = dialog->ImageBox(box)->geometry().adjusted(-4, -4, 4, 4);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->geometry(), around) << "box " << box;
        EXPECT_TRUE(frame->parentWidget()->rect().contains(around)) << "all four edges show";
    };
    framesBox(0);
    saveScreenshot(dialog.get(), QStringLiteral("fingerdesk-capture-waiting.png"));
    // Widening the dialog lets the layout move the boxes; the frame has to follow.
    dialog->resize(dialog->width() + 120, dialog->height());
    framesBox(0);
    kit->extractions = {{kKitOk, test::fakeTemplate(5, "a")}};
    // One good touch moves the wait, and with it the frame, to box 1.
    dialog->ImageAcquired(TVLMGrayBitmap(180, 200));
    framesBox(1);
}

// Enter after the fourth touch keeps the finger: the focus, on Cancel
// while the touches run, moves to OK once OK can be pressed.
TEST(CaptureDialog, EnterAfterAFinishedEnrolmentMeansOK)
{
    ScopedScriptedPrompts prompts;
    auto fake = std::make_unique<test::FakeKit>();
    test::FakeKit *kit = fake.get();
    TVLMVeriFinger veriFinger(std::move(fake));
    kit->scores[test::fakeTemplate(9, "probe")] = 200;
    std::unique_ptr<TfrmEmpEnrollFingers> dialog(kronivo::makeForm<TfrmEmpEnrollFingers>(veriFinger));
    dialog->SetFinger(2);
    dialog->StartCapturing();
    dialog->show();
    // The dialog must be the active window before focusWidget and the key click reach it.
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ASSERT_NE(dialog->focusWidget(), nullptr);
    EXPECT_NE(dialog->focusWidget(), dialog->OkButton()) << "OK cannot be pressed yet";
    // Four extractions for four touches. The last gives the probe template, scored 200, so the
    // fourth touch verifies.
    kit->extractions = {{kKitOk, test::fakeTemplate(5, "a")},
                        {kKitOk, test::fakeTemplate(5, "b")},
                        {kKitOk, test::fakeTemplate(5, "c")},
                        {kKitOk, test::fakeTemplate(9, "probe")}};
    const TVLMGrayBitmap image(180, 200);
    for (int touch = 0; touch < 4; ++touch)
        dialog->ImageAcquired(image);
    ASSERT_TRUE(dialog->Verified());
    // Return goes to whichever widget has the focus now, so the check covers where the focus moved
    // after verification.
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    // No question is asked: accepting a verified result needs no confirmation.
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
}

TEST(SettingsDialog, PagesLoadAndSaveAndThePasswordIsNeverShown)
{
    RegisterEnrolmentSettingsClasses();
    // Known values in three settings, to be read back from the pages below.
    auto settings = zu::create<TVLMConfigEnrolment>();
    settings->DataConfig()->FPImagesFolder = QStringLiteral("/srv/fingerprints");
    settings->DataConfig()->RecordUpdateLog = true;
    settings->FingerprintConfig()->MinimumMatchingScore = 120;
    std::unique_ptr<TfrmEnrolmentConfig> dialog(kronivo::makeForm<TfrmEnrolmentConfig>());
    dialog->LoadFromSettings(settings.get());
    dialog->show();
    EXPECT_EQ(dialog->Tabs()->currentIndex(), 0);
    // Every line edit is searched for a piece of the stored archive password.
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
        EXPECT_FALSE(edit->text().contains(QStringLiteral("pqtez"))) << "the archive password is never shown";
    EXPECT_EQ(dialog->DataPage()->edtArchivePassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog->DataPage()->lblDefaultPasswordNote->isHidden()) << "the built-in password should be changed";
    saveScreenshot(dialog.get(), QStringLiteral("fingerdesk-settings-data.png"));
    dialog->Tabs()->setCurrentIndex(1);
    // The loaded 120 must appear, inside a range of 50..5000.
    EXPECT_EQ(dialog->FingerprintPage()->speMinimumMatchingScore->value(), 120);
    EXPECT_EQ(dialog->FingerprintPage()->speMinimumMatchingScore->minimum(), 50);
    EXPECT_EQ(dialog->FingerprintPage()->speMinimumMatchingScore->maximum(), 5000);
    saveScreenshot(dialog.get(), QStringLiteral("fingerdesk-settings-fingerprint.png"));

    // The combo's index is the enum's value, so int(pcNo) selects that choice.
    dialog->FingerprintPage()->cboAllowLowQualitySample->setCurrentIndex(int(TVLMPreferredChoice::pcNo));
    dialog->SaveToSettings(settings.get());
    EXPECT_EQ(settings->FingerprintConfig()->AllowLowQualitySample, TVLMPreferredChoice::pcNo);
    EXPECT_EQ(settings->DataConfig()->ArchivePassword, QStringLiteral("pqtez;ko")) << "an empty box keeps the password";
    dialog->DataPage()->edtArchivePassword->setText(QStringLiteral("new one"));
    dialog->SaveToSettings(settings.get());
    EXPECT_EQ(settings->DataConfig()->ArchivePassword, QStringLiteral("new one"));
    // After the save the password box is emptied again, so the new password is not left on screen
    // either.
    EXPECT_TRUE(dialog->DataPage()->edtArchivePassword->text().isEmpty());
    dialog->LoadFromSettings(settings.get());
    EXPECT_TRUE(dialog->DataPage()->lblDefaultPasswordNote->isHidden()) << "changed: nothing to say";
    dialog->SaveToSettings(nullptr); // nothing to save into
}

TEST(PhotoDialog, SizesTurnsAndQuality)
{
    struct Case {
        const char *name;
        QSize source;
        int rotation;
        bool noEnlarge;
        QSize expected;
    };
    // Sizes fit a width of 240. 4000×3000 scales to 240×180. Turned a quarter, it is 3000×4000 and
    // scales to 240×320. 100×80 stays as it is unless enlarging is allowed, and then becomes
    // 240×192.
    const Case cases[] = {
        {"landscape photo, default settings", {4000, 3000}, 0, true, {240, 180}},
        {"a quarter turn", {4000, 3000}, 1, true, {240, 320}},
        {"a small picture is not enlarged", {100, 80}, 0, true, {100, 80}},
        {"a small picture enlarged on request", {100, 80}, 0, false, {240, 192}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(c.source, QImage::Format_RGB32);
        source.fill(Qt::darkCyan);
        TVLMImageTransformInfo info;
        info.Source = source;
        info.Rotation = c.rotation;
        // The case's noEnlarge is turned around into AllowEnlarge.
        info.AllowEnlarge = !c.noEnlarge;
        info.Convert();
        // Convert clears Dirty and fills both Cache and the JPEG bytes in Target, which must
        // decode to the same size.
        EXPECT_FALSE(info.Dirty);
        EXPECT_EQ(info.Cache.size(), c.expected);
        QImage jpeg;
        ASSERT_TRUE(jpeg.loadFromData(info.Target, "JPEG"));
        EXPECT_EQ(jpeg.size(), c.expected);
    }

    QImage photo(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    std::unique_ptr<TfrmImageConverter> dialog(kronivo::makeForm<TfrmImageConverter>(photo));
    dialog->show();
    dialog->ConvertNow();
    const QImage cached = dialog->Info().Cache;
    const qsizetype bytes = dialog->ResultJpeg().size();
    EXPECT_EQ(dialog->ResultPicture().size(), QSize(240, 180));
    saveScreenshot(dialog.get(), QStringLiteral("fingerdesk-photo.png"));
    // Only the quality changed, so the info is marked QualityOnly. The next conversion reuses the
    // scaled image (same cacheKey) and compresses it at quality 10 into a smaller JPEG.
    dialog->QualityBar()->setValue(10);
    EXPECT_TRUE(dialog->Info().QualityOnly);
    dialog->ConvertNow();
    EXPECT_EQ(dialog->Info().Cache.cacheKey(), cached.cacheKey()) << "only re-compressed";
    EXPECT_LT(dialog->ResultJpeg().size(), bytes);
    dialog->QualityEdit()->setText(QStringLiteral("250"));
    // setText does not emit editingFinished, so the signal is emitted by hand, as Return or
    // leaving the box would.
    emit dialog->QualityEdit()->editingFinished();
    EXPECT_EQ(dialog->QualityBar()->value(), 100);
    // 250 above was taken as 100; 0 is refused and the bar keeps that 100.
    dialog->QualityEdit()->setText(QStringLiteral("0"));
    emit dialog->QualityEdit()->editingFinished();
    EXPECT_EQ(dialog->QualityBar()->value(), 100) << "values up to 0 are refused";
}

// The conversion runs in the first idle moment after a change; in between
// no timer runs (one at interval 0 kept a processor core busy).
TEST(PhotoDialog, ConvertsWhenIdleAndIsQuietWhileWaiting)
{
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    std::unique_ptr<TfrmImageConverter> dialog(kronivo::makeForm<TfrmImageConverter>(photo));
    dialog->show();
    // Counts the dialog's child timers that are running; a conversion that is waiting must not
    // keep one active.
    const auto runningTimers = [&] {
        int running = 0;
        for (const QTimer *timer : dialog->findChildren<QTimer *>())
            running += timer->isActive() ? 1 : 0;
        return running;
    };
    // Waits up to 60 seconds for the first conversion to finish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->Info().Dirty; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runningTimers() == 0; }, 60000)) << "quiet once converted";
    // A change marks the info dirty at once; the conversion itself follows in an idle moment.
    dialog->QualityBar()->setValue(30);
    EXPECT_TRUE(dialog->Info().Dirty);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->Info().Dirty; }, 60000)) << "converted when idle";
    EXPECT_TRUE(QTest::qWaitFor([&] { return runningTimers() == 0; }, 60000)) << "quiet once converted";
}

TEST(DeleteQuestion, BothBoxesCheckedAtStart)
{
    std::unique_ptr<TfrmEmpEnrollDeleteConfirm> dialog(kronivo::makeForm<TfrmEmpEnrollDeleteConfirm>());
    dialog->show();
    EXPECT_TRUE(dialog->DeleteTimeLog());
    EXPECT_TRUE(dialog->DeleteTimeCards());
    saveScreenshot(dialog.get(), QStringLiteral("fingerdesk-delete-question.png"));
}

class EmployeeWindow : public test::DemoEnrolmentTest {
protected:
    void SetUp() override
    {
        DemoEnrolmentTest::SetUp();
        // After a skip or a failed base setup the test body does not run, so module and window are
        // left unset.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterEnrolmentSettingsClasses();
        // The module works on the fixture's connection to the demonstration database.
        module = std::make_unique<TdmEmpEnrollV2>(db().sql());
        window.reset(kronivo::makeForm<TfrmEmpEnrollV2>());
        window->BindDataModule(module.get());
        window->Settings()->DataConfig()->EmptyFingerprintConfirm = false;
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, then the module it is bound to, then the fingerprint library.
        window.reset();
        module.reset();
        FreeVeriFingerLib();
        DemoEnrolmentTest::TearDown();
    }
    int count(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = db().query(sql, values);
        // Returns the first column of the first row. It gives -1 when there is no row, so a
        // missing row differs from a count of 0.
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString scalarText(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = db().query(sql, values);
        // A marker text when there is no row, so it cannot be mistaken for an empty column.
        return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
    }
    // The date box of the field, its tab in front; null when there is none.
    DateBox *showDateBox(const char *field)
    {
        auto *box = qobject_cast<DateBox *>(window->Control(QString::fromLatin1(field)));
        if (!box)
            return nullptr;
        // Brings the tab that holds the box to the front. The box counts only if it is visible
        // afterwards.
        for (int tab = 0; tab < window->Tabs()->count(); ++tab)
            if (window->Tabs()->widget(tab)->isAncestorOf(box))
                window->Tabs()->setCurrentIndex(tab);
        return box->isVisible() ? box : nullptr;
    }
    QDate storedDate(const char *field, int empID)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT %1 FROM HR_EMP WHERE PK_EMPID = ?").arg(QLatin1String(field)), {empID});
        // A null QDate when the employee row is missing or the column is NULL.
        return q.next() ? q.value(0).toDateTime().date() : QDate();
    }
    // Declared before module and window, so it outlives them.
    ScopedScriptedPrompts prompts;
    std::unique_ptr<TdmEmpEnrollV2> module;
    std::unique_ptr<TfrmEmpEnrollV2> window;
};

TEST_P(EmployeeWindow, ShowsSearchesAndRefusesATakenCode)
{
    ASSERT_FALSE(window->EmployeeList().empty());
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-employees-%1.png").arg(test::backendText(GetParam())));
    const test::DemoEnrolmentTest::Enrolled &second = enrolled[1];
    EXPECT_TRUE(window->LocateEmployee(second.code));
    EXPECT_EQ(window->CurrentEmpID(), second.empID);
    // The second demo employee is enrolled on finger 7, which the hand picture shows marked.
    EXPECT_TRUE(window->FingerFrame()->HandPicture()->GetFingerMarked(7));
    window->Tabs()->setCurrentIndex(2);
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-employees-address.png"));
    window->Tabs()->setCurrentIndex(0);
    EXPECT_FALSE(window->LocateEmployee(QStringLiteral("no such person")));
    // A failed search answers with a prompt, not a silent failure.
    EXPECT_EQ(prompts->lastText(), QStringLiteral("หาข้อมูลไม่พบ"));

    // A new employee with a code that exists is refused, naming the code.
    window->actDMInsert->trigger();
    // The code of an employee who already exists.
    module->idsEmp->fieldByName(QStringLiteral("EMPCode"))->setAsString(second.code);
    module->idsEmp->fieldByName(QStringLiteral("DeviceCode"))->setAsString(QStringLiteral("NEWDEV"));
    module->idsEmp->fieldByName(QStringLiteral("FirstNameTH"))->setAsString(QStringLiteral("ใหม่"));
    module->idsEmp->fieldByName(QStringLiteral("FirstNameEN"))->setAsString(QStringLiteral("New"));
    // The shift is taken from the current row of the shift lookup dataset.
    module->idsEmp->fieldByName(QStringLiteral("ShiftID"))
        ->setValue(module->idsLPEmpShift->fieldByName(QStringLiteral("PK_EMPSHIFTID"))->value());
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP"));
    EXPECT_FALSE(window->SaveEmployee());
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("รหัสพนักงาน"))) << prompts->lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP")), before);
    EXPECT_EQ(module->idsEmp->state(), TDataSetState::dsInsert) << "the record stays being edited";

    // With an incomplete record and "no": refused, the first missing field named.
    module->idsEmp->fieldByName(QStringLiteral("EMPCode"))->setAsString(QStringLiteral("NEW01"));
    module->idsEmp->fieldByName(QStringLiteral("FirstNameEN"))->clear();
    // The rule is changed in both copies of the settings: the window's and the module's.
    window->Settings()->DataConfig()->AllowIncompleteRecord = TVLMPreferredChoice::pcNo;
    module->GetConfig()->DataConfig()->AllowIncompleteRecord = TVLMPreferredChoice::pcNo;
    EXPECT_FALSE(window->SaveEmployee());
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ชื่อ (อังกฤษ)"))) << prompts->lastText().toStdString();
    // With incomplete records allowed and the empty-fingerprint question off in the module, the
    // same record saves and adds exactly one row.
    module->GetConfig()->DataConfig()->AllowIncompleteRecord = TVLMPreferredChoice::pcYes;
    module->GetConfig()->DataConfig()->EmptyFingerprintConfirm = false;
    EXPECT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP")), before + 1);
}

// The notes and both addresses, clicked into and typed key by key on the
// second employee, from the record as shown and from the record in edit:
// stored as typed ("Xyz" was stored "yzX" when the first key put the record
// into edit), Enter a line break in each of them (it moved the focus on, and
// the rest went elsewhere).
TEST_P(EmployeeWindow, MemosStoreWhatIsTyped)
{
    const struct {
        const char *field;
        bool editFirst; // แก้ไข pressed before typing
        QString typed;
    } cases[] = {
        {"Comments", false, QStringLiteral("Xyz")},
        {"AddrHome", false, QStringLiteral("12 ถนนสุขุมวิท")},
        {"AddrReg", true, QStringLiteral("Founders day")},
        {"Comments", true, QStringLiteral("หมายเหตุ Xyz")},
        {"Comments", false, QStringLiteral("Note one\nline two")},
        {"AddrHome", true, QStringLiteral("99 หมู่ 1\n\nบางนา")},
        {"AddrReg", false, QStringLiteral("Soi 5\nBangkok")},
    };
    // Typed keys and clicks need the window to be active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 60000));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Each case starts from the stored employee again, browsing unless editFirst presses edit
        // first.
        window->GoToEmployee(enrolled[1].empID);
        if (c.editFirst)
            window->actDMEdit->trigger();
        auto *memo = qobject_cast<QPlainTextEdit *>(window->Control(QString::fromLatin1(c.field)));
        ASSERT_TRUE(memo);
        for (int tab = 0; tab < window->Tabs()->count(); ++tab)
            if (window->Tabs()->widget(tab)->isAncestorOf(memo))
                window->Tabs()->setCurrentIndex(tab);
        // Clicking into the viewport gives the memo the focus, as an operator's click does.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), memo);
        // Each \n in the text goes as Return, so a multi-line case also checks that Enter stays in
        // the memo.
        retype(memo, c.typed);
        EXPECT_EQ(QApplication::focusWidget(), memo) << "Enter kept the focus in the box";
        EXPECT_EQ(memo->toPlainText(), c.typed);
        saveScreenshot(window.get(), QStringLiteral("fingerdesk-typed-%1.png").arg(QLatin1String(c.field)));
        ASSERT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
        // The stored column must equal the typed text exactly, line breaks included.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT %1 FROM HR_EMP WHERE PK_EMPID = ?").arg(QLatin1String(c.field)),
                             {enrolled[1].empID}),
                  c.typed);
    }
}

// The start date and the personal dates, typed key by key on the second
// employee, hold exactly the date typed or refuse it, and the date held is
// the date stored.
TEST_P(EmployeeWindow, DatesStoreTheDateTyped)
{
    ASSERT_TRUE(test::showInFront(window.get()));
    for (const char *field : {"Startdate", "Birthdate", "IDIssuedDate", "IDExpireDate"}) {
        SCOPED_TRACE(field);
        window->GoToEmployee(enrolled[1].empID);
        DateBox *box = showDateBox(field);
        ASSERT_TRUE(box);
        if (QLatin1String(field) == QLatin1String("Birthdate"))
            saveScreenshot(window.get(), QStringLiteral("fingerdesk-employees-dates.png"));
        // typeDateAndCheck types each entry of test::dateTypings and returns the date the box
        // holds afterwards. The dataset field must hold that same date.
        for (const test::DateTyping &typing : test::dateTypings()) {
            SCOPED_TRACE(typing.name);
            const QDate held = test::typeDateAndCheck(box, typing, *prompts);
            EXPECT_EQ(zu::toQDate(module->idsEmp->fieldByName(QString::fromLatin1(field))->asDateTime()), held);
        }
        // Emptied, the date is none.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_FALSE(box->date().isValid());
        EXPECT_TRUE(module->idsEmp->fieldByName(QString::fromLatin1(field))->value().isNull());

        // Typed without separators, 21012025 is read as 21 January 2025, which the stored value
        // must be.
        test::clickAndType(box, QStringLiteral("21012025"));
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
        EXPECT_EQ(storedDate(field, enrolled[1].empID), QDate(2025, 1, 21));
    }
}

// A save ends the typing, whether the box was left or not: E001's dates,
// each typed and saved with the toolbar, then a day the month has not. It
// gave back the date before a typing that a save had ended (21 January
// after 05/02/2025 was saved) and the next save stored that.
TEST_P(EmployeeWindow, ARefusedDateGivesBackTheDateStored)
{
    ASSERT_TRUE(test::showInFront(window.get()));
    const int empID = enrolled[0].empID;
    // Clicks the action's toolbar button as the mouse does, rather than triggering the action.
    const auto click = [this](QAction *action) { QTest::mouseClick(window->tbMain->widgetForAction(action), Qt::LeftButton); };
    for (const char *field : {"Startdate", "Birthdate", "IDIssuedDate", "IDExpireDate"}) {
        SCOPED_TRACE(field);
        window->GoToEmployee(empID);
        DateBox *box = showDateBox(field);
        ASSERT_TRUE(box);
        // Each typing starts from the edit button, a click into the box and Ctrl+A, so the keys
        // replace the whole date.
        const auto editAndType = [&](const char *keys) {
            click(window->actDMEdit);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            test::typeKeys(box, QString::fromLatin1(keys));
        };
        // With separators and Tab, the date is stored as 21 January.
        editAndType("21/01/2025");
        QTest::keyClick(box, Qt::Key_Tab);
        click(window->actDMUpdate);
        EXPECT_EQ(storedDate(field, empID), QDate(2025, 1, 21));

        // Without separators and without leaving the box, the save itself has to end the typing
        // and take the date.
        editAndType("05022025");
        click(window->actDMUpdate); // the box keeps the keyboard
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(storedDate(field, empID), QDate(2025, 2, 5));

        prompts->clear();
        // 31 February is refused with one prompt, and the box goes back to the stored 05/02/2025,
        // not to 21 January.
        editAndType("31/02/2025");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(prompts->asked().size(), 1);
        EXPECT_EQ(box->text(), QStringLiteral("05/02/2025"));
        if (QLatin1String(field) == QLatin1String("Startdate"))
            saveScreenshot(window.get(), QStringLiteral("fingerdesk-date-given-back.png"));
        click(window->actDMUpdate);
        EXPECT_EQ(storedDate(field, empID), QDate(2025, 2, 5));
        // The save after the refusal stores the unchanged date and leaves the dataset browsing.
        EXPECT_EQ(module->idsEmp->state(), TDataSetState::dsBrowse) << prompts->lastText().toStdString();
    }
}

// Escape in the middle of an edit keeps the window and the edit: only the
// close question may end them.
TEST_P(EmployeeWindow, EscapeNeverClosesTheWindowBehindItsQuestion)
{
    window->GoToEmployee(enrolled[0].empID);
    window->actDMEdit->trigger();
    auto *lastName = qobject_cast<QLineEdit *>(window->Control(QStringLiteral("LastNameEN")));
    ASSERT_TRUE(lastName);
    // actDMEdit put the record into edit; the typed name is pending.
    retype(lastName, QStringLiteral("Escaped"));
    QTest::keyClick(lastName, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(module->idsEmp->state(), TDataSetState::dsEdit);
    EXPECT_EQ(lastName->text(), QStringLiteral("Escaped"));
    EXPECT_TRUE(prompts->asked().isEmpty());

    // Cancel to the close question keeps the window open, so close returns false.
    prompts->queueAnswer(PromptCancel);
    EXPECT_FALSE(window->close()) << "the close button still asks";
    EXPECT_EQ(prompts->asked().size(), 1);
    window->actDMCancel->trigger();
}

// The toolbar's "แรก", "ก่อนหน้า", "ถัดไป" and "สุดท้าย" move through the
// employee list, each enabled where it leads somewhere; with an edit
// pending the close question comes first, and Cancel stays with the edit.
TEST_P(EmployeeWindow, TheToolbarMovesThroughTheList)
{
    const std::vector<EmpListEntry> &entries = window->EmployeeList();
    // At least three rows, so that first, a middle row and last are all different.
    ASSERT_GE(entries.size(), 3u);
    const int last = int(entries.size()) - 1;
    QComboBox *list = window->EmployeeLookup();
    // A click only counts if the action's toolbar button is visible.
    const auto click = [&](QAction *action) {
        QWidget *button = window->tbMain->widgetForAction(action);
        ASSERT_TRUE(button && button->isVisible()) << action->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // The four enabled states as digits, in the order first, prior, next, last; for example 0011
    // on the first row and 1100 on the last.
    const auto enabled = [&] {
        QString marks;
        for (QAction *action : {window->actFirst, window->actPrior, window->actNext, window->actLast})
            marks += action->isEnabled() ? u'1' : u'0';
        return marks;
    };
    window->GoToEmployee(entries.front().EmpID);
    EXPECT_EQ(enabled(), QStringLiteral("0011")) << "on the first row";
    EXPECT_EQ(window->actFirst->text(), QStringLiteral("แรก"));
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-list-navigation.png"));
    // Next goes from row 0 to 1, where all four are enabled. Last goes to the final row. Prior
    // lands on the row before it, with all enabled again. First returns to row 0.
    const struct {
        const char *name;
        QAction *action;
        int row;
        const char *enabled;
    } steps[] = {
        {"ถัดไป", window->actNext, 1, "1111"},
        {"สุดท้าย", window->actLast, last, "1100"},
        {"ก่อนหน้า", window->actPrior, last - 1, "1111"},
        {"แรก", window->actFirst, 0, "0011"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(click(step.action));
        EXPECT_EQ(window->CurrentEmpID(), entries[std::size_t(step.row)].EmpID);
        EXPECT_EQ(list->currentIndex(), step.row) << "the list names the employee shown";
        EXPECT_EQ(enabled(), QString::fromLatin1(step.enabled));
    }
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();

    auto *firstName = qobject_cast<QLineEdit *>(window->Control(QStringLiteral("FirstNameEN")));
    ASSERT_TRUE(firstName);
    // Typing puts the record into edit, so the next move must ask first.
    retype(firstName, QStringLiteral("Changed"));
    prompts->queueAnswer(PromptCancel);
    ASSERT_NO_FATAL_FAILURE(click(window->actNext));
    EXPECT_EQ(prompts->asked().size(), 1);
    // Cancel keeps the first employee, keeps the list on row 0 and keeps the typed text.
    EXPECT_EQ(window->CurrentEmpID(), entries.front().EmpID);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(firstName->text(), QStringLiteral("Changed"));
    window->actDMCancel->trigger();
}

// A new record's code box shows the column's default "N/A"; a code typed
// into it key by key, wherever the click left the cursor, replaces it.
TEST_P(EmployeeWindow, ACodeTypedIntoANewRecordReplacesTheDefault)
{
    QApplication::setActiveWindow(window.get());
    auto *code = qobject_cast<QLineEdit *>(window->Control(QStringLiteral("EMPCode")));
    ASSERT_TRUE(code);
    const struct {
        const char *name;
        QPoint at; // where the box is clicked
    } cases[] = {
        {"clicked after the default", {code->width() - 4, code->height() / 2}},
        {"clicked before the default", {3, code->height() / 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(window->tbMain->widgetForAction(window->actDMInsert), Qt::LeftButton);
        ASSERT_EQ(module->idsEmp->state(), TDataSetState::dsInsert);
        ASSERT_EQ(code->text(), QStringLiteral("N/A")) << "the default a new record shows";
        QTest::mouseClick(code, Qt::LeftButton, {}, c.at);
        // Typing must replace the default wherever the cursor was, and the dataset field must
        // follow the box.
        typeInto(code, QStringLiteral("E099"));
        EXPECT_EQ(code->text(), QStringLiteral("E099"));
        EXPECT_EQ(module->idsEmp->fieldByName(QStringLiteral("EMPCode"))->asString(), QStringLiteral("E099"));
        // What is typed next goes on from there.
        typeInto(code, QStringLiteral("A"));
        EXPECT_EQ(code->text(), QStringLiteral("E099A"));
        saveScreenshot(window.get(), QStringLiteral("fingerdesk-new-code-typed.png"));
        window->actDMCancel->trigger();
    }
}

// E001's English first name changed (the window says "Editing"), then E002
// chosen in the list at the top: the close question first. Cancel keeps
// E001 and the change, the list back on E001; No shows E002 with nothing
// stored; Yes stores the change and shows E002.
TEST_P(EmployeeWindow, AnotherEmployeeChosenInTheListAsksAboutTheEdit)
{
    // count returns the first column of the first row, so here it reads an employee key.
    const int first = count(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE EMPCode = 'E001'"));
    const int second = count(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE EMPCode = 'E002'"));
    const QString before = scalarText(QStringLiteral("SELECT FirstNameEN FROM HR_EMP WHERE PK_EMPID = ?"), {first});
    const std::vector<EmpListEntry> &entries = window->EmployeeList();
    // The position of an entry in EmployeeList is used as its row in the lookup list.
    const auto secondAt = std::find_if(entries.begin(), entries.end(), [&](const EmpListEntry &e) { return e.EmpID == second; });
    const auto firstAt = std::find_if(entries.begin(), entries.end(), [&](const EmpListEntry &e) { return e.EmpID == first; });
    ASSERT_NE(secondAt, entries.end());
    // The questions asked while the choice is made, answered.
    const auto askedWhile = [this](PromptButton answer, const std::function<void()> &choose) {
        prompts->clear();
        prompts->queueAnswer(answer);
        choose();
        return prompts->asked().size();
    };
    const struct {
        const char *name;
        PromptButton answer;
        bool goesOn;
        bool stored;
    } cases[] = {
        {"Cancel", PromptCancel, false, false},
        {"No", PromptNo, true, false},
        {"Yes", PromptYes, true, true},
    };
    QComboBox *list = window->EmployeeLookup();
    auto *firstName = qobject_cast<QLineEdit *>(window->Control(QStringLiteral("FirstNameEN")));
    ASSERT_TRUE(firstName);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // After No or Yes the window shows the second employee, so the next case goes back to the
        // first.
        if (window->CurrentEmpID() != first)
            window->GoToEmployee(first);
        retype(firstName, QStringLiteral("Changed"));
        ASSERT_TRUE(window->lblDatasetState->text().contains(QStringLiteral("Editing")))
            << window->lblDatasetState->text().toStdString();
        ASSERT_EQ(askedWhile(c.answer, [&] { kronivo::test::chooseInOpenList(list, int(secondAt - entries.begin())); }), 1);
        EXPECT_EQ(prompts->lastText(), QStringLiteral("ยังไม่มีการจัดเก็บข้อมูล\nต้องการจัดเก็บข้อมูลก่อนหรือไม่"));
        EXPECT_EQ(window->CurrentEmpID(), c.goesOn ? second : first);
        EXPECT_EQ(list->currentData().toInt(), window->CurrentEmpID()) << "the list names the employee shown";
        EXPECT_EQ(scalarText(QStringLiteral("SELECT FirstNameEN FROM HR_EMP WHERE PK_EMPID = ?"), {first}),
                  c.stored ? QStringLiteral("Changed") : before);
        if (!c.goesOn) {
            EXPECT_EQ(firstName->text(), QStringLiteral("Changed"));
            EXPECT_EQ(module->idsEmp->masterState(), msEditing);
            saveScreenshot(window.get(), QStringLiteral("fingerdesk-unsaved-kept.png"));
            // Dropping the kept change means the next case starts from the stored name.
            window->actDMCancel->trigger();
        }
    }

    // A new record, begun on E001, kept the same way: the list names E001
    // again; once stored (the list's last row) and edited, it names it.
    window->GoToEmployee(first);
    window->actDMInsert->trigger();
    // A complete new record typed field by field, with the last shift in the combo chosen.
    for (const auto &[field, text] :
         {std::pair{"EMPCode", "NEW01"}, {"DeviceCode", "NEW01D"}, {"FirstNameTH", "Somchai"}, {"FirstNameEN", "Somchai"}})
        retype(window->Control(QString::fromLatin1(field)), QString::fromLatin1(text));
    auto *shift = qobject_cast<QComboBox *>(window->Control(QStringLiteral("ShiftID")));
    ASSERT_TRUE(shift);
    shift->setCurrentIndex(shift->count() - 1);
    // First as an unsaved new record, then stored and edited again; Cancel is answered each time.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "new");
        if (stored) {
            ASSERT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
            retype(firstName, QStringLiteral("Somsak"));
        }
        EXPECT_EQ(askedWhile(PromptCancel, [&] { kronivo::test::chooseInOpenList(list, int(secondAt - entries.begin())); }), 1);
        EXPECT_EQ(module->idsEmp->masterState(), stored ? msEditing : msInserting);
        // Kept as new, the list points back at the first employee's row. Once stored, it points at
        // the list's last row, where the new employee appears.
        EXPECT_EQ(list->currentText(),
                  stored ? list->itemText(list->count() - 1) : list->itemText(int(firstAt - entries.begin())));
    }
    window->actDMCancel->trigger();
}

// Closing the window and answering "save first" keeps every rule of the save
// action: its checks and messages refuse what the save button would refuse
// (the window stays open, nothing stored), and an accepted save writes the
// replication tasks.
TEST_P(EmployeeWindow, ClosingWithSaveFirstKeepsTheSaveRules)
{
    // The module's data settings, changed for each case before its insert.
    TVLMConfigEnrolmentData &data = *module->GetConfig()->DataConfig();
    struct Case {
        const char *name;
        const char *empCode; // typed into the code box
        const char *firstNameEN;
        TVLMPreferredChoice incomplete;
        bool askNoFingers;
        QString expected; // part of the last message
    };
    // Each case breaks one rule the save button checks, and the expected text fragment is the one
    // that names that rule.
    const Case cases[] = {
        {"a required field empty, incomplete records refused", "NEW01", "", TVLMPreferredChoice::pcNo, false,
         QStringLiteral("จำเป็นต้องมีข้อมูลต่อไปนี้")},
        {"a taken employee code", nullptr, "New", TVLMPreferredChoice::pcYes, false, QStringLiteral("รหัสพนักงาน")},
        // The lists of codes that reports and the export take are joined by commas.
        {"an employee code with a comma", "A,B", "New", TVLMPreferredChoice::pcYes, false, QStringLiteral("จุลภาค")},
        {"no fingerprints, answered No", "NEW02", "New", TVLMPreferredChoice::pcYes, true, QStringLiteral("ไม่มีการลงข้อมูลลายนิ้วมือ")},
    };
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        data.AllowIncompleteRecord = c.incomplete;
        data.EmptyFingerprintConfirm = c.askNoFingers;
        window->actDMInsert->trigger();
        // With no code given, the case takes the second employee's code, which is already in use.
        const QString code = c.empCode ? QString::fromUtf8(c.empCode) : enrolled[1].code;
        retype(window->Control(QStringLiteral("EMPCode")), code);
        // The device code is the employee code plus D, so it is new whenever the code is.
        retype(window->Control(QStringLiteral("DeviceCode")), code + QStringLiteral("D"));
        retype(window->Control(QStringLiteral("FirstNameTH")), QStringLiteral("ใหม่"));
        retype(window->Control(QStringLiteral("FirstNameEN")), QString::fromUtf8(c.firstNameEN));
        auto *shift = qobject_cast<QComboBox *>(window->Control(QStringLiteral("ShiftID")));
        ASSERT_TRUE(shift);
        shift->setCurrentIndex(shift->count() - 1);
        prompts->clear();
        prompts->queueAnswer(PromptYes); // save first
        prompts->queueAnswer(PromptNo);  // the questions after it
        // The refused save keeps the window: close returns false and no row is added.
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(prompts->lastText().contains(c.expected)) << prompts->lastText().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP")), before);
        window->actDMCancel->trigger();
    }

    // Accepted: the change is stored with its task for every host of the employee's branch.
    const int empID = enrolled[0].empID;
    // One branch, the employee mapped to it and one host, so the accepted save writes exactly one
    // HR_EMP task.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO VLM_BRANCH (PK_BRANCH_ID, BRANCH_NAME) VALUES (1, 'B1')")));
    QSqlQuery map = db().query(QStringLiteral("INSERT INTO VLM_EMP_BRANCH_MAP (TAB_RCID, BRANCH_ID) VALUES (?, 1)"), {empID});
    ASSERT_TRUE(map.isActive()) << db().errorString().toStdString();
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO VLM_DBSYNCHOST (BRANCHID, SGUID) VALUES (1, 'host-1')")));
    window->Settings()->DataConfig()->RecordUpdateLog = true;
    data.EmptyFingerprintConfirm = false;
    window->GoToEmployee(empID);
    window->actDMEdit->trigger();
    QLineEdit *lastName = qobject_cast<QLineEdit *>(window->Control(QStringLiteral("LastNameEN")));
    ASSERT_TRUE(lastName);
    retype(lastName, QStringLiteral("Closed"));
    prompts->clear();
    prompts->queueAnswer(PromptYes);
    // Yes to save first, and the save passes, so the window closes.
    EXPECT_TRUE(window->close()) << prompts->lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE PK_EMPID = ? AND LastNameEN = 'Closed'"), {empID}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLM_DBSYNCTASK WHERE TABLE_NAME = 'HR_EMP' AND RCID = ?"), {empID}), 1);
}

// A new record starts with an empty hand picture and finger list, not the
// fingers of the employee shown before it.
TEST_P(EmployeeWindow, ANewRecordShowsNoFingersOfThePreviousEmployee)
{
    window->GoToEmployee(enrolled[0].empID);
    TfrmFingerSelection *hands = window->FingerFrame()->HandPicture();
    auto *fingerList = window->FingerFrame()->findChild<QTableWidget *>();
    ASSERT_TRUE(fingerList);
    ASSERT_TRUE(hands->GetFingerMarked(7));
    // The first demo employee has a single finger row.
    ASSERT_EQ(fingerList->rowCount(), 1);
    window->actDMInsert->trigger();
    // All ten fingers must be unmarked.
    for (int finger = 1; finger <= 10; ++finger)
        EXPECT_FALSE(hands->GetFingerMarked(finger)) << finger;
    EXPECT_EQ(fingerList->rowCount(), 0);
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-new-employee.png"));
    window->actDMCancel->trigger();
    EXPECT_TRUE(hands->GetFingerMarked(7)) << "back on the employee: their finger again";
}

// The finger list's captions are whole whatever it lists and whatever the
// font: the Thai marks of "นิ้ว" are not cut off, on an empty list or a
// filled one, nor after the window's font grows.
TEST_P(EmployeeWindow, TheFingerListCaptionsFitWithAndWithoutRows)
{
    auto *fingerList = window->FingerFrame()->findChild<QTableWidget *>();
    ASSERT_TRUE(fingerList);
    QHeaderView *header = fingerList->horizontalHeader();
    // The style's margin on each side of a header caption.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const auto expectCaptionsFit = [&](const char *what) {
        QCoreApplication::processEvents(); // the header lays its sections out
        for (int column = 0; column < fingerList->columnCount(); ++column) {
            // A hidden column has no caption on screen to fit.
            if (fingerList->isColumnHidden(column))
                continue;
            const QString caption = fingerList->horizontalHeaderItem(column)->text();
            // The section's last pixel is its divider line: the text and
            // the style's margins on both sides fit before it.
            EXPECT_GE(header->sectionSize(column) - 1, header->fontMetrics().horizontalAdvance(caption) + 2 * margin)
                << what << ": " << caption.toStdString();
        }
    };
    window->GoToEmployee(enrolled[0].empID);
    ASSERT_GT(fingerList->rowCount(), 0);
    expectCaptionsFit("filled");
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-finger-list-filled.png"));
    window->actDMInsert->trigger();
    ASSERT_EQ(fingerList->rowCount(), 0);
    expectCaptionsFit("empty");
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-finger-list-empty.png"));
    QFont larger = window->font();
    // 1.6 times the point size; the header must widen its sections to match.
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    window->setFont(larger);
    expectCaptionsFit("empty, a larger font");
    window->actDMCancel->trigger();
    // Cancel refills the list with the first employee, now in the larger font.
    expectCaptionsFit("filled, a larger font");
}

// A photo comes from the clipboard (the paste button) or from a file in any
// installed format, TIFF and WebP included; OK in the photo dialog stores it.
TEST_P(EmployeeWindow, PhotosArePastedOrReadInEveryInstalledFormat)
{
    // The file dialog's filter must offer TIFF and WebP.
    for (const char *format : {"tif", "webp"})
        EXPECT_TRUE(PhotoFileFilter().contains(QStringLiteral("*.") + QLatin1String(format))) << format;
    QTemporaryDir folder;
    QImage source(400, 300, QImage::Format_RGB32);
    source.fill(Qt::darkBlue);
    QStringList files;
    for (const char *format : {"tiff", "webp"}) {
        const QString file = folder.filePath(QStringLiteral("photo.") + QLatin1String(format));
        // A failed save stops the test with the format named, since writing TIFF and WebP needs
        // Qt's image format plugins.
        ASSERT_TRUE(source.save(file, format)) << format << " (qt6-image-formats-plugins)";
        files << file;
    }
    const int empID = enrolled[0].empID;
    // Reads the stored photo back as JPEG. It is a null image when the row is missing or the photo
    // does not decode.
    const auto storedPhoto = [&] {
        QSqlQuery q = db().query(QStringLiteral("SELECT Photo FROM HR_EMP WHERE PK_EMPID = ?"), {empID});
        QImage photo;
        if (q.next())
            photo.loadFromData(q.value(0).toByteArray(), "JPEG");
        return photo;
    };
    // Queues the photo dialog's handling: it clicks the button with that caption and returns the
    // dialog's result.
    const auto acceptPhotoDialog = [this] {
        prompts->queueDialog([](QDialog &dialog) {
            EXPECT_TRUE(qobject_cast<TfrmImageConverter *>(&dialog));
            for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
                if (button->text() == QStringLiteral("ตกลง"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            return dialog.result();
        });
    };
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        // Clears every employee's photo, so the stored size below can only come from this file.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE HR_EMP SET Photo = NULL")));
        // Read after the photo was cleared: a save writes only over what it read.
        window->GoToEmployee(empID);
        acceptPhotoDialog();
        window->LoadPhotoFile(file);
        ASSERT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
        // 400×300 scaled to a width of 240 gives 240×180.
        EXPECT_EQ(storedPhoto().size(), QSize(240, 180));
    }

    // With an empty clipboard the paste button only reports that.
    QGuiApplication::clipboard()->clear();
    auto *paste = window->findChild<QPushButton *>(QStringLiteral("btnPastePhoto"));
    ASSERT_TRUE(paste);
    paste->click();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("ไม่มีรูปในคลิปบอร์ด"));
    QImage portrait(300, 400, QImage::Format_RGB32);
    portrait.fill(Qt::darkRed);
    QGuiApplication::clipboard()->setImage(portrait);
    acceptPhotoDialog();
    paste->click();
    ASSERT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
    // The 300×400 portrait is stored as 240×320.
    EXPECT_EQ(storedPhoto().size(), QSize(240, 320));
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-pasted-photo.png"));
}

// Quick name entry (the hidden button's shortcut): six lines typed into the
// memo fill the name panel, an edit there rewrites the memo's line, and OK
// puts the nine values into the record, which is saved as usual.
TEST_P(EmployeeWindow, QuickNameEntryFillsTheNamesPositionAddressAndTelephone)
{
    const int empID = enrolled[0].empID;
    window->GoToEmployee(empID);
    ASSERT_TRUE(window->findChild<QPushButton *>(QStringLiteral("QuickInput")));
    prompts->queueDialog([](QDialog &dialog) {
        auto *quick = qobject_cast<TfrmEmpQuickInput *>(&dialog);
        EXPECT_TRUE(quick);
        if (!quick)
            return int(QDialog::Rejected);
        // Empties the memo before the six lines are typed.
        quick->Memo()->selectAll();
        QTest::keyClick(quick->Memo(), Qt::Key_Delete);
        const QStringList lines = {QStringLiteral("นาย"), QStringLiteral("สมศักดิ์"),  QStringLiteral("รักงาน"),
                                   QStringLiteral("Mr."), QStringLiteral("Somsak"), QStringLiteral("Rakngan")};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(quick->Memo(), Qt::Key_Return);
            typeInto(quick->Memo(), lines[i]);
        }
        // The first kNames name boxes must follow the memo lines in order, so lines needs at least
        // kNames entries.
        for (int n = 0; n < TfrmEmpInfo::kNames; ++n)
            EXPECT_EQ(quick->NamePanel()->NameEdit(n)->text(), lines[n]) << n;
        // Box 5, the sixth line's box, is edited, and the memo's last line must follow it.
        QLineEdit *lastEN = quick->NamePanel()->NameEdit(5);
        lastEN->selectAll();
        QTest::keyClicks(lastEN, QStringLiteral("Rak-ngan"));
        EXPECT_TRUE(quick->Memo()->toPlainText().endsWith(QStringLiteral("\nRak-ngan")));
        quick->PositionEdit()->clear();
        typeInto(quick->PositionEdit(), QStringLiteral("ช่างเทคนิค"));
        quick->AddressEdit()->clear();
        typeInto(quick->AddressEdit(), QStringLiteral("99 ถนนสุขุมวิท"));
        quick->TelEdit()->clear();
        QTest::keyClicks(quick->TelEdit(), QStringLiteral("081-234-5678"));
        saveScreenshot(quick, QStringLiteral("fingerdesk-quick-name-entry.png"));
        QTest::mouseClick(quick->OkButton(), Qt::LeftButton);
        return quick->result();
    });
    QApplication::setActiveWindow(window.get());
    // Ctrl+Shift+Alt+N on the active window opens the quick input.
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_EQ(prompts->dialogsShown().size(), 1);
    EXPECT_EQ(qobject_cast<QLineEdit *>(window->Control(QStringLiteral("FirstNameEN")))->text(), QStringLiteral("Somsak"));
    ASSERT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
    // The nine columns are read in the order of FieldNames, which labels any mismatch.
    QSqlQuery q = db().query(QStringLiteral("SELECT TitleTH, FirstNameTH, LastNameTH, TitleEN, FirstNameEN, LastNameEN, "
                                            "CPosition, AddrHome, SSN FROM HR_EMP WHERE PK_EMPID = ?"),
                             {empID});
    ASSERT_TRUE(q.next());
    const QStringList expected = {QStringLiteral("นาย"),      QStringLiteral("สมศักดิ์"),       QStringLiteral("รักงาน"),
                                  QStringLiteral("Mr."),      QStringLiteral("Somsak"),      QStringLiteral("Rak-ngan"),
                                  QStringLiteral("ช่างเทคนิค"), QStringLiteral("99 ถนนสุขุมวิท"), QStringLiteral("081-234-5678")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), expected[i]) << TfrmEmpQuickInput::FieldNames()[i].toStdString();
}

TEST_P(EmployeeWindow, DeletingAnEmployeeIsOneTransactionWithTheirFingers)
{
    const int empID = enrolled[2].empID;
    window->GoToEmployee(empID);
    ASSERT_EQ(window->CurrentEmpID(), empID);
    // All punches are counted, not just this employee's, so any removal shows.
    const int punches = count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG"));
    // Both boxes cleared: punches and time cards stay.
    prompts->queueDialog([](QDialog &dialog) {
        auto *confirm = qobject_cast<TfrmEmpEnrollDeleteConfirm *>(&dialog);
        confirm->TimeLogBox()->setChecked(false);
        confirm->TimeCardBox()->setChecked(false);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(window->DeleteEmployee()) << prompts->lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE PK_EMPID = ?"), {empID}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPFINGERPRINT WHERE EMPID = ?"), {empID}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG")), punches);

    // A failing extra statement stops everything: the employee and their fingers stay.
    const int other = enrolled[3].empID;
    window->GoToEmployee(other);
    // Dropping HR_EMPLEAVE is what makes that statement fail.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE HR_EMPLEAVE")));
    // Accepted with both boxes left as they open.
    prompts->queueDialog([](QDialog &) { return int(QDialog::Accepted); });
    EXPECT_FALSE(window->DeleteEmployee());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE PK_EMPID = ?"), {other}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPFINGERPRINT WHERE EMPID = ?"), {other}), 1);
}

TEST_P(EmployeeWindow, DeletingWithBothBoxesRemovesThatEmployeesRowsAndNobodyElses)
{
    const int gone = enrolled[4].empID;
    const int stays = enrolled[5].empID;
    // A day in the demo year; the punch below is 0.3 of a day after it.
    const TDateTime day = zu::encodeDate(dbprep::kDemoYear, 2, 3);
    const auto row = [&](const char *table, const QStringList &columns, const QVariantList &values) {
        RowInserter rows(db(), *mainSchema().table(QString::fromLatin1(table)), columns);
        ASSERT_TRUE(rows.insert(values)) << table << ": " << rows.errorString().toStdString();
    };
    QHash<int, QString> device;
    for (const int empID : {gone, stays}) {
        QSqlQuery q = db().query(QStringLiteral("SELECT DeviceCode FROM HR_EMP WHERE PK_EMPID = ?"), {empID});
        ASSERT_TRUE(q.next());
        device[empID] = q.value(0).toString();
        // Punches are keyed by device code, while every other table is keyed by employee key.
        row("HR_EMPTIMELOG", {QStringLiteral("EMPDeviceCode"), QStringLiteral("WorkTime")}, {device[empID], day + 0.3});
        row("HR_EMPTIMEBILL", {QStringLiteral("EMPID"), QStringLiteral("WorkDate")}, {empID, day});
        row("HR_EMPSHIFTREFMASTER", {QStringLiteral("EmpID"), QStringLiteral("ScheduleID")}, {empID, 1});
        row("HR_EMPSHIFTREF",
            {QStringLiteral("EmpShiftRefMSID"), QStringLiteral("SCHEDULEID"), QStringLiteral("EMPID"), QStringLiteral("WeekDay")},
            {1, 1, empID, 1});
        row("HR_EMPTIMEBILLEDITLOG", {QStringLiteral("EmpID"), QStringLiteral("LogicalDate")}, {empID, day});
        row("HR_EMPATTNSUM", {QStringLiteral("EmpID"), QStringLiteral("ATTNTypeID"), QStringLiteral("ScheduleID")},
            {empID, 1, 1});
        row("HR_EMPLEAVE", {QStringLiteral("EMPID"), QStringLiteral("LeaveDate")}, {empID, day});
    }
    const struct {
        const char *statement;
        bool byDevice;
    } owned[] = {
        {"SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?", true},
        {"SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = ?", false},
        {"SELECT COUNT(*) FROM HR_EMPSHIFTREFMASTER WHERE EmpID = ?", false},
        {"SELECT COUNT(*) FROM HR_EMPSHIFTREF WHERE EMPID = ?", false},
        {"SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG WHERE EmpID = ?", false},
        {"SELECT COUNT(*) FROM HR_EMPATTNSUM WHERE EmpID = ?", false},
        {"SELECT COUNT(*) FROM HR_EMPLEAVE WHERE EMPID = ?", false},
    };
    // Binds the device code or the employee key, whichever the statement's table uses.
    const auto countOf = [&](const auto &what, int empID) {
        return count(QString::fromLatin1(what.statement), {what.byDevice ? QVariant(device[empID]) : QVariant(empID)});
    };
    // The other employee's counts before the delete, to show that nothing of theirs was removed.
    std::vector<int> othersBefore;
    for (const auto &what : owned)
        othersBefore.push_back(countOf(what, stays));

    window->GoToEmployee(gone);
    ASSERT_EQ(window->CurrentEmpID(), gone);
    prompts->queueDialog([](QDialog &) { return int(QDialog::Accepted); }); // both boxes checked as they open
    ASSERT_TRUE(window->DeleteEmployee()) << prompts->lastText().toStdString();
    for (std::size_t i = 0; i < std::size(owned); ++i) {
        EXPECT_EQ(countOf(owned[i], gone), 0) << owned[i].statement;
        EXPECT_EQ(countOf(owned[i], stays), othersBefore[i]) << owned[i].statement;
    }
}

TEST_P(EmployeeWindow, RightsDialogRefusesAnotherEmployeesKeyCode)
{
    // Gives the first employee's fingerprints the key code TAKEN.
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE HR_EMPFINGERPRINT SET KeyCode = 'TAKEN' WHERE EMPID = %1").arg(enrolled[0].empID)));
    window->GoToEmployee(enrolled[1].empID);
    std::unique_ptr<TfrmEmpFingerprintAdv> rights(
        kronivo::makeForm<TfrmEmpFingerprintAdv>(*module->idsEmpFingerprint, *module->idmEmp, window.get()));
    rights->show();
    // The second employee has one finger, so the list has one entry.
    ASSERT_EQ(rights->FingerList()->count(), 1);
    // The lowercase taken is still refused, and the message names the owner's employee code.
    EXPECT_FALSE(rights->ApplyKeyCode(QStringLiteral("taken")));
    EXPECT_TRUE(prompts->lastText().contains(enrolled[0].code));
    EXPECT_TRUE(rights->ApplyKeyCode(QStringLiteral("MINE-7")));
    // Generating a key code fills the edit box.
    rights->actGenerateExecute();
    EXPECT_FALSE(rights->KeyCodeEdit()->text().isEmpty());
    saveScreenshot(rights.get(), QStringLiteral("fingerdesk-rights.png"));
    rights->accept();
    EXPECT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
    // After the dialog is accepted and the employee saved, the finger row holds a key code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPFINGERPRINT WHERE EMPID = ? AND KeyCode IS NOT NULL"),
                    {enrolled[1].empID}),
              1);
}

TEST_P(EmployeeWindow, BranchEditorWritesTheMap)
{
    ASSERT_TRUE(db().exec(QStringLiteral(
        "INSERT INTO VLM_BRANCH (PK_BRANCH_ID, BRANCH_NAME, BRANCH_DESCRIPTION) VALUES (1, 'สำนักงานใหญ่', 'Bangkok')")));
    ASSERT_TRUE(db().exec(
        QStringLiteral("INSERT INTO VLM_BRANCH (PK_BRANCH_ID, BRANCH_NAME, BRANCH_DESCRIPTION) VALUES (2, 'เชียงใหม่', 'North')")));
    TdmEmpBranchMap branches(db().sql());
    ASSERT_TRUE(branches.TableExists());
    ASSERT_TRUE(branches.SetEmployee(enrolled[0].empID));
    prompts->queueDialog([](QDialog &dialog) {
        auto *editor = qobject_cast<TfrmEditEmpBranch *>(&dialog);
        // The grid's second row, column 0, is checked.
        editor->Grid()->item(1, 0)->setCheckState(Qt::Checked);
        saveScreenshot(editor, QStringLiteral("fingerdesk-branches.png"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(branches.Edit(window.get()));
    // count returns the first column of the first row, here the BRANCH_ID of the first map row,
    // which must be 2.
    EXPECT_EQ(count(QStringLiteral("SELECT BRANCH_ID FROM VLM_EMP_BRANCH_MAP WHERE TAB_RCID = ?"), {enrolled[0].empID}), 2);
}

// Another desk changes the employee's branches while the editor is open:
// its changes stay, and a branch both desks checked is stored once, without
// a failure (a branch row holds nothing but its two keys).
TEST_P(EmployeeWindow, TheBranchMapWritesOnlyWhatTheEditorChanged)
{
    const int empID = enrolled[0].empID;
    for (int branch = 1; branch <= 3; ++branch)
        ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO VLM_BRANCH (PK_BRANCH_ID, BRANCH_NAME) VALUES (?, ?)"),
                               {branch, QStringLiteral("B%1").arg(branch)})
                        .isActive());
    // Runs one map statement for the employee and branch and reports whether it ran.
    const auto map = [this](const char *statement, int empID, int branch) {
        return db().query(QString::fromLatin1(statement), {empID, branch}).isActive();
    };
    ASSERT_TRUE(map("INSERT INTO VLM_EMP_BRANCH_MAP (TAB_RCID, BRANCH_ID) VALUES (?, ?)", empID, 1));
    TdmEmpBranchMap branches(db().sql());
    ASSERT_TRUE(branches.SetEmployee(empID));
    // The other desk's writes happen inside the dialog, after the editor has read the map.
    prompts->queueDialog([&](QDialog &dialog) {
        // The other desk takes branch 1 away and gives 2 and 3.
        EXPECT_TRUE(map("DELETE FROM VLM_EMP_BRANCH_MAP WHERE TAB_RCID = ? AND BRANCH_ID = ?", empID, 1));
        for (int branch : {2, 3})
            EXPECT_TRUE(map("INSERT INTO VLM_EMP_BRANCH_MAP (TAB_RCID, BRANCH_ID) VALUES (?, ?)", empID, branch));
        // This desk, still showing branch 1 alone, checks branch 3.
        auto *editor = qobject_cast<TfrmEditEmpBranch *>(&dialog);
        // The third grid row is checked, while the editor still shows only branch 1 as mapped.
        editor->Grid()->item(2, 0)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(branches.Edit(window.get())) << prompts->lastText().toStdString();
    QStringList stored;
    QSqlQuery q = db().query(QStringLiteral("SELECT BRANCH_ID FROM VLM_EMP_BRANCH_MAP WHERE TAB_RCID = ? ORDER BY BRANCH_ID"),
                             {empID});
    while (q.next())
        stored << q.value(0).toString();
    // Branch 1 stays removed and branch 2 stays, as the other desk left them; branch 3 is stored
    // once.
    EXPECT_EQ(stored.join(u','), QStringLiteral("2,3"));
}

// The language switched while the window is open: the employee list names
// everyone in the language now shown (it kept the names it opened with) and
// still points at the employee shown.
TEST_P(EmployeeWindow, TheListNamesEveryoneInTheLanguageShown)
{
    // Puts Thai back on every exit from the test, failed assertions included.
    struct Restore {
        ~Restore() { GetLangMan().SetLanguageID(ui::kLangThai); }
    } restore;
    const test::DemoEnrolmentTest::Enrolled &second = enrolled[1];
    ASSERT_TRUE(window->LocateEmployee(second.code));
    QSqlQuery names = db().query(
        QStringLiteral("SELECT FirstNameTH, LastNameTH, FirstNameEN, LastNameEN FROM HR_EMP WHERE PK_EMPID = ?"), {second.empID});
    ASSERT_TRUE(names.next());
    // name(0) is the Thai first and last name and name(2) the English one, each trimmed and joined
    // by one space.
    const auto name = [&names](int first) {
        return names.value(first).toString().trimmed() + QLatin1Char(' ') + names.value(first + 1).toString().trimmed();
    };
    const auto isThai = [](const QString &text) {
        // Any character in the Thai block, U+0E00..U+0E7F, makes the text Thai.
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; });
    };
    ASSERT_TRUE(isThai(name(0)));
    ASSERT_FALSE(isThai(name(2)));
    const struct {
        int lang;
        QString shown;
        bool thaiInList;
    } cases[] = {{ui::kLangEnglish, name(2), false}, {ui::kLangThai, name(0), true}};
    QComboBox *list = window->EmployeeLookup();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lang);
        ASSERT_TRUE(GetLangMan().SetLanguageID(c.lang));
        // The shown entry is the code, two spaces, then the name in the current language.
        EXPECT_EQ(list->currentText().toStdString(), (second.code + QStringLiteral("  ") + c.shown).toStdString());
        EXPECT_EQ(list->currentData().toInt(), second.empID);
        EXPECT_EQ(window->CurrentEmpID(), second.empID);
        bool anyThai = false;
        for (int row = 0; row < list->count(); ++row)
            anyThai = anyThai || isThai(list->itemText(row));
        // Thai appears in the list only while Thai is the language.
        EXPECT_EQ(anyThai, c.thaiInList);
    }
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-employees-list-th-%1.png").arg(test::backendText(GetParam())));
}

TEST_P(EmployeeWindow, EveryWindowInEnglish)
{
    // Only the SQLite run takes the English screenshots.
    if (GetParam() != test::Backend::SQLite)
        GTEST_SKIP() << "one set of English screenshots is enough";
    ASSERT_TRUE(GetLangMan().SetLanguageID(ui::kLangEnglish));
    // Declared after the switch, so a failed switch returns before there is anything to restore.
    struct Restore {
        ~Restore() { GetLangMan().SetLanguageID(ui::kLangThai); }
    } restore;
    EXPECT_EQ(window->Tabs()->tabText(0), QStringLiteral("Fingerprints"));
    EXPECT_EQ(window->actFirst->text(), QStringLiteral("First"));
    EXPECT_EQ(window->actLast->text(), QStringLiteral("Last"));
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-employees-en.png"));
    window->Tabs()->setCurrentIndex(4);
    saveScreenshot(window.get(), QStringLiteral("fingerdesk-employees-door-en.png"));

    std::unique_ptr<TfrmEnrolmentConfig> settings(kronivo::makeForm<TfrmEnrolmentConfig>(window.get()));
    settings->LoadFromSettings(window->Settings());
    settings->show();
    saveScreenshot(settings.get(), QStringLiteral("fingerdesk-settings-data-en.png"));
    settings->Tabs()->setCurrentIndex(1);
    saveScreenshot(settings.get(), QStringLiteral("fingerdesk-settings-fingerprint-en.png"));

    TVLMVeriFinger kit(std::make_unique<test::FakeKit>());
    std::unique_ptr<TfrmEmpEnrollFingers> capture(kronivo::makeForm<TfrmEmpEnrollFingers>(kit));
    capture->SetFinger(4);
    capture->StartCapturing();
    capture->show();
    // The capture dialog's status text, in English.
    EXPECT_EQ(capture->StatusLabel()->text(), QStringLiteral("Waiting for touch no. 1"));
    saveScreenshot(capture.get(), QStringLiteral("fingerdesk-capture-en.png"));

    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    std::unique_ptr<TfrmImageConverter> converter(kronivo::makeForm<TfrmImageConverter>(photo));
    converter->show();
    converter->ConvertNow();
    saveScreenshot(converter.get(), QStringLiteral("fingerdesk-photo-en.png"));

    std::unique_ptr<TfrmEmpEnrollDeleteConfirm> question(kronivo::makeForm<TfrmEmpEnrollDeleteConfirm>());
    question->show();
    saveScreenshot(question.get(), QStringLiteral("fingerdesk-delete-question-en.png"));

    std::unique_ptr<TfrmEmpFingerprintAdv> rights(
        kronivo::makeForm<TfrmEmpFingerprintAdv>(*module->idsEmpFingerprint, *module->idmEmp, window.get()));
    rights->show();
    saveScreenshot(rights.get(), QStringLiteral("fingerdesk-rights-en.png"));
    // Rejected, so the rights dialog writes nothing into the module.
    rights->reject();
}

KRONIVO_INSTANTIATE_BACKENDS(EmployeeWindow);

} // namespace
