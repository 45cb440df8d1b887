/*
 * Edits the settings row that StoreSettings reads and stores, together with this PC's auto-update
 * consent, which is kept in a settings file in the program folder. The constructor builds the
 * three groups in screen order and then reads the row. On success it keeps a copy in m_row and
 * fills the controls through showRow; on failure it disables "확인" and shows the error. The consent
 * is read on the first show and written back in done. "확인" gathers the controls with shownRow,
 * stores that row and accepts only if the store succeeds.
 */
#include "TFrmSetup.h"

#include "app/AutoUpdateConsent.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "common/gui/TNumIntEdit.h"
#include "data/TDm.h"
#include "data/gui/ByteLengthValidator.h"
#include "settings/ProgramFiles.h"
#include "settings/StoreSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// shownRow saves currentText as it stands, so these texts are the stored Reader values; a stored
// name that is not listed is appended by selectText.
const QStringList readerNames{"KBTYPE", "KT2220", "JST1320", "MST1222", "ZP2000", "KB101S", "TP3700", "NONE"};
// Stored as shown, like readerNames; an unlisted stored port is appended by selectText.
const QStringList portNames{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "NONE"};
// Row captions of the rate grids, read with at(level) for each level below SetupRow::levelCount,
// so the list needs at least that many names.
const QStringList levelNames{QStringLiteral("실버"), QStringLiteral("골드"), QStringLiteral("VIP")};
// "음력 계산", in the order of the stored values 0 and 1.
const QStringList lunarMethodNames{QStringLiteral("공식 음력표"), QStringLiteral("천문 계산")};
// Column heads for kind 0, 1 and 2, the same column order that showRates fills from cash, credit
// and etc.
const QStringList rateHeads{QStringLiteral("현금적립율(%)"), QStringLiteral("카드적립율(%)"),
                            QStringLiteral("기타적립율(%)")};

// Parenting the combo to the group lets Qt delete it with the group; the object name lets code
// find it with findChild.
QComboBox* listBox(const QStringList& items, const char* objectName, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->addItems(items);
    return box;
}

// A value that is not in the list (from an older installation) is kept as
// an extra item rather than lost.
void selectText(QComboBox* box, const QString& text)
{
    // findText matches the whole text, case-sensitively; for example a stored "COM9" is not found
    // in portNames, is appended as item 7 and is selected, and shownRow writes "COM9" back
    // unchanged.
    int index = box->findText(text);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// shownRow narrows value() with int(); every range passed here (at most 9999) fits.
TNumIntEdit* numberEdit(const char* objectName, qint64 min, qint64 max, QWidget* parent)
{
    auto* edit = new TNumIntEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setMinimum(min);
    edit->setMaximum(max);
    edit->setFixedWidth(56);
    return edit;
}

// The C locale always gives '.' as the decimal point, matching the validator and rateValue; 'g'
// with 15 digits drops trailing zeros, so 3.0 shows as "3" and 1.5 as "1.5".
QString rateText(double rate)
{
    return QLocale::c().toString(rate, 'g', 15);
}

double rateValue(const QLineEdit* edit)
{
    bool ok = false;
    // Surrounding spaces are trimmed, and empty or unparsable text such as "" or "." gives 0.0, so
    // a cleared field is stored as a zero rate.
    const double value = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    return ok ? value : 0.0;
}

AccrualRates ratesOf(const std::array<QLineEdit*, 3>& edits)
{
    // Reads the edits in column order 0, 1, 2; the braces fill AccrualRates in its member order.
    return {rateValue(edits[0]), rateValue(edits[1]), rateValue(edits[2])};
}

void showRates(const std::array<QLineEdit*, 3>& edits, const AccrualRates& rates)
{
    edits[0]->setText(rateText(rates.cash));
    edits[1]->setText(rateText(rates.credit));
    edits[2]->setText(rateText(rates.etc));
}

} // namespace

