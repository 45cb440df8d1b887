#pragma once

#include "data/DataStore.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "데이터베이스 연결": where the store is — this computer's file, or a
// PostgreSQL server shared by the salon's counters. The password is used for
// this run only and never stored (libpq's password file keeps it for good).
// At start-up, when the server could not be reached, the same window shows
// why and "확인" tries again.
class TFrmDbConnect : public QDialog
{
    Q_OBJECT

public:
    TFrmDbConnect(const std::optional<PostgresTarget>& current, const QString& failure,
                  QWidget* parent = nullptr);

    // nullopt: this computer's file.
    std::optional<PostgresTarget> chosen() const;

    QComboBox* placeBox() const { return m_place; }
    QPushButton* testButton() const { return m_test; }

private:
    void showPlace();
    void testConnection();
    bool portIsValid() const;

    QComboBox* m_place = nullptr;
    QLineEdit* m_host = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_database = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_test = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_failure = nullptr;
};
