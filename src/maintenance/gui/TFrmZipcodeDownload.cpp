/*
 * Sets up the download of the postal code file into the data folder. After the file is stored, its
 * step replaces the book's rows from it through the data module's database. Only the import's
 * status is passed on.
 */
#include "TFrmZipcodeDownload.h"

#include "common/FilePath.h"
#include "data/TDm.h"
#include "maintenance/ZipcodeImport.h"
#include "settings/ProgramFolders.h"

namespace {

// The database handle is captured by value in the step, so the step does not depend on this call's
// lifetime.
DownloadWindow::Target zipcodeTarget(QSqlDatabase db)
{
    const QString file = FilePath::join(ProgramFolders::DataFolder(), QStringLiteral("Zipcode.DB"));
    return {QStringLiteral("우편번호 다운로드"),
            QStringLiteral("/zipcode/Zipcode.DB"),
            file,
            QStringLiteral("받기가 완료 되었습니다.프로그램을 다시 실행하세요"),
            QStringLiteral("서버에 파일[Zipcode.DB]이 없거나, 서버에 연결할 수 없습니다."),
            [db, file] { return ZipcodeImport::replaceFrom(db, file).status(); }};
}

} // namespace

TFrmZipcodeDownload::TFrmZipcodeDownload(TDm& dm, QWidget* parent)
    : DownloadWindow(zipcodeTarget(dm.database()), parent)
{
}
