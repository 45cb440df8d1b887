/*
 * Tests the purchasing screen, which lists suppliers with an unpaid balance beside a ledger of
 * their purchases and payments, together with the supplier, purchase and payment dialogs. Dialogs
 * are answered by handlers queued with onNextDialog or walkWithEnter before the key that opens
 * them. Checks read the Company and Import tables back, and Pay of supplier 0001 is the balance
 * most tests follow. Suppliers written straight to the database are announced to the data module
 * so the screen's models reload.
 */
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "office/SupplierLedger.h"
#include "office/Suppliers.h"
#include "office/gui/TFrmCompanyInput.h"
#include "office/gui/TFrmGoodsImport.h"
#include "office/gui/TFrmImport.h"
#include "office/gui/TFrmPay.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString supplierQuestion
    = QStringLiteral("매입처를 삭제하시겠습니까?\r\r지금까지 거래한 모든 내역이 삭제됩니다.");

// Walks through the dialog with Enter, typing the texts into the fields the
// focus passes (in order, an empty text leaves a field as it is), then
// presses Enter on "확인".
template <typename Dialog> void walkWithEnter(const QStringList& texts)
{
    onNextDialog<Dialog>([texts](Dialog* dialog) {
        for (const QString& text : texts) {
            if (!text.isEmpty()) {
                // Selecting first makes the typed text replace a field that already holds a value.
                if (auto* edit = qobject_cast<QLineEdit*>(Keyboard::focusOf(dialog)))
                    edit->selectAll();
                Keyboard::type(dialog, text);
            }
            Keyboard::press(dialog, Qt::Key_Return);
        }
        // After the last text the focus must sit on OK, so the list must cover every Enter stop of
        // the dialog.
        QCOMPARE(Keyboard::focusOf(dialog), dialog->okButton());
        Keyboard::press(dialog, Qt::Key_Return);
    });
}

} // namespace

class TestFrmGoodsImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void supplierEnteredWithEnterAlone();
    void purchaseAndPaymentFollowTheBalance();
    void nonNumbersAreRefused();
    void ledgerDeletionsAskAndRestoreTheBalance();
    void supplierDeletionRemovesTheLedger();
    void editAndNoCodeLeft();
    void supplierColumnsShowWhole();

private:
    double pay() const
    {
        // Supplier 0001 is the code the first stored supplier receives.
        return m_data->scalar("SELECT \"Pay\" FROM \"Company\" WHERE \"Code\" = '0001'").toDouble();
    }
    int ledgerRows() const { return m_data->scalar("SELECT COUNT(*) FROM \"Import\"").toInt(); }
    void addSupplier(const QString& name, double opening);

    ScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
};

void TestFrmGoodsImport::init()
{
    m_dialogs = ScriptedDialogs::install();
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
}

void TestFrmGoodsImport::cleanup()
{
    m_dm.reset();
    m_data.reset();
}

void TestFrmGoodsImport::addSupplier(const QString& name, double opening)
{
    Suppliers suppliers(m_data->db());
    Supplier s = *suppliers.newSupplier();
    s.Sangho = name;
    s.Pay = opening;
    QVERIFY(suppliers.save(s));
    // Suppliers writes past the models, so Company is announced for the grids to reload.
    m_dm->announceChange({"Company"});
}

void TestFrmGoodsImport::supplierEnteredWithEnterAlone()
{
    TFrmGoodsImport form(*m_dm, m_data->home().path());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("상품 매입 관리"));
    // 상호, 전화번호, 휴대폰, 팩스번호, 은행/예금주, 계좌번호, 담당자, 미결제금액
    walkWithEnter<TFrmCompanyInput>(
        {"한빛상사", "02-123-4567", "", "", "국민 홍길동", "123-45", "김담당", "50,000.5"});
    // Insert opens the supplier dialog; the first code given is 0001 and the grouped amount
    // 50,000.5 is stored as 50000.5.
    Keyboard::press(&form, Qt::Key_Insert);
    QCOMPARE(m_data->scalar("SELECT \"Code\" FROM \"Company\"").toString(), QStringLiteral("0001"));
    QCOMPARE(m_data->scalar("SELECT \"Sangho\" FROM \"Company\"").toString(), QStringLiteral("한빛상사"));
    QCOMPARE(m_data->scalar("SELECT \"Bank\" FROM \"Company\"").toString(), QStringLiteral("국민 홍길동"));
    QCOMPARE(m_data->scalar("SELECT \"Damdang\" FROM \"Company\"").toString(), QStringLiteral("김담당"));
    QCOMPARE(pay(), 50000.5);
    QCOMPARE(form.supplierGrid()->currentValue("Sangho").toString(), QStringLiteral("한빛상사"));
}

