#include "TFrmDamdang.h"

#include "TFrmDamdangInput.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "data/gui/GridKeys.h"
#include "office/Designers.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString deleteQuestion = QStringLiteral("선택된 디자이너[스탭]를 삭제하시겠습니까?");

// Hints are written with "\r\n" line breaks; a tool tip breaks at "\n".
QString toolTipText(const QString& hint)
{
    return QString(hint).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

TFrmDamdang::TFrmDamdang(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("디자이너(스텝)"));
    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolBar);

    const struct
    {
        const char* text;
        const char* hint;
        const char* objectName;
        void (TFrmDamdang::*handler)();
    } tools[] = {
        {"추가", "디자이너를  추가로 등록합니다.\r\n단축키 : INSERT", "btnInsert",
         &TFrmDamdang::btnInsertClick},
        {"수정", "선택한 디자이너의 정보를 수정합니다.\r\n단축키 : ENTER", "btnEdit",
         &TFrmDamdang::btnEditClick},
        {"삭제", "선택된 디자이너를 삭제합니다.\r\n단축키 : DELETE ", "btnDelete",
         &TFrmDamdang::btnDeleteClick},
        {"닫기", "화면을 닫습니다.\r\n단축키:ESC", "btnClose", nullptr},
    };
    for (const auto& tool : tools) {
        QAction* action = toolBar->addAction(QString::fromUtf8(tool.text));
        action->setObjectName(QLatin1String(tool.objectName));
        action->setToolTip(toolTipText(QString::fromUtf8(tool.hint)));
        if (tool.handler)
            connect(action, &QAction::triggered, this, tool.handler);
        else
            connect(action, &QAction::triggered, this, &QDialog::reject);
    }

    m_gridDamdang = new DataGrid(this);
    m_gridDamdang->setObjectName(QStringLiteral("gridDamdang"));
    m_gridDamdang->setCatalogueModel(m_dm.model(QStringLiteral("Damdang")));
    m_gridDamdang->resizeColumnsToContents();
    m_gridDamdang->horizontalHeader()->setStretchLastSection(true);
    GridKeys::install(m_gridDamdang,
                      {[this] { btnInsertClick(); },
                       [this] { btnEditClick(); },
                       [this] { btnDeleteClick(); },
                       {},
                       [this] { reject(); }});
    layout->addWidget(m_gridDamdang);
    m_gridDamdang->setFocus();
    resize(720, 420);
}

bool TFrmDamdang::hasRows() const
{
    return m_gridDamdang->catalogueModel()->rowCount() > 0;
}

qint64 TFrmDamdang::currentNo() const
{
    return m_gridDamdang->currentValue(QStringLiteral("No")).toLongLong();
}

void TFrmDamdang::btnInsertClick()
{
    const Result<Designer> designer = Designers(m_dm.database()).newDesigner();
    if (!designer) {
        Dialogs::instance().error(this, designer.error());
        return;
    }
    TFrmDamdangInput input(m_dm, *designer, this);
    if (input.exec() == QDialog::Accepted)
        reload(input.designer().No, -1);
}

void TFrmDamdang::btnEditClick()
{
    if (!hasRows())
        return;
    const Result<Designer> designer = Designers(m_dm.database()).find(currentNo());
    if (!designer) {
        Dialogs::instance().error(this, designer.error());
        return;
    }
    TFrmDamdangInput input(m_dm, *designer, this);
    if (input.exec() == QDialog::Accepted)
        reload(input.designer().No, m_gridDamdang->currentIndex().row());
}

void TFrmDamdang::btnDeleteClick()
{
    if (!hasRows())
        return;
    if (!Dialogs::instance().askYesNo(this, deleteQuestion))
        return;
    const int row = m_gridDamdang->currentIndex().row();
    const Status removed = Designers(m_dm.database()).remove(currentNo());
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    if (CatalogueQueryModel* attendance = m_dm.model(QStringLiteral("Worktime")))
        attendance->refresh();
    reload(0, row);
}

void TFrmDamdang::reload(qint64 no, int fallbackRow)
{
    CatalogueQueryModel* model = m_gridDamdang->catalogueModel();
    model->refresh();
    const int rows = model->rowCount();
    if (rows == 0)
        return;
    int target = no != 0 ? model->rowOfKey(no) : -1;
    if (target < 0)
        target = fallbackRow >= 0 ? qMin(fallbackRow, rows - 1) : rows - 1;
    const int column = qMax(0, m_gridDamdang->currentIndex().column());
    m_gridDamdang->setCurrentIndex(model->index(target, column));
}
