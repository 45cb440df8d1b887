/*
 * Shows one customer's colour visits in a grid and their photos in an icon strip below it. The
 * customer row is read once in the constructor and its Gono keys every later query. reload
 * refetches the visits from HairFormulas, reselects a visit by number and redraws the photos.
 * editFormula reloads everything after storing, while the photo actions redraw only the strip.
 */
#include "TFrmFormulaHistory.h"

#include "TFrmFormula.h"
#include "TFrmPhotoAdd.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "customers/CustomerPhoto.h"
#include "customers/CustomerPhotos.h"
#include "customers/CustomerRecords.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "output/gui/GridExportDialog.h"
#include "salon/FormulaHistoryModel.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString layoutSection = QStringLiteral("FORMULAGRID");

// Gives an empty string when the map has no Gono, as after a failed customer lookup.
QString gonoOf(const QVariantMap& customer)
{
    return customer.value(QStringLiteral("Gono")).toString();
}

} // namespace

TFrmFormulaHistory::TFrmFormulaHistory(TDm& dm, qint64 customerNo, const QString& programFolder,
                                       QWidget* parent)
    : ListWindow(QStringLiteral("염색 처방 기록"), programFolder, parent)
    , m_dm(dm)
{
    const Result<QVariantMap> customer = CustomerRecords(dm.database()).findCustomer(customerNo);
    // No error is shown for a failed lookup; the window then opens with an empty customer map.
    if (customer)
        m_customer = *customer;
    setWindowTitle(QStringLiteral("염색 처방 기록 - %1 (%2)")
                       .arg(m_customer.value(QStringLiteral("Name")).toString(), gonoOf(m_customer)));
    m_visits = new FormulaHistoryModel(this);
    addTools({
        {QStringLiteral("처방"), QStringLiteral("선택한 시술의 염색 처방을 입력합니다.\r\n단축키 : ENTER"),
         QStringLiteral("btnFormula"), [this] { editFormula(); }},
        {QStringLiteral("사진 추가"), QStringLiteral("선택한 시술의 사진을 넣습니다.\r\n단축키 : INSERT"),
         QStringLiteral("btnPhotoAdd"), [this] { addPhoto(); }},
        {QStringLiteral("저장"), QStringLiteral("시술 내역과 처방을 파일로 저장합니다."),
         QStringLiteral("btnSave"), [this] { save(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키 : ESC"),
         QStringLiteral("btnClose"),
         {}},
    });
    grid()->setObjectName(QStringLiteral("gridFormulaHistory"));
    // Insert adds a photo and Enter edits the formula, matching the tool hints; the grid gets no
    // Delete action, since Delete acts only in the photo list through the shortcut below.
    setGridModel(m_visits, FormulaHistoryModel::fieldNames(), layoutSection,
                 {[this] { addPhoto(); }, [this] { editFormula(); }, {}, {}, [this] { reject(); }});
    grid()->horizontalHeader()->setStretchLastSection(true);
    auto* caption = new QLabel(QStringLiteral("사진 (대표 사진, 시술 전후)"), this);
    m_photos = new QListWidget(this);
    m_photos->setObjectName(QStringLiteral("lstPhotos"));
    m_photos->setViewMode(QListView::IconMode);
    m_photos->setIconSize(QSize(96, 112));
    m_photos->setFixedHeight(160);
    m_photos->setFlow(QListView::LeftToRight);
    m_photos->setWrapping(false);
    body()->addWidget(caption);
    body()->addWidget(m_photos);
    // WidgetShortcut makes Delete fire only while the photo list has focus, never from the grid.
    auto* removeKey
        = new QShortcut(QKeySequence(Qt::Key_Delete), m_photos, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, &TFrmFormulaHistory::removePhoto);
    // First load, with no visit number to keep selected.
    reload(0);
    resize(1000, 600);
}

void TFrmFormulaHistory::reload(qint64 visitNo)
{
    const Result<QList<FormulaVisit>> history = HairFormulas(m_dm.database()).historyOf(gonoOf(m_customer));
    // A failed query shows its error and still goes on with an empty list, so the grid, the count
    // and the photos are refreshed either way.
    if (!history)
        Dialogs::instance().error(this, history.error());
    m_visits->setVisits(history ? *history : QList<FormulaVisit>{});
    showCount(m_visits->rowCount());
    selectRow(m_visits->rowOf(visitNo), 0);
    showPhotos();
}

void TFrmFormulaHistory::showPhotos()
{
    // Cleared before the query, so on a query error the strip stays empty.
    m_photos->clear();
    const Result<QList<PhotoEntry>> photos
        = CustomerPhotos(m_dm.database())
              .of(gonoOf(m_customer), m_customer.value(QStringLiteral("Imgpath")).toString());
    if (!photos) {
        Dialogs::instance().error(this, photos.error());
        return;
    }
    for (const PhotoEntry& photo : *photos) {
        // Loaded through QImage: a file replaced under the same name shows anew.
        const QImage image = CustomerPhoto::load(photo.fileName);
        // The caption is "day kind" trimmed, so a missing day or kind leaves no stray space; the
        // photo number goes into UserRole for removePhoto.
        auto* item
            = new QListWidgetItem(QStringLiteral("%1 %2").arg(photo.day, photo.kind).trimmed(), m_photos);
        item->setData(Qt::UserRole, photo.photoNo);
        // A file that fails to load keeps its caption but shows no icon.
        if (!image.isNull())
            item->setIcon(QPixmap::fromImage(image.scaled(m_photos->iconSize(), Qt::KeepAspectRatio)));
    }
}

qint64 TFrmFormulaHistory::currentVisitNo() const
{
    const int row = grid()->currentIndex().row();
    // Guards against no current row (-1) and a row beyond the model.
    return row >= 0 && row < m_visits->rowCount() ? m_visits->at(row).visitNo : 0;
}

void TFrmFormulaHistory::editFormula()
{
    const qint64 visitNo = currentVisitNo();
    // With no visit selected, Enter does nothing.
    if (visitNo == 0)
        return;
    const FormulaVisit& visit = m_visits->at(m_visits->rowOf(visitNo));
    TFrmFormula dialog(m_dm, gonoOf(m_customer), visit.lines, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The formula is stored for the chosen visit on its own; the reload after it runs even when
    // storing failed and keeps that visit selected.
    const Status saved = HairFormulas(m_dm.database()).saveForVisit(visitNo, dialog.lines());
    if (!saved)
        Dialogs::instance().error(this, saved.error());
    reload(visitNo);
}

void TFrmFormulaHistory::addPhoto()
{
    const qint64 visitNo = currentVisitNo();
    // The new photo starts dated today and tied to the selected visit, or to visit 0 when none is
    // selected.
    NewPhoto photo{gonoOf(m_customer), visitNo, Clock::today(), {}};
    // A selected visit's day, read as yyyy-MM-dd, replaces today; a day in another form gives an
    // invalid date and today stays.
    const QDate visitDay = visitNo == 0
        ? QDate()
        : QDate::fromString(m_visits->at(m_visits->rowOf(visitNo)).day, QStringLiteral("yyyy-MM-dd"));
    if (visitDay.isValid())
        photo.day = visitDay;
    TFrmPhotoAdd dialog(m_dm, photo, this);
    if (dialog.exec() == QDialog::Accepted)
        showPhotos();
}

void TFrmFormulaHistory::removePhoto()
{
    const QListWidgetItem* item = m_photos->currentItem();
    // A 0 number covers both no selection, which returns quietly, and an item with no stored photo
    // number.
    const qint64 photoNo = item ? item->data(Qt::UserRole).toLongLong() : 0;
    if (photoNo == 0) {
        // The main photo belongs to the customer card's own buttons.
        if (item)
            Dialogs::instance().inform(this, QStringLiteral("대표 사진은 고객 카드의 \"삭제\"로 지웁니다."));
        return;
    }
    if (!Dialogs::instance().askYesNo(this, QStringLiteral("선택한 사진을 삭제합니다.\n\n삭제 할까요?")))
        return;
    // The strip is redrawn even after a failed removal, so it shows what the query returns.
    const Status removed = CustomerPhotos(m_dm.database()).remove(photoNo);
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    showPhotos();
}

void TFrmFormulaHistory::save()
{
    // Exports the grid as displayed, under the window's title.
    GridExportDialog::run(this, *grid(), QStringLiteral("염색 처방 기록"));
}
