/*
 * Builds a frameless dialog with a date field and a masked hour:minute field for one designer,
 * whose number is fixed at construction. On apply, the two texts become one moment through
 * Attendance, which is recorded in the database that TDm supplies. A text that does not parse
 * shows a warning and leaves the dialog open. A failed recording shows an error and also leaves it
 * open. Only a successful recording accepts the dialog.
 */
#include "TFrmTimeSelect.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "office/Attendance.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmTimeSelect::TFrmTimeSelect(TDm& dm, qint64 designerNo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dm(dm)
    , m_designerNo(designerNo)
{
    setWindowTitle(QStringLiteral("시간 선택"));
    setStyleSheet(QStringLiteral("TFrmTimeSelect { border: 2px solid #3060a0; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* heading = new QLabel(QStringLiteral("날짜와 시간을 입력하세요"), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);

    m_edtDate = new DayEdit(this);
    m_edtDate->setObjectName(QStringLiteral("edtDate"));
    // Empty at first; "적용" says that a date is missing.
    m_edtDate->setEmptyAllowed(true);
    m_edtTime = new QLineEdit(this);
    m_edtTime->setObjectName(QStringLiteral("edtTime"));
    // In a Qt input mask '9' requires a digit and '0' only permits one, so only the first hour
    // digit must be typed; '_' fills the places not yet typed.
    m_edtTime->setInputMask(QStringLiteral("90:00;_"));
    m_edtTime->setText(QStringLiteral("00:00"));
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("연월일"), this), 0, 0);
    fields->addWidget(m_edtDate, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("시간"), this), 1, 0);
    fields->addWidget(m_edtTime, 1, 1);
    layout->addLayout(fields);

    m_btnApply = ButtonRow::plainButton(QStringLiteral("적용"), this, QStringLiteral("btnApply"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnApply);
    layout->addLayout(buttons);
    connect(m_btnApply, &QPushButton::clicked, this, &TFrmTimeSelect::btnApplyClick);

    DialogKeys::install(this, m_btnApply);
    DialogKeys::keepEnter(m_edtTime);
    // This connection is what makes Enter in the time field apply, the same as clicking "적용".
    connect(m_edtTime, &QLineEdit::returnPressed, this, &TFrmTimeSelect::btnApplyClick);
    m_edtDate->setFocus();
}

void TFrmTimeSelect::btnApplyClick()
{
    // The date is read as displayed, so a half-typed or empty date reaches typedMoment as it
    // stands and is rejected there with the message shown below.
    const Result<QDateTime> moment = Attendance::typedMoment(m_edtDate->displayText(), m_edtTime->text());
    if (!moment) {
        Dialogs::instance().warn(this, moment.error());
        return;
    }
    const Result<Attendance::Outcome> recorded
        = Attendance(m_dm.database()).recordMissingTime(m_designerNo, *moment);
    if (!recorded) {
        Dialogs::instance().error(this, recorded.error());
        return;
    }
    // NoCheckInTime still counts as recorded: the user is told, and the dialog closes as on any
    // other outcome.
    if (*recorded == Attendance::Outcome::NoCheckInTime)
        Dialogs::instance().inform(this, Attendance::noCheckInTimeMessage());
    accept();
}
