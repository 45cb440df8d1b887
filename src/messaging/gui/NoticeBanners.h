#pragma once

#include <QObject>
#include <QUrl>

class QLabel;
class QMovie;
class QToolBar;
class QWidget;

// Three animated banners in the main window's toolbar that open a
// reseller's notice pages in the default browser. They show only when the
// seller is that reseller (a setting) and the window is at least 1024
// pixels wide; they follow every resize of the window.
class NoticeBanners : public QObject
{
    Q_OBJECT

public:
    static constexpr int minimumWidth = 1024;

    // Adds the banners (hidden and disabled) to the toolbar of `window`.
    NoticeBanners(QToolBar* toolBar, QWidget* window, const QString& programFolder);

    // Shows, enables and animates the banners, or hides, disables and stops them.
    void updateVisibility(const QString& sellerName, int windowWidth);

    QLabel* banner(int index) const { return m_banners[index]; }
    bool isShown() const { return m_shown; }
    // The page a banner opens.
    QUrl page(int index) const;

signals:
    void pageRequested(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QString m_reseller;
    QString m_host;
    QLabel* m_banners[3] = {};
    QMovie* m_movies[3] = {};
    QList<class QAction*> m_actions;
    bool m_shown = false;
};