void TestFrmGoodsImport::purchaseAndPaymentFollowTheBalance()
{
    addSupplier("한빛상사", 1000);
    TFrmGoodsImport form(*m_dm, m_data->home().path());
    form.show();

    // Enter on the supplier: 매입일, 상품명, 단가, 수량, 비고.
    walkWithEnter<TFrmImport>({"", "염모제", "12000", "3", "박스"});
    // Enter on the supplier grid opens the purchase: 12000 × 3 = 36000 is added to the opening
    // 1000, giving 37000.
    Keyboard::press(&form, Qt::Key_Return);
    QCOMPARE(pay(), 37000.0);
    QCOMPARE(m_data->scalar("SELECT \"Sumpay\" FROM \"Import\"").toDouble(), 36000.0);
    QCOMPARE(m_data->scalar("SELECT \"Sangpum\" FROM \"Import\"").toString(), QStringLiteral("염모제"));
    QCOMPARE(form.ledgerGrid()->model()->rowCount(), 1);

    // F3: 결제일, 금액, 비고.
    walkWithEnter<TFrmPay>({"", "20000", ""});
    // F3 records a payment of 20000, lowering 37000 to 17000 and adding a second ledger row.
    Keyboard::press(&form, Qt::Key_F3);
    QCOMPARE(pay(), 17000.0);
    QCOMPARE(form.ledgerGrid()->model()->rowCount(), 2);
    QCOMPARE(form.supplierGrid()->currentValue("Pay").toDouble(), 17000.0);

    // Esc discards a purchase.
    onNextDialog<TFrmImport>([](TFrmImport* input) {
        Keyboard::type(input, "");
        Keyboard::press(input, Qt::Key_Escape);
    });
    form.btnImportClick();
    QCOMPARE(ledgerRows(), 2);
    QCOMPARE(pay(), 17000.0);
}

void TestFrmGoodsImport::nonNumbersAreRefused()
{
    addSupplier("한빛상사", 0);
    TFrmGoodsImport form(*m_dm, m_data->home().path());
    form.show();
    bool stillOpen = false;
    onNextDialog<TFrmImport>([&stillOpen](TFrmImport* input) {
        // The test expects the dialog to stay open with focus on the quantity field, whose text
        // has a non-digit suffix.
        input->findChild<QLineEdit*>("edtDanga")->setText("12,000");
        input->findChild<QLineEdit*>("edtQty")->setText("3개");
        input->okButton()->click();
        stillOpen = input->isVisible();
        QCOMPARE(Keyboard::focusOf(input), input->findChild<QLineEdit*>("edtQty"));
    });
    form.btnImportClick();
    QVERIFY(stillOpen);
    QCOMPARE(m_dialogs->texts(), QStringList{"숫자를 입력하세요."});

    onNextDialog<TFrmPay>([](TFrmPay* input) {
        input->findChild<QLineEdit*>("edtSumpay")->setText("abc");
        input->okButton()->click();
    });
    form.btnPayClick();
    onNextDialog<TFrmCompanyInput>([](TFrmCompanyInput* input) {
        // A number in exponent notation is refused in the balance field as well.
        input->findChild<QLineEdit*>("edtPay")->setText("1e5");
        input->okButton()->click();
    });
    form.btnEditClick();
    // Each of the three dialogs showed one refusal and none of them wrote anything.
    QCOMPARE(m_dialogs->texts().size(), 3);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("숫자를 입력하세요."));
    QCOMPARE(ledgerRows(), 0);
    QCOMPARE(pay(), 0.0);
}

void TestFrmGoodsImport::ledgerDeletionsAskAndRestoreTheBalance()
{
    addSupplier("한빛상사", 0);
    SupplierLedger ledger(m_data->db());
    // From an opening 0, a purchase of 12000 × 3 and a payment of 10000 leave 26000.
    QVERIFY(ledger.recordPurchase({"0001", QDate(2026, 12, 1), "샴푸", 12000, 3, 0, {}}));
    QVERIFY(ledger.recordPayment({"0001", QDate(2026, 12, 2), {}, 0, 0, 10000, {}}));
    m_dm->announceChange({"Company", "Import"});
    TFrmGoodsImport form(*m_dm, m_data->home().path());
    form.show();
    QCOMPARE(pay(), 26000.0);
    form.ledgerGrid()->setFocus();
    QCOMPARE(form.ledgerGrid()->currentValue("Gubun").toString(), QStringLiteral("결제")); // newest first

    // No to the question keeps both ledger rows.
    m_dialogs->setNextAnswer(false);
    Keyboard::press(&form, Qt::Key_Delete);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("결재내용을 삭제하시겠습니까?"));
    QCOMPARE(ledgerRows(), 2);

    m_dialogs->setNextAnswer(true);
    Keyboard::press(&form, Qt::Key_Delete);
    // Deleting the payment adds its 10000 back: 26000 becomes 36000.
    QCOMPARE(pay(), 36000.0);
    QCOMPARE(ledgerRows(), 1);

    // Focus is put back on the ledger before the purchase is deleted; removing it takes 36000 off,
    // to 0, while the supplier row stays.
    form.ledgerGrid()->setFocus();
    m_dialogs->setNextAnswer(true);
    Keyboard::press(&form, Qt::Key_Delete);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("매입내용을 삭제하시겠습니까?"));
    QCOMPARE(pay(), 0.0);
    QCOMPARE(ledgerRows(), 0);
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Company\"").toInt(), 1);
}