TFrmSetup::TFrmSetup(TDm& dm, const QString& programFolder, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_settingsFile(ProgramFiles::settingsFile(programFolder))
{
    setWindowTitle(QStringLiteral("기초설정"));

    // Only "확인" sits in the box and the box's accepted signal is never connected, so the dialog
    // closes through btnOkClick, and only after a successful store.
    auto* buttons = new QDialogButtonBox(this);
    m_btnOk = ButtonRow::confirmButton(this, QStringLiteral("확인"));
    buttons->addButton(m_btnOk, QDialogButtonBox::AcceptRole);
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmSetup::btnOkClick);

    // Made in the order of the screen: Enter and Tab follow the order of making.
    QGroupBox* reader = createReaderGroup();
    // The two rate groups sit side by side; each fills its own RateEdits array, which showRow and
    // shownRow later walk.
    auto* rates = new QHBoxLayout;
    rates->addWidget(createRateGroup(QStringLiteral("시술 적립율 "), "edtTreatmentRate", m_treatmentRates));
    rates->addWidget(createRateGroup(QStringLiteral("판매 적립율 "), "edtSaleRate", m_saleRates));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reader);
    layout->addLayout(rates);
    layout->addWidget(createOtherGroup());
    layout->addWidget(buttons);
    // The button row was made first; Enter reaches "확인" after the last field.
    setTabOrder(m_chkAutoUpdate, m_btnOk);
    DialogKeys::install(this);
    // The reader list is the first control in the Tab and Enter order.
    m_cmbReader->setFocus();

    // If reading fails, the controls keep their defaults; disabling "확인" keeps those defaults from
    // being stored over the row.
    const Result<SetupRow> loaded = StoreSettings::read(m_dm.database());
    if (loaded) {
        m_row = *loaded;
        showRow(m_row);
    } else {
        m_btnOk->setEnabled(false);
        Dialogs::instance().error(this, loaded.error());
    }
}

QGroupBox* TFrmSetup::createReaderGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" 리더기 설정 "), this);
    m_cmbReader = listBox(readerNames, "cmbReader", group);
    m_cmbPort = listBox(portNames, "cmbPort", group);
    // Start may be 1 to 999 and end 1 to 18.
    m_edtReadStart = numberEdit("edtReadStart", 1, 999, group);
    m_edtReadEnd = numberEdit("edtReadEnd", 1, 18, group);

    auto* digits = new QHBoxLayout;
    digits->addWidget(m_edtReadStart);
    digits->addWidget(new QLabel(QStringLiteral("부터"), group));
    digits->addWidget(m_edtReadEnd);
    digits->addWidget(new QLabel(QStringLiteral("자리"), group));
    digits->addStretch();

    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("리더기 종류"), group), 0, 0);
    grid->addWidget(m_cmbReader, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("사용 포트"), group), 0, 2);
    grid->addWidget(m_cmbPort, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("유효자리"), group), 1, 0);
    grid->addLayout(digits, 1, 1, 1, 3);
    // The empty column 4 takes the spare width, so columns 0 to 3 keep their natural sizes.
    grid->setColumnStretch(4, 1);
    return group;
}

QGroupBox* TFrmSetup::createRateGroup(const QString& title, const char* objectPrefix, RateEdits& edits)
{
    auto* group = new QGroupBox(title, this);
    auto* grid = new QGridLayout(group);
    for (int kind = 0; kind < 3; ++kind) {
        auto* head = new QLabel(rateHeads.at(kind), group);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, kind + 1);
    }
    // Rows 1 and up hold the levels, and columns 1 to 3 hold the kinds; row 0 and column 0 are the
    // heads.
    for (int level = 0; level < SetupRow::levelCount; ++level) {
        grid->addWidget(new QLabel(levelNames.at(level), group), level + 1, 0);
        for (int kind = 0; kind < 3; ++kind) {
            auto* edit = new QLineEdit(group);
            // For example prefix "edtSaleRate", level 1 and kind 2 give "edtSaleRate12".
            edit->setObjectName(
                QStringLiteral("%1%2%3").arg(QLatin1String(objectPrefix)).arg(level).arg(kind));
            edit->setAlignment(Qt::AlignRight);
            // The validator is parented to its edit, so it is deleted with the edit. The C locale
            // makes '.' the decimal point on every system, and standard notation refuses exponent
            // forms such as "1e2".
            auto* validator = new QDoubleValidator(0.0, 999.99, 2, edit);
            validator->setLocale(QLocale::c());
            validator->setNotation(QDoubleValidator::StandardNotation);
            edit->setValidator(validator);
            edit->setFixedWidth(90);
            grid->addWidget(edit, level + 1, kind + 1);
            // Fills every one of the levelCount × 3 slots, which start as nullptr, before showRow
            // or shownRow reads them.
            edits[level][kind] = edit;
        }
    }
    return group;
}

