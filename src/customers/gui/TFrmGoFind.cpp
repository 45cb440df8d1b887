/*
 * Runs the customer search dialog. A row of radio buttons picks the condition, the text box takes
 * the search text, and the grid shows what CustomerSearch::findMatching puts into the result
 * model. A customer-number search skips the grid: it accepts at once when findByNumber reports
 * Found. Picking a grid row re-reads that customer through CustomerRecords and accepts only if the
 * row still exists, keeping the number in m_chosenNo. The checked condition is read from the
 * settings file at construction and written back in done(), so the next dialog opens on the
 * condition last used.
 */
#include "TFrmGoFind.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "customers/CustomerRecords.h"
#include "data/ResultModel.h"
#include "data/TDm.h"
#include "data/gui/GridKeys.h"
#include "settings/ProgramFolders.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Links a result field name to its grid caption and its width, counted in digit widths. The name
// is matched against the model's field names without regard to case.
struct ResultColumn
{
    const char* field;
    const char* caption;
    int widthInCharacters;
};

// Result columns not listed here keep the model's own header and default width.
const ResultColumn resultColumns[] = {
    {"Gono", "고객번호", 8}, {"Name", "성명", 10},   {"Name2", "가족성명", 10},
    {"Tel", "자택전화", 15}, {"Hp", "이동전화", 15}, {"Tel2", "직장전화", 15},
};

// The radio button with id i shows caption i, and condition() casts that id straight to
// CustomerSearch::Condition, so this order must follow the enum's order.
const char* const conditionCaptions[CustomerSearch::conditionCount]
    = {"자택전화", "이동전화", "성  명", "가족성명", "고객번호"};

} // namespace

TFrmGoFind::TFrmGoFind(TDm& dm, int readEnd, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_readEnd(readEnd)
{
    setWindowTitle(QStringLiteral("고객찾기"));
    // Made first so that Shift+Tab from the search text reaches the
    // conditions; Up and Down in the text also choose one.
    QWidget* conditions = buildConditions();
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edtFind"));
    m_text->installEventFilter(this);
    auto* findButton = ButtonRow::plainButton(QStringLiteral("찾기"), this, QStringLiteral("btnFind"));
    auto* chooseButton = ButtonRow::confirmButton(this, QStringLiteral("선택"), QStringLiteral("btnSelect"));
    auto* cancelButton = ButtonRow::plainButton(QStringLiteral("취소"), this, QStringLiteral("btnCancel"));
    connect(findButton, &QPushButton::clicked, this, &TFrmGoFind::find);
    connect(chooseButton, &QPushButton::clicked, this, &TFrmGoFind::choose);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_result = new ResultModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_grid->setModel(m_result);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Only the second GridKeys hook is given, bound to choose(); the other hooks are left empty.
    GridKeys::install(m_grid, {{}, [this] { choose(); }, {}, {}, {}});
    connect(m_grid, &QTableView::doubleClicked, this, &TFrmGoFind::choose);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_text, 1);
    searchRow->addWidget(findButton);
    searchRow->addWidget(chooseButton);
    searchRow->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(conditions);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid, 1);
    resize(640, 400);

    const int remembered
        = Settings(ProgramFolders::programFolder()).readNumber(SettingsKeys::LastSearchCondition);
    // A stored value outside 0..conditionCount-1 falls back to condition 0. For example, 7 with
    // five conditions gives 0. This matters because setCondition dereferences the button for the
    // id, and the group has no button for an unknown id.
    const bool known = remembered >= 0 && remembered < CustomerSearch::conditionCount;
    setCondition(CustomerSearch::Condition(known ? remembered : 0));
    // The search text keeps Enter (search) and Up and Down (conditions).
    DialogKeys::install(this);
    DialogKeys::keepKeys(m_text);
    m_text->setFocus();
}

void TFrmGoFind::done(int result)
{
    // QDialog's accept and reject both end in done(), so the condition is saved whether the user
    // chooses, cancels or closes the window.
    Settings(ProgramFolders::programFolder())
        .writeNumber(SettingsKeys::LastSearchCondition, int(condition()));
    QDialog::done(result);
}

QWidget* TFrmGoFind::buildConditions()
{
    auto* box = new QGroupBox(QStringLiteral("찾기 조건"), this);
    auto* row = new QHBoxLayout(box);
    m_conditions = new QButtonGroup(this);
    for (int i = 0; i < CustomerSearch::conditionCount; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(conditionCaptions[i]), box);
        radio->setObjectName(QStringLiteral("condition%1").arg(i));
        m_conditions->addButton(radio, i);
        row->addWidget(radio);
    }
    return box;
}

