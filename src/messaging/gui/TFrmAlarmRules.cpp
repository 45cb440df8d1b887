/*
 * A dialog that loads the reminder rules from the database, shows one grid row of widgets per rule
 * and, on OK, reads every row back into a rule, checks it, and saves all of them together. Which
 * widgets a row has depends on the rule's kind. The Row entries keep the loaded rule, so any field
 * without a widget is saved unchanged. Saving happens only when every row passes, and the dialog
 * accepts only after the save succeeds.
 */
#include "TFrmAlarmRules.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/FieldInput.h"
#include "data/TDm.h"
#include "messaging/ReminderText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order of this list is the combo box's item order: addRow selects by index in it, and entered
// maps the chosen index back through it.
const QList<ReminderRule::Channel> channels{ReminderRule::Channel::Sms, ReminderRule::Channel::Email,
                                            ReminderRule::Channel::Both};

// DueBack, and any value outside the switch, gets the last caption; objectSuffix below works the
// same way.
QString caption(ReminderRule::Kind kind)
{
    switch (kind) {
    case ReminderRule::Kind::Reservation:
        return QStringLiteral("예약 알림");
    case ReminderRule::Kind::Birthday:
        return QStringLiteral("생일 축하");
    case ReminderRule::Kind::DueBack:
        break;
    }
    return QStringLiteral("다시 오실 때");
}

QString objectSuffix(ReminderRule::Kind kind)
{
    switch (kind) {
    case ReminderRule::Kind::Reservation:
        return QStringLiteral("Reservation");
    case ReminderRule::Kind::Birthday:
        return QStringLiteral("Birthday");
    case ReminderRule::Kind::DueBack:
        break;
    }
    return QStringLiteral("DueBack");
}

} // namespace

TFrmAlarmRules::TFrmAlarmRules(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("자동 알림"));
    // A failed load is reported, but the dialog is still built, with the headings and help and no
    // rule rows.
    const Result<QList<ReminderRule>> rules = ReminderRules(m_dm.database()).load();
    if (!rules)
        Dialogs::instance().error(this, rules.error());
    auto* grid = new QGridLayout;
    // The empty heading stands over column 3, which holds the lead unit or the due-back label.
    const QStringList headings{
        QStringLiteral("사용"), QStringLiteral("발송"), QStringLiteral("기준"), {}, QStringLiteral("문구")};
    for (int i = 0; i < headings.size(); ++i)
        grid->addWidget(new QLabel(headings.at(i), this), 0, i);
    const QList<ReminderRule> shown = rules ? *rules : QList<ReminderRule>();
    for (int i = 0; i < shown.size(); ++i)
        addRow(shown.at(i), grid, i + 1);
    // Each placeholder name is shown in braces, so a name x appears as {x}.
    QStringList marks;
    for (const QString& name : ReminderText::placeholders())
        marks << QLatin1Char('{') + name + QLatin1Char('}');
    auto* help
        = new QLabel(QStringLiteral("문구에 넣는 항목: ") + marks.join(QLatin1Char(' '))
                         + QStringLiteral("\n다시 오실 때: 세 번 이상 오신 고객은 최근 방문 간격의 중간값, "
                                          "그보다 적은 고객은 기준 일수가 지나면 보냅니다."),
                     this);
    help->setWordWrap(true);
    // The help spans all five columns, just below the last rule row.
    grid->addWidget(help, int(shown.size()) + 1, 0, 1, 5);
    grid->setColumnStretch(4, 1);

    const ButtonRow buttons = ButtonRow::below(this, grid);
    m_btnOk = buttons.confirm;
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmAlarmRules::btnOkClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this);
    resize(820, 240);
    // The focus goes to the first rule's tick box only when some rule was loaded.
    if (!m_rows.isEmpty())
        m_rows.first().enabled->setFocus();
}