QGroupBox* TFrmSetup::createOtherGroup()
{
    auto* group = new QGroupBox(QStringLiteral("기타 설정"), this);
    // Birthday notice window of 0 to 365 days; the backup period may be 0 to 9999 days.
    m_edtBirthChk = numberEdit("edtBirthChk", 0, 365, group);
    m_cmbLunar = listBox(lunarMethodNames, "cmbLunar", group);
    m_edtBackupChk = numberEdit("edtBackupChk", 0, 9999, group);
    m_edtBackupPath = new QLineEdit(group);
    m_edtBackupPath->setObjectName(QStringLiteral("edtBackupPath"));
    // Ties the edit to the BackupPath column of the Setup table; the title edit below is tied to
    // Title the same way.
    ByteLengthValidator::limit(m_edtBackupPath, QStringLiteral("Setup"), QStringLiteral("BackupPath"));
    m_edtTitle = new QLineEdit(group);
    m_edtTitle->setObjectName(QStringLiteral("edtTitle"));
    ByteLengthValidator::limit(m_edtTitle, QStringLiteral("Setup"), QStringLiteral("Title"));
    // Not filled by showRow: showEvent sets it from the settings file.
    m_chkAutoUpdate = new QCheckBox(QStringLiteral("온라인 버전 확인후 자동 업데이트 실행"), group);
    m_chkAutoUpdate->setObjectName(QStringLiteral("chkAutoUpdate"));

    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("생일/기념 "), group), 0, 0);
    auto* birth = new QHBoxLayout;
    birth->addWidget(m_edtBirthChk);
    birth->addWidget(new QLabel(QStringLiteral("일 사이 알림"), group));
    birth->addSpacing(24);
    birth->addWidget(new QLabel(QStringLiteral("음력 계산"), group));
    birth->addWidget(m_cmbLunar);
    birth->addStretch();
    grid->addLayout(birth, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("자료 백업 주기"), group), 1, 0);
    auto* backup = new QHBoxLayout;
    backup->addWidget(m_edtBackupChk);
    backup->addWidget(new QLabel(QStringLiteral("일"), group));
    backup->addStretch();
    grid->addLayout(backup, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("자료 백업 경로"), group), 2, 0);
    grid->addWidget(m_edtBackupPath, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("내용"), group), 3, 0);
    grid->addWidget(m_edtTitle, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("32자 허용"), group), 3, 2);
    grid->addWidget(m_chkAutoUpdate, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return group;
}

void TFrmSetup::showRow(const SetupRow& row)
{
    selectText(m_cmbReader, row.Reader);
    selectText(m_cmbPort, row.Port);
    m_edtReadStart->setValue(row.ReadStart);
    m_edtReadEnd->setValue(row.ReadEnd);
    for (int level = 0; level < SetupRow::levelCount; ++level) {
        showRates(m_treatmentRates[level], row.treatmentRates(level));
        showRates(m_saleRates[level], row.saleRates(level));
    }
    m_edtBirthChk->setValue(row.BirthChk);
    // Any stored value other than 1 shows item 0; for example a stored 2 shows item 0 and comes
    // back from shownRow as 0.
    m_cmbLunar->setCurrentIndex(row.LunarCalc == 1 ? 1 : 0);
    m_edtBackupChk->setValue(row.BackupChk);
    m_edtBackupPath->setText(row.BackupPath);
    m_edtTitle->setText(row.Title);
}

SetupRow TFrmSetup::shownRow() const
{
    // Starting from m_row carries No, and every field without a control, through to the store
    // unchanged.
    SetupRow row = m_row;
    row.Reader = m_cmbReader->currentText();
    row.Port = m_cmbPort->currentText();
    row.ReadStart = int(m_edtReadStart->value());
    row.ReadEnd = int(m_edtReadEnd->value());
    for (int level = 0; level < SetupRow::levelCount; ++level) {
        row.setTreatmentRates(level, ratesOf(m_treatmentRates[level]));
        row.setSaleRates(level, ratesOf(m_saleRates[level]));
    }
    row.BirthChk = int(m_edtBirthChk->value());
    // Index 1 gives 1; anything else, including -1 for an empty list, gives 0.
    row.LunarCalc = m_cmbLunar->currentIndex() == 1 ? 1 : 0;
    row.BackupChk = int(m_edtBackupChk->value());
    row.BackupPath = m_edtBackupPath->text();
    row.Title = m_edtTitle->text();
    return row;
}

void TFrmSetup::showEvent(QShowEvent* event)
{
    // Asked before the window appears, once per opening.
    if (!m_consentRead) {
        // Set before the question, so a show event delivered while the question's window is open
        // does not ask again.
        m_consentRead = true;
        const int consent = ReadAutoUpdateConsent(m_settingsFile, [this](const QString& question) {
            return Dialogs::instance().askYesNo(this, question);
        });
        // Only a result of 1 checks the box.
        m_chkAutoUpdate->setChecked(consent == 1);
    }
    QDialog::showEvent(event);
}

void TFrmSetup::done(int result)
{
    // done runs for accept, reject and close alike, so the consent is saved on every way of
    // closing; the guard keeps a dialog that was never shown from writing an unread value.
    if (m_consentRead)
        WriteAutoUpdateConsent(m_settingsFile, m_chkAutoUpdate->isChecked() ? 1 : 0);
    QDialog::done(result);
}

void TFrmSetup::btnOkClick()
{
    const SetupRow row = shownRow();
    const Result<qint64> stored = StoreSettings::store(m_dm.database(), row);
    // On failure the dialog stays open and m_row keeps the row as it was read.
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    m_row = row;
    // The store returns the row's number, and m_row takes it.
    m_row.No = *stored;
    accept();
}