CustomerSearch::Condition TFrmGoFind::condition() const
{
    // checkedId() is -1 while no button is checked, and qMax maps that to the first condition.
    return CustomerSearch::Condition(qMax(0, m_conditions->checkedId()));
}

void TFrmGoFind::setCondition(CustomerSearch::Condition condition)
{
    // Valid only for ids 0..conditionCount-1, the ones buildConditions registered.
    m_conditions->button(int(condition))->setChecked(true);
}

int TFrmGoFind::resultCount() const
{
    return m_result->rowCount();
}

void TFrmGoFind::find()
{
    // The cleaned text is written back so the box shows exactly what was searched. Empty text does
    // nothing.
    const QString text = CustomerSearch::cleanText(m_text->text());
    m_text->setText(text);
    if (text.isEmpty())
        return;
    // Number search: Found accepts at once, NotFound only informs the user, and any other outcome
    // warns that the number was mistyped; the dialog stays open in both failure cases.
    if (condition() == CustomerSearch::CustomerNumber) {
        const CustomerSearch::NumberLookup found
            = CustomerSearch::findByNumber(m_dm.database(), text, m_readEnd);
        if (found.outcome == CustomerSearch::NumberLookup::Found)
            acceptCustomer(found.customerNo);
        else if (found.outcome == CustomerSearch::NumberLookup::NotFound)
            Dialogs::instance().inform(this, QStringLiteral("해당 고객번호가 없습니다."));
        else
            Dialogs::instance().warn(this, QStringLiteral("고객번호를 잘못 입력하였습니다."));
        return;
    }
    const Status searched = CustomerSearch::findMatching(*m_result, m_dm.database(), condition(), text);
    // On a failed search the error is shown and the column setup is left as it was.
    if (!searched) {
        Dialogs::instance().error(this, searched.error());
        return;
    }
    // Captions and widths depend on the field names the model reports, so they are applied after
    // each fill.
    showResultColumns();
    // The first row becomes current and the grid takes focus, so the keyboard can go straight on
    // to choose.
    if (m_result->rowCount() > 0) {
        m_grid->setCurrentIndex(m_result->index(0, 0));
        m_grid->setFocus();
    }
}

void TFrmGoFind::showResultColumns()
{
    // Widths use the digit '0' as the unit, plus one character of margin. For example, Tel with 15
    // characters and a 7-pixel '0' gives (15+1)*7 = 112 pixels.
    const int characterWidth = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int column = 0; column < m_result->columnCount(); ++column) {
        const QString name = m_result->fieldName(column);
        // The customer-number column is hidden but stays in the model, because choose() reads the
        // number from it.
        m_grid->setColumnHidden(column, column == CustomerSearch::customerNoColumn);
        for (const ResultColumn& known : resultColumns) {
            if (name.compare(QLatin1String(known.field), Qt::CaseInsensitive) != 0)
                continue;
            m_result->setHeaderData(column, Qt::Horizontal, QString::fromUtf8(known.caption));
            m_grid->setColumnWidth(column, (known.widthInCharacters + 1) * characterWidth);
        }
    }
}

void TFrmGoFind::choose()
{
    const QModelIndex current = m_grid->currentIndex();
    // Nothing happens with no rows or no current row.
    if (m_result->rowCount() == 0 || !current.isValid())
        return;
    // The customer may have been deleted since the search.
    const qint64 customerNo
        = m_result->index(current.row(), CustomerSearch::customerNoColumn).data().toLongLong();
    // An empty record means the customer is gone; the dialog then stays open without a message.
    if (!CustomerRecords(m_dm.database()).customer(customerNo).isEmpty())
        acceptCustomer(customerNo);
}

void TFrmGoFind::acceptCustomer(qint64 customerNo)
{
    m_chosenNo = customerNo;
    // Both the number search and the grid choice end here, so m_chosenNo is set before the dialog
    // is accepted.
    m_result->clear();
    QDialog::accept();
}

bool TFrmGoFind::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the search text runs find() instead of the dialog's default button; returning
        // true consumes the key.
        if (watched == m_text && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            find();
            return true;
        }
        // Up and Down in the search text step through the conditions, so
        // that the keyboard never has to leave the text to choose one.
        if (watched == m_text && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            // Up adds conditionCount-1 instead of subtracting 1, so the sum never goes negative
            // before the modulo. With five conditions, Up from 0 gives (0+4)%5 = 4, and Down from
            // 4 gives 0.
            const int step = key == Qt::Key_Down ? 1 : CustomerSearch::conditionCount - 1;
            setCondition(
                CustomerSearch::Condition((int(condition()) + step) % CustomerSearch::conditionCount));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
