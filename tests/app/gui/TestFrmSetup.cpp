/*
 * Checks the setup dialog against a scratch database and the settings file in its home folder. On
 * first show the dialog asks once for automatic-update consent and stores the answer, and a stored
 * answer is shown without asking. OK writes the edited setup row and the consent, while Escape or
 * the window's close button leave the row as it was but still write the consent. Before each test,
 * init installs scripted message boxes and opens a fresh database and data module, and cleanup
 * drops them in reverse order. The last test walks the form with Enter alone to prove every rate
 * field and OK can be reached by keyboard.
 */
#include "app/AutoUpdateConsent.h"
#include "app/gui/TFrmSetup.h"
#include "common/gui/TNumIntEdit.h"
#include "data/TDm.h"
#include "settings/IniFile.h"
#include "settings/SetupRow.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestFrmSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningAsksForConsent_data();
    void firstOpeningAsksForConsent();
    void storedConsentIsShownWithoutAsking();
    void okStoresTheRowAndTheConsent();
    void otherClosingCancelsTheRowButWritesTheConsent_data();
    void otherClosingCancelsTheRowButWritesTheConsent();
    void enterAloneReachesEveryRateAndOk();

private:
    // The form is given the same home folder path, so this file is the one the form reads and
    // writes.
    QString settingsFile() const { return m_data->home().filePath("Hanvara.ini"); }
    // -1 when the key is absent, so a test can tell "never stored" apart from a stored 0.
    int storedConsent() const { return IniFile(settingsFile()).readInteger("UPDATE", "AUTO", -1); }
    // Null when no child of that type has the name, so a mistyped name crashes the following call
    // instead of failing a comparison.
    template <typename T> T* child(const TFrmSetup& form, const char* name) const
    {
        return form.findChild<T*>(QLatin1String(name));
    }

    // Not owned here: install hands back the handler that answers and records message boxes.
    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    // Declared after m_data, so even without cleanup the data module is destroyed before the
    // database it wraps.
    std::unique_ptr<TDm> m_dm;
};

void TestFrmSetup::init()
{
    // Installed before any form exists, so the consent question asked on show gets a scripted
    // answer instead of blocking on a real message box.
    m_dialogs = ScriptedDialogs::install();
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_dm = std::make_unique<TDm>(m_data->db());
    // Fails early when the data module cannot open, rather than letting every test fail later on
    // an empty form.
    QVERIFY(m_dm->open());
}

void TestFrmSetup::cleanup()
{
    // The data module goes first because it uses the connection held by m_data.
    m_dm.reset();
    m_data.reset();
}

void TestFrmSetup::firstOpeningAsksForConsent_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestFrmSetup::firstOpeningAsksForConsent()
{
    QFETCH(bool, answer);
    // Programs the reply to the consent question: "yes" must leave the box checked and store 1,
    // "no" unchecked and 0.
    m_dialogs->setNextAnswer(answer);
    TFrmSetup form(*m_dm, m_data->home().path());
    QVERIFY(m_dialogs->shown().isEmpty()); // asked when the window opens, not before
    form.show();
    // Exactly one message box is shown, and it is the consent question, so no other prompt comes
    // before it.
    QCOMPARE(m_dialogs->texts(), QStringList{autoUpdateQuestion});
    QCOMPARE(form.updateCheckBox()->isChecked(), answer);
    // Since nothing was stored before, this proves the answer is written as soon as it is given on
    // show, not only on OK.
    QCOMPARE(storedConsent(), answer ? 1 : 0);
}

void TestFrmSetup::storedConsentIsShownWithoutAsking()
{
    // With 1 already stored, the form must take the value from the file and not ask.
    WriteAutoUpdateConsent(settingsFile(), 1);
    TFrmSetup form(*m_dm, m_data->home().path());
    form.show();
    QVERIFY(m_dialogs->shown().isEmpty());
    QVERIFY(form.updateCheckBox()->isChecked());
}

