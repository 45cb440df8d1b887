/*
 * Drives the report print preview by keyboard alone and checks what its keys do. Each test calls
 * preview, which registers a handler for the next QPrintPreviewDialog and then opens the preview,
 * either of a one-row grid or of pages painted by a callback. The handler makes the dialog active
 * and runs the test's steps while the dialog is up. ScriptedDialogs is installed afresh before
 * each test. It answers file dialogs with a chosen path and records which dialogs were shown, so a
 * test can confirm that a save happened and then read the written PDF.
 */
#include "output/gui/ReportPreview.h"
#include "support/FixedTableModel.h"
#include "support/PdfText.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The print preview worked by keys alone: every key is sent to the
// preview's focus widget, as a keyboard does.
class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keysPrintAndSave_data();
    void keysPrintAndSave();
    void tabReachesTheButtonsAndEscCloses();

private:
    // Shows the preview of a small list (or of pages drawn on the printer
    // only) and runs `act` on it once it is up.
    void preview(bool pages, const std::function<void(QPrintPreviewDialog*)>& act);

    // Set by init before every test function; the tests read the recorded dialogs from it, and
    // keysPrintAndSave also queues the save path through it.
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestReportPreview::init()
{
    m_dialogs = ScriptedDialogs::install();
}

void TestReportPreview::preview(bool pages, const std::function<void(QPrintPreviewDialog*)>& act)
{
    // The handler is registered before the preview is opened because the dialog comes up inside
    // the show call below, and the act steps run while it is open.
    onNextDialog<QPrintPreviewDialog>([act](QPrintPreviewDialog* dialog) {
        dialog->resize(1600, 900); // wide enough for every tool: none in the overflow
        // Keys sent by Keyboard::press reach the focus widget only once the dialog is the active
        // window, so the test waits for that before acting.
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        act(dialog);
    });
    if (pages) {
        // The pages path paints one line of text on the printer the preview supplies; if the
        // painter cannot begin on it, the callback reports failure instead of drawing.
        ReportPreview::showPages(nullptr, QStringLiteral("공지"), [](QPrinter& printer) {
            QPainter painter;
            if (!painter.begin(&printer))
                return Status::failure(QStringLiteral("no printer"));
            painter.drawText(QPointF(100, 200), QStringLiteral("Notice page"));
            return Status::success();
        });
        return;
    }
    // One row whose Name cell is the text that the grid save cases look for in the PDF.
    FixedTableModel model({QStringLiteral("Name"), QStringLiteral("Pay")});
    model.addRow({QStringLiteral("Kim"), QStringLiteral("12,000")});
    QTableView view;
    view.setModel(&model);
    ReportPreview::showGrid(nullptr, view, QStringLiteral("Visits"));
}

void TestReportPreview::keysPrintAndSave_data()
{
    QTest::addColumn<bool>("pages");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected"); // the text in the PDF, or "print"
    // Keys and modifiers are stored as int and cast back in the test; both the Ctrl and the Alt
    // forms of S and P are covered, and the pages row checks the painted text rather than the
    // grid.
    QTest::newRow("Ctrl+S saves the PDF") << false << int(Qt::Key_S) << int(Qt::ControlModifier) << "Kim";
    QTest::newRow("Alt+S saves the PDF") << false << int(Qt::Key_S) << int(Qt::AltModifier) << "Kim";
    QTest::newRow("pages: Ctrl+S saves the PDF")
        << true << int(Qt::Key_S) << int(Qt::ControlModifier) << "Notice page";
    QTest::newRow("Ctrl+P prints") << false << int(Qt::Key_P) << int(Qt::ControlModifier) << "print";
    QTest::newRow("Alt+P prints") << true << int(Qt::Key_P) << int(Qt::AltModifier) << "print";
}

void TestReportPreview::keysPrintAndSave()
{
    QFETCH(bool, pages);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The scripted save dialog answers with this path without a suffix, and the check below reads
    // list.pdf. The directory and the file are removed when dir goes out of scope.
    m_dialogs->setNextFile(dir.filePath("list"));
    bool printDialog = false;
    preview(pages, [&](QPrintPreviewDialog* dialog) {
        // For the print rows a QPrintDialog handler is queued from inside the preview, where the
        // print dialog will open; rejecting it closes it without printing and sets the flag
        // checked afterwards.
        if (expected == QLatin1String("print"))
            onNextDialog<QPrintDialog>([&](QPrintDialog* print) {
                printDialog = true;
                print->reject();
            });
        Keyboard::press(dialog, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(300); // a button's Alt letter presses it a moment later
        // Saving, or cancelling the print dialog, must leave the preview open; Escape then closes
        // it so the show call can return.
        QVERIFY(dialog->isVisible());
        Keyboard::press(dialog, Qt::Key_Escape);
    });
    if (expected == QLatin1String("print")) {
        QVERIFY(printDialog);
        return;
    }
    // value(0) yields a default entry when no dialog was shown, so a missing save fails the
    // comparison instead of reading out of range.
    QCOMPARE(m_dialogs->shown().value(0).kind, QStringLiteral("save"));
    // Blanks are stripped on both sides because text read back from a PDF may be spaced
    // differently from the drawn string, e.g. Notice page.
    QVERIFY(WithoutBlanks(PdfText(dir.filePath("list.pdf"))).contains(WithoutBlanks(expected)));
}

void TestReportPreview::tabReachesTheButtonsAndEscCloses()
{
    QStringList reached;
    bool closed = false;
    preview(false, [&](QPrintPreviewDialog* dialog) {
        // Gives the objectName of the action behind the focused tool button, or an empty string
        // when focus is on anything else.
        auto focusedTool = [dialog] {
            auto* button = qobject_cast<QToolButton*>(Keyboard::focusOf(dialog));
            return button && button->defaultAction() ? button->defaultAction()->objectName() : QString();
        };
        // Tabs until three distinct act tools have been seen and focus rests on the save tool. The
        // bound of 30 ends the loop even if that never happens, and the comparison below then
        // fails.
        for (int i = 0; i < 30 && (reached.size() < 3 || focusedTool() != "actSavePdf"); ++i) {
            Keyboard::press(dialog, Qt::Key_Tab);
            if (focusedTool().startsWith(QLatin1String("act")) && !reached.contains(focusedTool()))
                reached << focusedTool();
        }
        // Enter on the focused "PDF로 저장" saves, as its key does.
        QCOMPARE(focusedTool(), QStringLiteral("actSavePdf"));
        Keyboard::press(dialog, Qt::Key_Return);
        QCOMPARE(m_dialogs->shown().value(0).kind, QStringLiteral("save"));
        Keyboard::press(dialog, Qt::Key_Escape);
        // Visibility is read inside the handler, while the dialog object still exists.
        closed = !dialog->isVisible();
    });
    reached.sort();
    // Sorted because only the set matters, not the tab order; matching exactly these three names
    // means no other act tool took focus on the way.
    QCOMPARE(reached, QStringList({"actPageSetup", "actPrint", "actSavePdf"}));
    QVERIFY(closed);
}

QTEST_MAIN(TestReportPreview)
#include "TestReportPreview.moc"
