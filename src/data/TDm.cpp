/*
 * Builds the data module's table models, ties detail tables to their masters and refreshes models
 * when writes are announced. The constructor adds one model per listed table, then gives each
 * link's detail model its link field and ordering index. It then listens to StoreChanges: a write
 * on this connection refreshes the local models and is passed through ServerNotices to other
 * counters, whose notices come back into announceChange. open refreshes the models in declaration
 * order and stops at the first one that fails.
 */
#include "TDm.h"

#include "ServerNotices.h"
#include "StoreChanges.h"
#include "TableCatalogue.h"

#include <QDir>
#include <QRegularExpression>

TDm::TDm(QSqlDatabase db, QObject* parent)
    : QObject(parent)
    , m_db(std::move(db))
{
    // Each entry lists the detail table, its master table, the detail's field that holds the
    // master value, and the index the detail rows are ordered by.
    m_links = {
        {QStringLiteral("Inout"), QStringLiteral("GoMast"), QStringLiteral("Gono"),
         QStringLiteral("IGONO_GDATE")},
        {QStringLiteral("Sales"), QStringLiteral("GoMast"), QStringLiteral("Gono"),
         QStringLiteral("IGONO_GDATE")},
        {QStringLiteral("Gomast2"), QStringLiteral("GoMast"), QStringLiteral("Gono"),
         QStringLiteral("igono")},
        {QStringLiteral("Import"), QStringLiteral("Company"), QStringLiteral("Code"),
         QStringLiteral("ICode_GDATE")},
        {QStringLiteral("Worktime"), QStringLiteral("Damdang"), QStringLiteral("Code"),
         QStringLiteral("ICode_GDATE")},
        {QStringLiteral("Package"), QStringLiteral("GoMast"), QStringLiteral("Gono"),
         QStringLiteral("iPackageGono")},
        {QStringLiteral("PkgUse"), QStringLiteral("GoMast"), QStringLiteral("Gono"),
         QStringLiteral("iPkgUseGono")},
    };
    // Declaration order; the customer list is in number order.
    for (const char* name :
         {"GoMast",  "Gomast2", "Inout",  "Sales",    "Yeyak", "Damdang", "Worktime", "Account",
          "Gaejung", "Company", "Import", "UserList", "User",  "Setup",   "Temp",     "Perm",
          "Dye",     "Coating", "Clinic", "Cut",      "dry",   "PkgKind", "Package",  "PkgUse"})
        addModel(QLatin1String(name), qstrcmp(name, "GoMast") == 0 ? QStringLiteral("igono") : QString());
    // This runs only after every model exists, since model() returns nullptr for a table not added
    // yet and the calls below would dereference it.
    for (const Link& link : m_links) {
        CatalogueQueryModel* detail = model(link.detail);
        detail->setLinkField(link.linkField);
        detail->setOrderIndex(link.index);
    }
    // What the core writes on this store is announced without a screen's help,
    // and on a shared store told to the other counters, whose writes arrive
    // here the same way.
    auto* notices = new ServerNotices(m_db, this);
    connect(&StoreChanges::instance(), &StoreChanges::tablesWritten, this,
            [this, notices](const QString& connection, const QStringList& tables) {
                // StoreChanges is one instance for every connection, so writes made on other
                // connections are ignored here.
                if (connection != m_db.connectionName())
                    return;
                announceChange(tables);
                // Only local writes go out to the other counters; notices that arrive go to
                // announceChange alone, so they are not sent back out again.
                notices->send(tables);
            });
    connect(notices, &ServerNotices::received, this, &TDm::announceChange);
}

TDm::~TDm() = default;

void TDm::addModel(const QString& tableName, const QString& orderIndex)
{
    auto m = std::make_unique<CatalogueQueryModel>(TableCatalogue::get(tableName), m_db, this);
    if (!orderIndex.isEmpty())
        m->setOrderIndex(orderIndex);
    else if (!m->table().indexes.isEmpty())
        m->setOrderIndex(m->table().indexes.first().name);
    // Keys are lower-case so that model() finds a table in any letter case, and m_order keeps the
    // declaration order that open and close walk through.
    m_order << tableName.toLower();
    m_models[tableName.toLower()] = std::move(m);
}

bool TDm::open(QString* errorText)
{
    for (const QString& name : m_order) {
        CatalogueQueryModel* m = m_models.at(name).get();
        // The first failed refresh ends the loop, and the models after it stay unread.
        if (!m->refresh()) {
            if (errorText)
                *errorText = m->lastErrorText();
            return false;
        }
    }
    return true;
}

void TDm::close()
{
    for (const QString& name : m_order)
        m_models.at(name)->clear();
}

CatalogueQueryModel* TDm::model(const QString& tableName) const
{
    const auto it = m_models.find(tableName.toLower());
    return it == m_models.end() ? nullptr : it->second.get();
}

void TDm::followMaster(const QString& masterTable, const QVariant& linkValue)
{
    for (const Link& link : m_links) {
        if (link.master.compare(masterTable, Qt::CaseInsensitive) == 0)
            model(link.detail)->setLinkValue(linkValue);
    }
}

QString DerivePhotoFolder(const QString& dataFolder)
{
    QString path = QDir::fromNativeSeparators(dataFolder);
    static const QRegularExpression dataPart(QStringLiteral("/data"),
                                             QRegularExpression::CaseInsensitiveOption);
    // For example, "D:/Shop/Data" becomes "D:/Shop/Images/", cleanPath then trims it to
    // "D:/Shop/Images", and the return adds the slash back.
    path.replace(dataPart, QStringLiteral("/Images/"));
    path = QDir::cleanPath(path);
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

void TDm::announceChange(const QStringList& tableNames)
{
    // An empty list refreshes every model; the loop below then does nothing, and tablesChanged
    // still goes out with the empty list, meaning every table.
    if (tableNames.isEmpty()) {
        for (auto& [name, held] : m_models)
            held->refresh();
    }
    // A name the module does not hold is skipped here, but it is still passed on in the signal for
    // other lists.
    for (const QString& table : tableNames)
        if (CatalogueQueryModel* held = model(table))
            held->refresh();
    emit tablesChanged(tableNames);
}
