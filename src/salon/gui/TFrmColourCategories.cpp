/*
 * A dialog with one check box per treatment category, in the order TreatmentCategories::all gives
 * them. Each box is ticked from the stored colour categories, and the dye box is always ticked and
 * disabled. OK stores every ticked box's position plus one as a category number and closes; a
 * store failure shows the error and keeps the dialog open.
 */
#include "TFrmColourCategories.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "salon/ColourCategories.h"
#include "salon/TreatmentCategories.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmColourCategories::TFrmColourCategories(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FrmColourCategories"));
    setWindowTitle(QStringLiteral("염색 처방 구분"));
    auto* content = new QVBoxLayout;
    content->addWidget(new QLabel(QStringLiteral("\"시술\"에서 염색 처방(F7)을 적는 시술 구분"), this));
    const Result<QList<int>> marked = ColourCategories(dm.database()).all();
    // After a read error the dialog still opens, with every box but dye unticked.
    if (!marked)
        Dialogs::instance().error(this, marked.error());
    for (const TreatmentCategory& category : TreatmentCategories::all()) {
        auto* box = new QCheckBox(category.hairGubun, this);
        box->setObjectName(QStringLiteral("chkCategory%1").arg(category.number));
        box->setChecked(marked && marked->contains(category.number));
        // Dye cannot be unticked, so it is stored on every OK.
        if (category.number == ColourCategories::dye) {
            box->setChecked(true);
            box->setEnabled(false);
        }
        content->addWidget(box);
        m_boxes << box;
    }
    const ButtonRow buttons = ButtonRow::below(this, content);
    m_btnOk = buttons.confirm;
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmColourCategories::btnOkClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this);
    // Focus starts on the first category's box.
    m_boxes.first()->setFocus();
}

void TFrmColourCategories::btnOkClick()
{
    QList<int> categories;
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i)->isChecked())
            categories << i + 1;
    }
    const Status stored = ColourCategories(m_dm.database()).mark(categories);
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        return;
    }
    accept();
}
