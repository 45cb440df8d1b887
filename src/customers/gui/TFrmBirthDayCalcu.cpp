/*
 * A dialog with two separate parts. The run button starts a background job that recomputes event
 * days against today's date and reports progress into the bar. The calculator below rereads the
 * typed date whenever the date, calendar or leap box changes. While the job runs, m_running keeps
 * both buttons disabled and makes reject refuse to close. btnRunClick starts the job, showProgress
 * follows it, and runEnded restores the buttons and reports the outcome.
 */
#include "TFrmBirthDayCalcu.h"

#include "LeapMonthBox.h"
#include "common/BackgroundJob.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "customers/EventDays.h"
#include "customers/LunarReading.h"
#include "data/TDm.h"
#include "data/ThreadConnection.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBirthDayCalcu::TFrmBirthDayCalcu(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmBirthDayCalcu"));
    setWindowTitle(QStringLiteral("생일 /기념일 정리"));

    m_lblText = new QLabel(QStringLiteral("금년생일/ 기념일을 양력으로 정리합니다."), this);
    m_lblText->setObjectName(QStringLiteral("lblText"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 1 at value 0 shows an empty bar until the first progress call sets the real
    // maximum.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_btnRun = new QPushButton(QStringLiteral("정리"), this);
    m_btnRun->setObjectName(QStringLiteral("btnRun"));
    m_btnClose = new QPushButton(QStringLiteral("닫기"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(m_btnRun, &QPushButton::clicked, this, &TFrmBirthDayCalcu::btnRunClick);
    // Goes through the overridden reject, which is ignored while the job runs.
    connect(m_btnClose, &QPushButton::clicked, this, &TFrmBirthDayCalcu::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnRun);
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblText);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    auto* calculator = new QGroupBox(QStringLiteral("생일 계산"), this);
    calculator->setLayout(createCalculator());
    layout->addWidget(calculator);
    setMinimumWidth(360);
}

QLayout* TFrmBirthDayCalcu::createCalculator()
{
    m_edtDate = new QLineEdit(this);
    m_edtDate->setObjectName(QStringLiteral("edtDate"));
    // Each 9 needs a digit and blanks show as spaces, so any space left in displayText marks a
    // date not yet complete; showReading checks for exactly that.
    m_edtDate->setInputMask(QStringLiteral("9999-99-99; "));
    m_cmbCalendar = new QComboBox(this);
    m_cmbCalendar->setObjectName(QStringLiteral("cmbCalendar"));
    m_cmbCalendar->addItems({QStringLiteral("양"), QStringLiteral("음")});
    m_chkLeap = new LeapMonthBox(m_cmbCalendar, this);
    m_chkLeap->setObjectName(QStringLiteral("chkLeap"));
    m_lblOfficial = new QLabel(this);
    m_lblOfficial->setObjectName(QStringLiteral("lblOfficial"));
    m_lblAstronomical = new QLabel(this);
    m_lblAstronomical->setObjectName(QStringLiteral("lblAstronomical"));
    // Any of the three inputs reruns the reading.
    connect(m_edtDate, &QLineEdit::textChanged, this, &TFrmBirthDayCalcu::showReading);
    connect(m_cmbCalendar, &QComboBox::currentTextChanged, this, &TFrmBirthDayCalcu::showReading);
    connect(m_chkLeap, &QCheckBox::toggled, this, &TFrmBirthDayCalcu::showReading);

    auto* input = new QHBoxLayout;
    input->addWidget(m_edtDate);
    input->addWidget(m_cmbCalendar);
    input->addWidget(m_chkLeap);
    input->addStretch(1);
    auto* layout = new QVBoxLayout;
    layout->addLayout(input);
    layout->addWidget(m_lblOfficial);
    layout->addWidget(m_lblAstronomical);
    return layout;
}

// Returns whatever showReading last wrote, prefix or error text included.
QString TFrmBirthDayCalcu::officialReading() const
{
    return m_lblOfficial->text();
}

QString TFrmBirthDayCalcu::astronomicalReading() const
{
    return m_lblAstronomical->text();
}

void TFrmBirthDayCalcu::showReading()
{
    // Cleared first so a reading never outlives the input it was made for.
    m_lblOfficial->clear();
    m_lblAstronomical->clear();
    const QString typed = m_edtDate->displayText();
    // Nothing to say while the date is being typed.
    if (typed.contains(QLatin1Char(' ')))
        return;
    const Result<LunarReading> reading
        = ReadLunarDate(typed, m_cmbCalendar->currentText(), m_chkLeap->leapMonth());
    // A failed reading puts its error text in the official label and leaves the astronomical one
    // empty.
    if (!reading) {
        m_lblOfficial->setText(reading.error());
        return;
    }
    // An empty astronomical reading means both ways agree, so the official reading is shown alone
    // without a prefix.
    if (reading->astronomical.isEmpty()) {
        m_lblOfficial->setText(reading->official);
        return;
    }
    m_lblOfficial->setText(QStringLiteral("공식 음력표: ") + reading->official);
    m_lblAstronomical->setText(QStringLiteral("천문 계산: ") + reading->astronomical);
}

void TFrmBirthDayCalcu::reject()
{
    // Also reached through Escape and the window's close button, so none of them closes the dialog
    // mid-run.
    if (!m_running)
        QDialog::reject();
}

void TFrmBirthDayCalcu::showProgress(int rowNumber, int customerCount)
{
    // A count of 0 would make the range 0 to 0, which QProgressBar shows as a busy indicator;
    // clamping to 1 keeps a normal bar.
    m_progress->setMaximum(qMax(customerCount, 1));
    m_progress->setValue(rowNumber);
}

void TFrmBirthDayCalcu::btnRunClick()
{
    // A second click while running starts no second job.
    if (m_running)
        return;
    m_running = true;
    m_btnRun->setEnabled(false);
    m_btnClose->setEnabled(false);
    m_progress->setValue(0);
    // The job lambda captures only the connection name and today's date by value, not the dialog;
    // its progress reaches showProgress through the progressed signal connected below.
    const BackgroundJob* job = BackgroundJob::start<Status>(
        this,
        [connection = m_dm.database().connectionName(), today = Clock::today()](JobControl& job) {
            // Qt SQL connections are usable only in the thread that created them, so the job opens
            // its own under the same name and stops with its status if that fails.
            const ThreadConnection own(connection);
            if (!own.status())
                return own.status();
            return RecomputeEventDays(own.database(), today,
                                      [&job](int row, int count) { job.progress(row, count); });
        },
        [this](const Status& status) { runEnded(status); });
    connect(job, &BackgroundJob::progressed, this, &TFrmBirthDayCalcu::showProgress);
}

void TFrmBirthDayCalcu::runEnded(const Status& status)
{
    // The running state is cleared before the message box, so the dialog can be closed once it is
    // dismissed.
    m_running = false;
    m_btnRun->setEnabled(true);
    m_btnClose->setEnabled(true);
    if (!status) {
        Dialogs::instance().error(this, status.error());
        return;
    }
    Dialogs::instance().inform(this, QStringLiteral("완료되었습니다."));
}
