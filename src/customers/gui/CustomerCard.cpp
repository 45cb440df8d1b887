/*
 * Builds the read-only customer card: a grid of captioned line edits, one per customer field, plus
 * a memo, a packages box, the last-formula box and the photo box. The edits are kept in a map from
 * field name to edit. showCustomer walks that map and fills each edit from a GoMast row, then
 * hands the same row to the photo and formula boxes. The package text is filled separately by
 * showPackages. The card filters mouse events on every caption, so a click released on the number
 * or name caption becomes a signal.
 */
#include "CustomerCard.h"

#include "CustomerPhotoBox.h"
#include "LastFormulaBox.h"
#include "data/DisplayText.h"
#include "data/Fields.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CustomerCard::CustomerCard(QWidget* parent)
    : QWidget(parent)
{
    // The grid must be the card's layout before the first addField, because addField reaches it
    // through layout() with a static_cast.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // Each pair puts the caption at (row, column) and the edit at column + 1. Starting columns 0
    // and 2 give two pairs a row, and span 3 on the address rows stretches the edit over columns 1
    // to 3.
    addField(QStringLiteral("번   호"), QStringLiteral("Gono"), 0, 0);
    addField(QStringLiteral("성   명"), QStringLiteral("Name"), 0, 2);
    addField(QStringLiteral("등   급"), QStringLiteral("gLevel"), 1, 0);
    addField(QStringLiteral("디자이너"), QStringLiteral("Damdang"), 1, 2);
    addField(QStringLiteral("자  택"), QStringLiteral("Tel"), 2, 0);
    addField(QStringLiteral("휴대폰"), QStringLiteral("Hp"), 2, 2);
    addField(QStringLiteral("직 장"), QStringLiteral("Tel2"), 3, 0);
    addField(QStringLiteral("생   일"), QStringLiteral("yBirthday"), 3, 2);
    addField(QStringLiteral("주   소"), QStringLiteral("Addr1"), 4, 0, 3);
    // With an empty caption, the second address line sits under the first as its continuation.
    addField(QString(), QStringLiteral("Addr2"), 5, 0, 3);
    addField(QStringLiteral("등록일"), QStringLiteral("RegistryDay"), 6, 0);
    addField(QStringLiteral("방문일"), QStringLiteral("LastVisit"), 6, 2);
    addField(QStringLiteral("매출합계"), QStringLiteral("Amount"), 7, 0);
    addField(QStringLiteral("적립금액"), QStringLiteral("Point"), 7, 2);
    addField(QStringLiteral("방문횟수"), QStringLiteral("Incount"), 8, 0);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    // Tab moves on to the next widget instead of being typed into the memo.
    m_memo->setTabChangesFocus(true);
    m_memo->setMaximumHeight(60);
    grid->addWidget(new QLabel(QStringLiteral("메   모"), this), 9, 0);
    grid->addWidget(m_memo, 9, 1, 1, 3);
    m_packages = new QPlainTextEdit(this);
    m_packages->setObjectName(QStringLiteral("Packages"));
    m_packages->setReadOnly(true);
    m_packages->setFocusPolicy(Qt::NoFocus);
    m_packages->setMaximumHeight(44);
    grid->addWidget(new QLabel(QStringLiteral("정액권"), this), 10, 0);
    grid->addWidget(m_packages, 10, 1, 1, 3);
    m_formula = new LastFormulaBox(this);
    grid->addWidget(new QLabel(QStringLiteral("지난 처방"), this), 11, 0);
    grid->addWidget(m_formula, 11, 1, 1, 3);
    m_photo = new CustomerPhotoBox(this);
    // The photo takes column 4 over rows 0 to 8, pinned to the top, so it stands beside the field
    // rows and not the memo, packages or formula rows.
    grid->addWidget(m_photo, 0, 4, 9, 1, Qt::AlignTop);
    // These names must already have been added above, because value() gives a null pointer for a
    // name that is not in the map.
    for (const char* field : {"Amount", "Point", "Incount"})
        m_fields.value(QLatin1String(field))->setAlignment(Qt::AlignRight);
}

void CustomerCard::addField(const QString& label, const QString& field, int row, int column, int span)
{
    // The cast holds only because the constructor installs a QGridLayout before calling here.
    auto* layout = static_cast<QGridLayout*>(this->layout());
    auto* caption = new QLabel(label, this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(field);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(caption, row, column);
    layout->addWidget(edit, row, column + 1, 1, span);
    // Being a QMap, m_fields is visited in key order, not layout order. Adding the same field name
    // twice leaves only the later edit in the map.
    m_fields.insert(field, edit);
    if (field == QLatin1String("Gono"))
        m_numberLabel = caption;
    if (field == QLatin1String("Name"))
        m_nameLabel = caption;
    // Every caption is watched, but eventFilter only reacts to the number and name captions.
    caption->installEventFilter(this);
}

void CustomerCard::showCustomer(const QVariantMap& row)
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QVariant value = Fields::value(row, QStringLiteral("GoMast"), it.key());
        // Float fields are formatted as money, and a null value stays blank rather than showing a
        // formatted zero.
        if (Fields::of(QStringLiteral("GoMast"), it.key()).type == FieldType::Float)
            it.value()->setText(value.isNull() ? QString()
                                               : FormatNumber(value.toDouble(), DisplayFormat::Money));
        else
            it.value()->setText(value.toString());
        // This shows long text from its start instead of its end.
        it.value()->setCursorPosition(0);
    }
    // The memo is read straight from the row's "Memo" key, not through Fields.
    m_memo->setPlainText(row.value(QStringLiteral("Memo")).toString());
    // For an empty row the photo box takes counter -1 and clears, and the formula box gets an
    // empty Gono and clears.
    m_photo->showCustomer(row);
    m_formula->showCustomer(row);
}

QString CustomerCard::shownText(const QString& fieldName) const
{
    // An unknown field name gives an empty string, not a failure.
    const QLineEdit* edit = m_fields.value(fieldName);
    return edit ? edit->text() : QString();
}

void CustomerCard::showPackages(const QStringList& lines)
{
    // One line per entry; an empty list empties the box.
    m_packages->setPlainText(lines.join(QLatin1Char('\n')));
}

QString CustomerCard::shownPackages() const
{
    return m_packages->toPlainText();
}

bool CustomerCard::eventFilter(QObject* watched, QEvent* event)
{
    // Only the button release counts, so a press-and-drag that ends elsewhere does not fire.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_numberLabel)
            emit numberLabelClicked();
        else if (watched == m_nameLabel)
            emit nameLabelClicked();
    }
    // The event is never consumed here, so the captions still handle it normally.
    return QWidget::eventFilter(watched, event);
}