void TestFrmGoodsImport::supplierDeletionRemovesTheLedger()
{
    addSupplier("한빛상사", 0);
    addSupplier("누리유통", 0);
    SupplierLedger ledger(m_data->db());
    QVERIFY(ledger.recordPurchase({"0001", QDate(2026, 12, 1), "샴푸", 100, 1, 0, {}}));
    QVERIFY(ledger.recordPurchase({"0002", QDate(2026, 12, 1), "린스", 100, 1, 0, {}}));
    m_dm->announceChange({"Company", "Import"});
    TFrmGoodsImport form(*m_dm, m_data->home().path());
    form.show();
    QCOMPARE(Keyboard::focusOf(&form), form.supplierGrid());
    m_dialogs->setNextAnswer(true);
    // The first supplier is current when the screen opens, so Delete removes it and its purchases
    // and leaves the second supplier current with its one ledger row.
    Keyboard::press(&form, Qt::Key_Delete);
    QCOMPARE(m_dialogs->lastText(), supplierQuestion);
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Company\"").toInt(), 1);
    QCOMPARE(m_data->scalar("SELECT \"Code\" FROM \"Import\"").toString(), QStringLiteral("0002"));
    QCOMPARE(form.supplierGrid()->currentValue("Code").toString(), QStringLiteral("0002"));
    QCOMPARE(form.ledgerGrid()->model()->rowCount(), 1);
}

void TestFrmGoodsImport::editAndNoCodeLeft()
{
    addSupplier("한빛상사", 500);
    TFrmGoodsImport form(*m_dm, m_data->home().path());
    form.show();
    onNextDialog<TFrmCompanyInput>([](TFrmCompanyInput* input) {
        QCOMPARE(input->findChild<QLineEdit*>("edtSangho")->text(), QStringLiteral("한빛상사"));
        // The stored 500 appears without decimals in the edit dialog opened by F2, and setting 0
        // clears the balance.
        QCOMPARE(input->findChild<QLineEdit*>("edtPay")->text(), QStringLiteral("500"));
        input->findChild<QLineEdit*>("edtPay")->setText("0");
        input->okButton()->click();
    });
    Keyboard::press(&form, Qt::Key_F2);
    QCOMPARE(pay(), 0.0);

    // A row holding code 9999 leaves no code to give, so adding is refused with a message and
    // nothing is inserted.
    QVERIFY(m_data->exec("INSERT INTO \"Company\" (\"Code\") VALUES ('9999')"));
    form.btnAddClick();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("매입처 코드가 9999까지 모두 사용되었습니다."));
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Company\"").toInt(), 2);
}

// Every supplier column shows its whole caption, and all of them, 미결제금액
// last, fit beside the details of a 1280-pixel screen (760 pixels).
void TestFrmGoodsImport::supplierColumnsShowWhole()
{
    TFrmGoodsImport form(*m_dm, m_data->home().path());
    form.show();
    // The supplier arrives after the window opened, so the column widths must follow the reload.
    addSupplier(QStringLiteral("한빛상사"), 1234567); // after the window opened
    const DataGrid* grid = form.supplierGrid();
    const QHeaderView* header = grid->horizontalHeader();
    QStringList captions;
    int total = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
        const QString value = grid->model()->index(0, c).data().toString();
        // Each visible column must be wider than its caption in the header font and than the first
        // row's value in the grid font; hidden columns are skipped and left out of the total.
        QVERIFY2(header->sectionSize(c) > header->fontMetrics().horizontalAdvance(captions.last())
                     && header->sectionSize(c) > grid->fontMetrics().horizontalAdvance(value),
                 qPrintable(captions.last()));
        total += header->sectionSize(c);
    }
    QCOMPARE(captions,
             QStringList({"코드", "상호", "전화번호", "휴대폰", "팩스번호", "담당자", "은행/예금주",
                          "계좌번호", "미결제금액"}));
    QVERIFY2(total <= 760, qPrintable(QString::number(total)));
}

QTEST_MAIN(TestFrmGoodsImport)
#include "TestFrmGoodsImport.moc"
