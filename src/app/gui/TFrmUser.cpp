/*
 * Edits the salon's single User row through ten field edits. The constructor builds the fields,
 * then loads StoreInfo; a failed load disables "확인" and shows the error. shownInfo starts from the
 * loaded m_info and overwrites the ten fields, so No and any other fields carry over. btnOkClick
 * saves that copy and accepts on success; on failure it shows the error and the dialog stays open.
 */
#include "TFrmUser.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/FieldEdit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every edit is made through FieldEdit for the named column of the User table.
QLineEdit* fieldEdit(QWidget* parent, const char* objectName, const char* fieldName)
{
    return FieldEdit::create(parent, QLatin1String(objectName), QStringLiteral("User"),
                             QLatin1String(fieldName));
}

} // namespace

TFrmUser::TFrmUser(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("사업자[매장] 정보"));
    createFields();

    const Result<StoreInfo> loaded = StoreInfo::load(m_dm.database());
    if (loaded) {
        m_info = *loaded;
        showInfo(m_info);
    } else {
        m_btnOk->setEnabled(false);
        Dialogs::instance().error(this, loaded.error());
    }
}

void TFrmUser::createFields()
{
    m_edtSangho = fieldEdit(this, "edtSangho", "Sangho");
    m_edtSaNo = fieldEdit(this, "edtSaNo", "SaNo");
    m_edtUptae = fieldEdit(this, "edtUptae", "Uptae");
    m_edtJongmok = fieldEdit(this, "edtJongmok", "Jongmok");
    m_edtName = fieldEdit(this, "edtName", "Name");
    m_edtTel = fieldEdit(this, "edtTel", "Tel");
    m_edtFax = fieldEdit(this, "edtFax", "Fax");
    m_edtPost = fieldEdit(this, "edtPost", "Post");
    m_edtJuso1 = fieldEdit(this, "edtJuso1", "Juso1");
    m_edtJuso2 = fieldEdit(this, "edtJuso2", "Juso2");
    // Wide enough for "000-0000" plus 16 pixels. The width is fixed, so Juso1, with stretch 1,
    // takes the rest of the address line.
    m_edtPost->setFixedWidth(m_edtPost->fontMetrics().horizontalAdvance(QStringLiteral("000-0000")) + 16);

    auto* grid = new QGridLayout;
    // Only the edit columns 1 and 3 grow; the caption columns 0 and 2 keep their label widths.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Each field with its caption to the left; a span of 3 takes the whole line.
    struct Cell
    {
        QString caption;
        QWidget* edit;
        int row;
        int column;
        int span;
    };
    // For example "업  태" sits at row 2, column 0 with its edit in column 1, and "종  목" at row 2,
    // column 2 with its edit in column 3, while "상  호" spans columns 1 to 3.
    const Cell cells[] = {
        {QStringLiteral("상  호"), m_edtSangho, 0, 0, 3}, {QStringLiteral("등록번호"), m_edtSaNo, 1, 0, 1},
        {QStringLiteral("업  태"), m_edtUptae, 2, 0, 1},  {QStringLiteral("종  목"), m_edtJongmok, 2, 2, 1},
        {QStringLiteral("대  표"), m_edtName, 3, 0, 1},   {QStringLiteral("전  화"), m_edtTel, 4, 0, 1},
        {QStringLiteral("팩  스"), m_edtFax, 4, 2, 1},
    };
    for (const Cell& cell : cells) {
        // The labels have no parent; they are reparented when the grid joins the dialog's layout.
        grid->addWidget(new QLabel(cell.caption), cell.row, cell.column);
        grid->addWidget(cell.edit, cell.row, cell.column + 1, 1, cell.span);
    }
    grid->addWidget(new QLabel(QStringLiteral("주  소")), 5, 0);
    auto* postLine = new QHBoxLayout;
    postLine->addWidget(m_edtPost);
    postLine->addWidget(m_edtJuso1, 1);
    // The postcode and the first address line share row 5; the second address line fills row 6
    // under them.
    grid->addLayout(postLine, 5, 1, 1, 3);
    grid->addWidget(m_edtJuso2, 6, 1, 1, 3);

    auto* buttons = new QDialogButtonBox(this);
    m_btnOk = ButtonRow::confirmButton(this, QStringLiteral("확인"));
    buttons->addButton(m_btnOk, QDialogButtonBox::AcceptRole);
    // The box's accepted signal is not connected, so closing happens only in btnOkClick after a
    // successful save.
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmUser::btnOkClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    for (QLineEdit* edit : {m_edtSangho, m_edtSaNo, m_edtUptae, m_edtJongmok, m_edtName, m_edtTel, m_edtFax,
                            m_edtPost, m_edtJuso1, m_edtJuso2})
        edit->setMinimumWidth(120);
    // Set after the loop, so this wider minimum replaces the 120 it just received.
    m_edtSangho->setMinimumWidth(320);
    // Tab order as the fields are listed, not as the grid places them.
    const QList<QWidget*> order{m_edtSangho, m_edtSaNo, m_edtUptae, m_edtJongmok, m_edtName, m_edtTel,
                                m_edtFax,    m_edtPost, m_edtJuso1, m_edtJuso2,   m_btnOk};
    // Links each pair in the list; for example i = 1 links Sangho to SaNo, and the last pair links
    // Juso2 to "확인".
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    DialogKeys::install(this);
    m_edtSangho->setFocus();
}

void TFrmUser::showInfo(const StoreInfo& info)
{
    m_edtSangho->setText(info.Sangho);
    m_edtSaNo->setText(info.SaNo);
    m_edtUptae->setText(info.Uptae);
    m_edtJongmok->setText(info.Jongmok);
    m_edtName->setText(info.Name);
    m_edtTel->setText(info.Tel);
    m_edtFax->setText(info.Fax);
    m_edtPost->setText(info.Post);
    m_edtJuso1->setText(info.Juso1);
    m_edtJuso2->setText(info.Juso2);
}

StoreInfo TFrmUser::shownInfo() const
{
    // Copying m_info keeps No and any other fields the dialog does not show.
    StoreInfo info = m_info;
    info.Sangho = m_edtSangho->text();
    info.SaNo = m_edtSaNo->text();
    info.Uptae = m_edtUptae->text();
    info.Jongmok = m_edtJongmok->text();
    info.Name = m_edtName->text();
    info.Tel = m_edtTel->text();
    info.Fax = m_edtFax->text();
    info.Post = m_edtPost->text();
    info.Juso1 = m_edtJuso1->text();
    info.Juso2 = m_edtJuso2->text();
    return info;
}

void TFrmUser::btnOkClick()
{
    const StoreInfo info = shownInfo();
    const Result<qint64> stored = StoreInfo::save(m_dm.database(), info);
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    m_info = info;
    // m_info takes the number that save returns.
    m_info.No = *stored;
    accept();
}
