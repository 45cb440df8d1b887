#pragma once

#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The saved messages (table Emoticon), sorted into themes by number.
class MessageCollection
{
public:
    struct Message
    {
        qint64 num = 0;
        QString text;
    };

    explicit MessageCollection(QSqlDatabase db);

    // Theme names by number; 0 "전체" stands for every theme.
    static QStringList themes();

    // The messages of a theme (every message for 0), in the order stored.
    Result<QList<Message>> list(int theme) const;
    // Stores a message under a theme (1 to 7); an empty text or theme 0
    // are refused with the message to show.
    Status save(int theme, const QString& text);
    Status remove(qint64 num);

private:
    QSqlDatabase m_db;
};
