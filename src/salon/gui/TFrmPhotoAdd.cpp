/*
 * Builds the photo dialog from a starting NewPhoto: a day edit, a kind list, a file path edit and
 * a find button reached by F4. OK checks that a path was given, copies the starting photo with the
 * chosen day and kind, and hands it with the path to CustomerPhotos::addFile. On success the
 * returned number is kept for storedPhotoNo and the dialog is accepted; on failure a message is
 * shown, focus returns to the path and the dialog stays open.
 */
#include "TFrmPhotoAdd.h"

#include "CounterWidgets.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ListText.h"
#include "data/TDm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

TFrmPhotoAdd::TFrmPhotoAdd(TDm& dm, const NewPhoto& photo, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_photo(photo)
{
    setObjectName(QStringLiteral("FrmPhotoAdd"));
    setWindowTitle(QStringLiteral("사진 추가"));
    m_day = CounterWidgets::dateEdit(this);
    m_day->setDate(photo.day);
    m_kind = CounterWidgets::list(this, QStringLiteral("cbKind"));
    m_kind->setEditable(false);
    m_kind->addItems(CustomerPhotos::kinds());
    // With no kind given, the last entry of CustomerPhotos::kinds() is selected.
    SelectListText(m_kind, photo.kind.isEmpty() ? CustomerPhotos::kinds().last() : photo.kind);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("edtFile"));
    m_file->setMinimumWidth(320);
    // Reached by its key, so that Enter walks from the file to "확인".
    m_find = ButtonRow::plainButton(QStringLiteral("찾기 (F4)"), this, QStringLiteral("btnFind"));
    m_find->setFocusPolicy(Qt::NoFocus);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(m_find);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("촬 영 일"), m_day);
    form->addRow(QStringLiteral("구    분"), m_kind);
    form->addRow(QStringLiteral("사진 파일"), fileRow);
    const ButtonRow buttons = ButtonRow::below(this, form);
    m_ok = buttons.confirm;
    // The button and the F4 shortcut both open the same file chooser.
    connect(m_find, &QPushButton::clicked, this, &TFrmPhotoAdd::chooseFile);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this,
            &TFrmPhotoAdd::chooseFile);
    connect(m_ok, &QPushButton::clicked, this, &TFrmPhotoAdd::btnOkClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this);
    m_day->setFocus();
}

void TFrmPhotoAdd::chooseFile()
{
    const QString chosen = Dialogs::instance().chooseOpenFile(
        this, QStringLiteral("사진 파일"), m_file->text(), QStringLiteral("사진 (*.jpg *.jpeg *.bmp)"));
    // An empty answer, as from a cancelled chooser, leaves the typed path as it was; focus goes
    // back to the path either way.
    if (!chosen.isEmpty())
        m_file->setText(chosen);
    m_file->setFocus();
}

void TFrmPhotoAdd::btnOkClick()
{
    // A path of spaces only counts as empty.
    if (m_file->text().trimmed().isEmpty()) {
        Dialogs::instance().warn(this, QStringLiteral("사진 파일을 입력하세요."));
        m_file->setFocus();
        return;
    }
    // Works on a copy, so m_photo keeps the customer, visit and starting values for another try
    // after a failure.
    NewPhoto photo = m_photo;
    photo.day = m_day->date();
    photo.kind = m_kind->currentText();
    const Result<qint64> stored = CustomerPhotos(m_dm.database()).addFile(photo, m_file->text().trimmed());
    if (!stored) {
        Dialogs::instance().error(this, stored.error());
        m_file->setFocus();
        return;
    }
    // storedPhotoNo stays 0 until a file has been stored.
    m_storedNo = *stored;
    accept();
}