void TestFrmSetup::okStoresTheRowAndTheConsent()
{
    // Storing 0 first keeps the question out of this test and lets the final check of 1 prove that
    // OK writes the checkbox state.
    WriteAutoUpdateConsent(settingsFile(), 0);
    TFrmSetup form(*m_dm, m_data->home().path());
    form.show();
    // A fresh database shows no reader and 10 in this rate field.
    QCOMPARE(child<QComboBox>(form, "cmbReader")->currentText(), QStringLiteral("NONE"));
    QCOMPARE(child<QLineEdit>(form, "edtTreatmentRate10")->text(), QStringLiteral("10"));

    child<QComboBox>(form, "cmbReader")->setCurrentText("KB101S");
    child<QComboBox>(form, "cmbPort")->setCurrentText("COM2");
    child<TNumIntEdit>(form, "edtReadEnd")->setValue(6);
    // Judging by the checks after OK, this field is stored as CreditRate1 and edtSaleRate22 as
    // SEtcRate2.
    QLineEdit* goldCard = child<QLineEdit>(form, "edtTreatmentRate11");
    goldCard->clear();
    // Typed key by key after clearing, so "12.5" has to pass the editor's own input checks rather
    // than being set directly.
    QTest::keyClicks(goldCard, "12.5");
    QLineEdit* vipSaleOther = child<QLineEdit>(form, "edtSaleRate22");
    vipSaleOther->clear();
    QTest::keyClicks(vipSaleOther, "0.75");
    child<TNumIntEdit>(form, "edtBirthChk")->setValue(3);
    QCOMPARE(form.lunarList()->currentText(), QStringLiteral("공식 음력표"));
    // Switching to the other entry must store LunarCalc as 1.
    form.lunarList()->setCurrentText(QStringLiteral("천문 계산"));
    child<QLineEdit>(form, "edtTitle")->setText("회원카드");
    form.updateCheckBox()->setChecked(true);

    form.okButton()->click();
    // Accepted shows the dialog closed through OK.
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const SetupRow row = *SetupRow::load(m_data->db());
    QCOMPARE(row.Reader, QStringLiteral("KB101S"));
    QCOMPARE(row.Port, QStringLiteral("COM2"));
    QCOMPARE(row.ReadEnd, 6);
    QCOMPARE(row.CreditRate1, 12.5);
    QCOMPARE(row.SEtcRate2, 0.75);
    // CashRate was not edited, so 10.0 shows that untouched fields are written back with their
    // loaded values.
    QCOMPARE(row.CashRate, 10.0);
    QCOMPARE(row.BirthChk, 3);
    QCOMPARE(row.LunarCalc, 1);
    QCOMPARE(row.Title, QStringLiteral("회원카드"));
    // Still one row in Setup: OK updates the existing row rather than inserting another.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Setup\"").toInt(), 1);
    QCOMPARE(storedConsent(), 1);
}

void TestFrmSetup::otherClosingCancelsTheRowButWritesTheConsent_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("window close button") << false;
    QTest::newRow("Esc") << true;
}

void TestFrmSetup::otherClosingCancelsTheRowButWritesTheConsent()
{
    QFETCH(bool, byEscape);
    WriteAutoUpdateConsent(settingsFile(), 1);
    // A whole-row snapshot, compared after closing to prove that no field changed.
    const QVariantMap before = SetupRow::load(m_data->db())->values();

    TFrmSetup form(*m_dm, m_data->home().path());
    form.show();
    QVERIFY(form.updateCheckBox()->isChecked());
    // The consent and two row fields are all changed, so the checks below can separate what is
    // discarded from what is kept.
    form.updateCheckBox()->setChecked(false);
    child<TNumIntEdit>(form, "edtReadEnd")->setValue(6);
    child<QComboBox>(form, "cmbReader")->setCurrentText("TP3700");

    // Escape goes through the dialog's reject, while close() goes through the close event, which
    // must not be refused.
    if (byEscape)
        QTest::keyClick(&form, Qt::Key_Escape);
    else
        QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(SetupRow::load(m_data->db())->values(), before);
    // The consent is written on any way of closing, so the cleared box stores 0 even though the
    // row edits were dropped.
    QCOMPARE(storedConsent(), 0);
}

void TestFrmSetup::enterAloneReachesEveryRateAndOk()
{
    WriteAutoUpdateConsent(settingsFile(), 0);
    TFrmSetup form(*m_dm, m_data->home().path());
    form.show();
    // The Enter chain starts at the reader combo, which holds focus when the form opens.
    QCOMPARE(Keyboard::focusOf(&form), child<QComboBox>(form, "cmbReader"));
    QStringList passed;
    // Enter from the reader combo must reach the first rate field; on failure the recorded widget
    // names show where the chain stopped.
    QVERIFY2(Keyboard::enterUntil(&form, child<QLineEdit>(form, "edtTreatmentRate00"), 6, &passed),
             qPrintable(passed.join(',')));
    // edtReadEnd is the stop just before the first rate field.
    QCOMPARE(passed.last(), QStringLiteral("edtReadEnd"));
    // Ctrl+A selects the current text, so typing "7.5" replaces it; the last check reads the value
    // back as CashRate.
    Keyboard::press(&form, Qt::Key_A, Qt::ControlModifier);
    Keyboard::type(&form, "7.5");
    passed.clear();
    QVERIFY2(Keyboard::enterUntil(&form, form.okButton(), 30, &passed), qPrintable(passed.join(',')));
    // Each rate field is named by prefix, level 0 to 2 and kind 0 to 2, which gives 2 × 3 × 3 = 18
    // fields that must all be passed on the way to OK.
    for (const char* prefix : {"edtTreatmentRate", "edtSaleRate"}) {
        for (int level = 0; level < 3; ++level) {
            for (int kind = 0; kind < 3; ++kind)
                QVERIFY(passed.contains(
                    QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(level).arg(kind)));
        }
    }
    // The last six stops before OK come in this fixed order and end at the auto-update checkbox.
    QCOMPARE(passed.mid(passed.size() - 6),
             (QStringList{"edtBirthChk", "cmbLunar", "edtBackupChk", "edtBackupPath", "edtTitle",
                          "chkAutoUpdate"}));
    // Return on the focused OK button accepts the dialog and stores the row.
    Keyboard::press(&form, Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(SetupRow::load(m_data->db())->CashRate, 7.5);
}

QTEST_MAIN(TestFrmSetup)
#include "TestFrmSetup.moc"
