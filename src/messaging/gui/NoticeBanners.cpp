/*
 * Puts three animated banner labels into a toolbar and opens a notice page in the browser when one
 * of them is clicked. The constructor reads the reseller, host and picture settings and adds the
 * banners hidden. A resize filter on the window then calls updateVisibility, which shows the
 * banners only for the configured reseller and a wide enough window. The same event filter also
 * catches clicks on each label.
 */
#include "NoticeBanners.h"

#include "settings/SellerInfo.h"
#include "settings/Settings.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QToolBar>

// The built-in banner pictures live in a resource file of the screens'
// static library: register them before the first use.
static void initBannerPictures()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it is called from this file-level
    // function.
    Q_INIT_RESOURCE(banners);
}

namespace {

// Indexed by banner: banner i opens pagePaths[i] under the host.
const char* const pagePaths[]
    = {"/notice/notice_List3_02.asp", "/notice/notice_List3_04.asp", "/notice/notice_List3.asp"};

} // namespace

NoticeBanners::NoticeBanners(QToolBar* toolBar, QWidget* window, const QString& programFolder)
    : QObject(window)
    , m_window(window)
{
    initBannerPictures();
    const Settings settings(programFolder);
    m_reseller = settings.readText(SettingsKeys::BannerSeller);
    m_host = settings.readText(SettingsKeys::BannerHost);
    const IniKey pictures[]
        = {SettingsKeys::BannerPicture1, SettingsKeys::BannerPicture2, SettingsKeys::BannerPicture3};
    for (int i = 0; i < 3; ++i) {
        const QString file = settings.readText(pictures[i]);
        // An empty setting picks the built-in picture of that banner; a file name is resolved
        // against the program folder.
        const QString picture = file.isEmpty() ? QStringLiteral(":/banners/banner%1.gif").arg(i + 1)
                                               : QDir(programFolder).absoluteFilePath(file);
        m_movies[i] = new QMovie(picture, QByteArray(), this);
        m_banners[i] = new QLabel(toolBar);
        m_banners[i]->setObjectName(QStringLiteral("banner%1").arg(i + 1));
        m_banners[i]->setMovie(m_movies[i]);
        m_banners[i]->setCursor(Qt::PointingHandCursor);
        m_banners[i]->installEventFilter(this);
        QAction* action = toolBar->addWidget(m_banners[i]);
        // A toolbar widget is hidden through its action; hiding the label alone would not remove
        // it.
        action->setVisible(false);
        m_actions << action;
        m_banners[i]->setEnabled(false);
    }
    window->installEventFilter(this);
}

QUrl NoticeBanners::page(int index) const
{
    QString base = m_host;
    // Trailing slashes are dropped because every path starts with one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QLatin1String(pagePaths[index]));
}

void NoticeBanners::updateVisibility(const QString& sellerName, int windowWidth)
{
    // Without a reseller setting the banners never show.
    const bool show = !m_reseller.isEmpty() && sellerName == m_reseller && windowWidth >= minimumWidth;
    m_shown = show;
    for (int i = 0; i < 3; ++i) {
        m_actions[i]->setVisible(show);
        m_banners[i]->setEnabled(show);
        if (show)
            m_movies[i]->start();
        else
            m_movies[i]->stop();
    }
}

bool NoticeBanners::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        updateVisibility(SellerInfo::current().Name, m_window->width());
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 3; ++i)
            if (watched == m_banners[i] && m_banners[i]->isEnabled()) {
                emit pageRequested(page(i));
                QDesktopServices::openUrl(page(i));
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}
