#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `act` on the next modal dialog of type Dialog as soon as it is shown,
// so that a test can answer a screen that exec()s it. A dialog `act` leaves
// open is cancelled.
template <typename Dialog> void onNextDialog(std::function<void(Dialog*)> act)
{
    QTimer::singleShot(0, [act] {
        for (int i = 0; i < 100; ++i) {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                QPointer<Dialog> open(dialog);
                act(dialog);
                // A check that failed inside `act` must not leave the test
                // waiting on a dialog nobody closes.
                if (open && open->isVisible()) {
                    qWarning("the dialog was left open");
                    static_cast<QDialog*>(open.data())->reject();
                }
                return;
            }
            QTest::qWait(10);
        }
        QFAIL("the dialog did not open");
    });
}
