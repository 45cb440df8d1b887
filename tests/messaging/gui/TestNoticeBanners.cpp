/*
 * Checks NoticeBanners, which sits on a window's toolbar and reads its reseller name and host from
 * the settings at the given home path. The banners show only while that reseller name equals
 * SellerInfo's current name and the window is at least 1024 wide. Hiding them also disables them
 * and stops their animations. Each banner's page is the configured host followed by a path of its
 * own.
 */
#include "messaging/gui/NoticeBanners.h"
#include "settings/SellerInfo.h"
#include "settings/Settings.h"
#include "support/TempHome.h"

#include <QLabel>
#include <QMainWindow>
#include <QMovie>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

// The notice banners follow the window's width for the configured reseller
// only, animate their built-in pictures and open their pages.
class TestNoticeBanners : public QObject
{
    Q_OBJECT

private slots:
    void followTheWidthForTheResellerOnly()
    {
        // Settings come from a temporary home, so the test writes no real configuration.
        TempHome home;
        Settings settings(home.path());
        settings.writeText(SettingsKeys::BannerSeller, QStringLiteral("행복 대리점"));
        settings.writeText(SettingsKeys::BannerHost, QStringLiteral("https://notice.example/"));
        SellerInfo::current().Name = QStringLiteral("행복 대리점");

        QMainWindow window;
        QToolBar* toolBar = window.addToolBar(QStringLiteral("도구"));
        auto* banners = new NoticeBanners(toolBar, &window, home.path());
        // Before the window is shown, banner 0 is disabled, yet its animation is already loaded
        // with three frames.
        QVERIFY(!banners->banner(0)->isEnabled());
        QVERIFY(banners->banner(0)->movie()->isValid());
        QCOMPARE(banners->banner(0)->movie()->frameCount(), 3);
        window.resize(1100, 700);
        window.show();
        QTRY_VERIFY(banners->isShown());
        QVERIFY(banners->banner(2)->isEnabled());
        QCOMPARE(banners->banner(1)->movie()->state(), QMovie::Running);

        window.resize(1000, 700); // narrower than 1024: hidden at once
        QTRY_VERIFY(!banners->isShown());
        QVERIFY(!banners->banner(1)->isEnabled());
        QCOMPARE(banners->banner(1)->movie()->state(), QMovie::NotRunning);
        // A width of exactly 1024 counts as wide enough.
        window.resize(1024, 700);
        QTRY_VERIFY(banners->isShown());

        // Changing only the seller name hides the banners even at a greater width.
        SellerInfo::current().Name = QStringLiteral("다른 판매점");
        window.resize(1200, 700);
        QTRY_VERIFY(!banners->banner(0)->isEnabled());
        QVERIFY(!banners->isShown());

        QCOMPARE(banners->page(0), QUrl(QStringLiteral("https://notice.example/notice/notice_List3_02.asp")));
        QCOMPARE(banners->page(1), QUrl(QStringLiteral("https://notice.example/notice/notice_List3_04.asp")));
        QCOMPARE(banners->page(2), QUrl(QStringLiteral("https://notice.example/notice/notice_List3.asp")));
    }
};

QTEST_MAIN(TestNoticeBanners)
#include "TestNoticeBanners.moc"