void TFrmAlarmRules::addRow(const ReminderRule& rule, QGridLayout* grid, int at)
{
    const QString suffix = objectSuffix(rule.kind);
    Row r;
    r.rule = rule;
    r.enabled = new QCheckBox(caption(rule.kind), this);
    r.enabled->setObjectName(QStringLiteral("chk") + suffix);
    r.enabled->setChecked(rule.enabled);
    r.channel = new QComboBox(this);
    r.channel->setObjectName(QStringLiteral("cmbChannel") + suffix);
    for (ReminderRule::Channel channel : channels)
        r.channel->addItem(ReminderRule::channelName(channel));
    // A channel not in the list gives index -1, which leaves the combo box with nothing selected.
    r.channel->setCurrentIndex(int(channels.indexOf(rule.channel)));
    grid->addWidget(r.enabled, at, 0);
    grid->addWidget(r.channel, at, 1);
    // Birthdays have no number. A reservation's number is its lead, with a unit combo; a due-back
    // rule's number is its fixed days, with a fixed label.
    if (rule.kind != ReminderRule::Kind::Birthday) {
        const bool reservation = rule.kind == ReminderRule::Kind::Reservation;
        r.number = new QLineEdit(QString::number(reservation ? rule.lead : rule.fixedDays), this);
        r.number->setObjectName((reservation ? QStringLiteral("edtLead") : QStringLiteral("edtFixedDays")));
        r.number->setFixedWidth(60);
        grid->addWidget(r.number, at, 2);
        if (reservation) {
            r.unit = new QComboBox(this);
            r.unit->setObjectName(QStringLiteral("cmbLeadUnit"));
            r.unit->addItems({QStringLiteral("시간 전"), QStringLiteral("일 전")});
            // Index 0 is hours and index 1 is days, the same mapping that entered reads back.
            r.unit->setCurrentIndex(rule.leadInDays ? 1 : 0);
            grid->addWidget(r.unit, at, 3);
        } else {
            grid->addWidget(new QLabel(QStringLiteral("일 (방문 3회 미만)"), this), at, 3);
        }
    }
    r.text = new QLineEdit(rule.text, this);
    r.text->setObjectName(QStringLiteral("edtText") + suffix);
    r.text->setMinimumWidth(360);
    grid->addWidget(r.text, at, 4);
    m_rows << r;
}

// Finds the row of the given kind; if none matches, the first row is returned.
const TFrmAlarmRules::Row& TFrmAlarmRules::row(ReminderRule::Kind kind) const
{
    for (const Row& r : m_rows) {
        if (r.rule.kind == kind)
            return r;
    }
    return m_rows.first();
}

std::optional<ReminderRule> TFrmAlarmRules::entered(const Row& r)
{
    // Starting from the loaded rule keeps the kind, and whichever numeric field this row does not
    // edit.
    ReminderRule rule = r.rule;
    rule.enabled = r.enabled->isChecked();
    // QList::value gives a default-constructed channel when nothing is selected (index -1).
    rule.channel = channels.value(r.channel->currentIndex());
    rule.text = r.text->text();
    if (r.number) {
        const bool reservation = rule.kind == ReminderRule::Kind::Reservation;
        // The number is parsed by FieldInput against the AlarmRule field it is stored in. On
        // failure the error is shown and the focus goes to the number box.
        const Result<QVariant> typed = FieldInput::number(
            QStringLiteral("AlarmRule"), reservation ? QStringLiteral("Lead") : QStringLiteral("FixedDays"),
            r.number->text());
        if (!typed) {
            Dialogs::instance().error(this, typed.error());
            r.number->setFocus();
            return std::nullopt;
        }
        (reservation ? rule.lead : rule.fixedDays) = typed->toInt();
        if (r.unit)
            rule.leadInDays = r.unit->currentIndex() == 1;
    }
    if (const Status checked = ReminderRules::check(rule); !checked) {
        Dialogs::instance().error(this, checked.error());
        (r.number && !r.text->text().trimmed().isEmpty() ? static_cast<QWidget*>(r.number) : r.text)
            ->setFocus();
        return std::nullopt;
    }
    return rule;
}

void TFrmAlarmRules::btnOkClick()
{
    QList<ReminderRule> rules;
    for (const Row& r : m_rows) {
        const std::optional<ReminderRule> rule = entered(r);
        // The first row that fails stops everything: nothing is saved and the dialog stays open on
        // that row.
        if (!rule)
            return;
        rules << *rule;
    }
    // All rules are saved in one call, and only after every row has passed.
    const Status saved = ReminderRules(m_dm.database()).save(rules);
    if (!saved) {
        Dialogs::instance().error(this, saved.error());
        return;
    }
    accept();
}
