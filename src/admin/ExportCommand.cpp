/*
 * Implements the export command. It turns the arguments into an AnalysisRequest and an
 * ExportTarget, runs the analysis in an AnalysisSession on the store, and writes the model's shown
 * columns through GridExport. Every argument check finishes before the store is opened, so a usage
 * fault exits 2 without touching data. The result on standard output is the file's path or a
 * one-line JSON summary.
 */
#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminInterrupt.h"
#include "AdminOutput.h"
#include "AdminStore.h"
#include "output/ExportSource.h"
#include "output/GridExport.h"
#include "reports/AnalysisQueries.h"
#include "reports/AnalysisSession.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QCommandLineOption fromOption(QStringLiteral("from"), QStringLiteral("기간의 첫날 (YYYY-MM-DD)"),
                                    QStringLiteral("날짜"));
const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("기간의 끝날 (YYYY-MM-DD)"),
                                  QStringLiteral("날짜"));
const QCommandLineOption designerOption(QStringLiteral("designer"),
                                        QStringLiteral("디자이너 이름 (designer-visits에 꼭 필요)"),
                                        QStringLiteral("이름"));
const QCommandLineOption
    conditionOption(QStringLiteral("condition"),
                    QStringLiteral("조건 \"열=작은값..큰값\" (열은 이름이나 제목, 여러 번 줄 수 있음)"),
                    QStringLiteral("조건"));
const QCommandLineOption formatOption(QStringLiteral("format"),
                                      QStringLiteral("csv, xlsx, xls, htm, rtf, txt (없으면 --out의 확장자)"),
                                      QStringLiteral("형식"));
const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("저장할 파일"),
                                   QStringLiteral("파일"));
const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("결과를 JSON으로 냅니다"));

// The kinds by the names the command takes, in the order of the report screen.
const QStringList kindNames{"customers",       "visits", "sales",   "purchases", "designer-visits",
                            "customer-totals", "daily",  "monthly", "treatments"};

std::optional<AnalysisKind> kindNamed(const QString& text)
{
    // A number is taken as the kind's index, so "3" gives the same kind that "purchases" picks in
    // the loop below. Any other text matches a kindNames entry ignoring case, or a caption once
    // all blanks are removed from both sides.
    bool number = false;
    const int index = text.toInt(&number);
    if (number)
        return AnalysisKinds::fromIndex(index);
    // Captions match without their blanks ("기간 고객별  시술 합계" has two).
    const auto bare = [](QString caption) { return caption.remove(QLatin1Char(' ')); };
    const QStringList captions = AnalysisKinds::captions();
    // The loop pairs kindNames with captions and fromIndex by position, so each entry must stay at
    // the index of its kind.
    for (int i = 0; i < AnalysisKinds::count; ++i) {
        if (kindNames.at(i).compare(text, Qt::CaseInsensitive) == 0 || bare(captions.at(i)) == bare(text))
            return AnalysisKinds::fromIndex(i);
    }
    return std::nullopt;
}

std::optional<ExportKind> formatNamed(const QString& text)
{
    for (ExportKind kind : ExportKinds::all()) {
        // Each export extension matches ignoring case, and "html" is also taken for Html.
        if (ExportKinds::extension(kind).compare(text, Qt::CaseInsensitive) == 0)
            return kind;
    }
    return text.compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0 ? std::optional(ExportKind::Html)
                                                                          : std::nullopt;
}

// Each helper's failure is a usage fault: its message, and exit code 2.
Result<QString> dateOption(const QCommandLineParser& arguments, const QCommandLineOption& option)
{
    const QString text = arguments.value(option);
    // An unset option gives an empty value, which also fails here, so a missing --from is reported
    // the same way as a malformed one.
    if (!QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid())
        return Result<QString>::failure(QStringLiteral("--%1 에는 YYYY-MM-DD 형식의 날짜를 주세요: %2")
                                            .arg(option.names().first(), text));
    return text;
}

Result<AnalysisCondition> conditionOf(AnalysisKind kind, const QString& text)
{
    // For "금액=1000..5000", the '=' is at 2 and the ".." at 7, which gives column 금액, low "1000"
    // and high "5000". The ".." is searched only after the '='. A missing '=' or one at position
    // 0, with no column name before it, is refused.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const qsizetype dots = text.indexOf(QStringLiteral(".."), equals + 1);
    if (equals <= 0 || dots < 0)
        return Result<AnalysisCondition>::failure(QStringLiteral("조건은 \"열=작은값..큰값\"으로 주세요: ")
                                                  + text);
    const QString name = text.left(equals).trimmed();
    for (const AnalysisColumn& column : AnalysisQueries::columns(kind)) {
        // A column matches by its name ignoring case, or by its heading exactly.
        if (column.name.compare(name, Qt::CaseInsensitive) == 0 || column.heading() == name)
            return AnalysisCondition::fromTyped(column, text.mid(equals + 1, dots - equals - 1),
                                                text.mid(dots + 2));
    }
    return Result<AnalysisCondition>::failure(QStringLiteral("이 분석에 없는 열입니다: ") + name);
}

// The analysis the arguments ask for, as the report screen would set it up.
Result<AnalysisRequest> requestOf(const QCommandLineParser& arguments)
{
    using Request = Result<AnalysisRequest>;
    const QString kindText = arguments.positionalArguments().value(0);
    const std::optional<AnalysisKind> kind = kindNamed(kindText);
    if (!kind)
        return Request::failure(
            QStringLiteral("알 수 없는 분석입니다: %1\n분석: %2").arg(kindText, kindNames.join(", ")));
    AnalysisRequest request;
    request.kind = *kind;
    // Only customers may leave out the period, and giving either --from or --to makes both
    // required.
    if (*kind != AnalysisKind::Customers || arguments.isSet(fromOption) || arguments.isSet(toOption)) {
        const Result<QString> start = dateOption(arguments, fromOption);
        const Result<QString> end = dateOption(arguments, toOption);
        if (!start || !end)
            return Request::failure(!start ? start.error() : end.error());
        request.start = *start;
        request.end = *end;
    }
    // The designer is read for every kind but is required only for designer-visits.
    request.designer = arguments.value(designerOption);
    if (*kind == AnalysisKind::DesignerVisits && request.designer.isEmpty())
        return Request::failure(QStringLiteral("designer-visits 에는 --designer 가 필요합니다."));
    const QStringList conditions = arguments.values(conditionOption);
    // Conditions apply only to kinds that list rows; for any other kind, a --condition is refused
    // before its text is parsed.
    if (!conditions.isEmpty() && !AnalysisKinds::listsRows(*kind))
        return Request::failure(QStringLiteral("이 분석에는 조건을 줄 수 없습니다: ")
                                + AnalysisKinds::caption(*kind));
    for (const QString& text : conditions) {
        const Result<AnalysisCondition> condition = conditionOf(*kind, text);
        if (!condition)
            return Request::failure(condition.error());
        request.conditions.replace(*condition);
    }
    return request;
}

struct ExportTarget
{
    ExportKind kind;
    QString fileName;
};

Result<ExportTarget> targetOf(const QCommandLineParser& arguments)
{
    const QString out = arguments.value(outOption);
    // --out is always required. Without --format, the kind comes from the file's extension, so
    // "report.xlsx" picks xlsx, and a name with no known extension is refused.
    if (out.isEmpty())
        return Result<ExportTarget>::failure(QStringLiteral("--out 으로 저장할 파일을 주세요."));
    const std::optional<ExportKind> format = arguments.isSet(formatOption)
        ? formatNamed(arguments.value(formatOption))
        : ExportKinds::kindOfFileName(out);
    if (!format)
        return Result<ExportTarget>::failure(
            QStringLiteral("--format 은 csv, xlsx, xls, htm, rtf, txt 중 하나입니다."));
    // The name is passed through fileNameFor for the chosen format and made absolute; that path is
    // both written to and printed.
    return ExportTarget{*format, QFileInfo(ExportKinds::fileNameFor(out, *format)).absoluteFilePath()};
}

int runExport(AdminContext& context)
{
    AdminOutput& out = context.out;
    const Result<AnalysisRequest> asked = requestOf(context.arguments);
    const Result<ExportTarget> target = targetOf(context.arguments);
    // Both are evaluated, and when both fail, the request's error is the one shown.
    if (!asked || !target) {
        out.message(!asked ? asked.error() : target.error());
        return AdminExit::usage;
    }
    const AnalysisRequest& request = *asked;
    AdminStore store(context.programFolder);
    if (!store.resolve() || !store.open()) {
        out.message(store.failure().message);
        return store.failure().exitCode;
    }
    AnalysisSession session(store.database());
    session.choose(request.kind);
    session.setPeriod(request.start, request.end);
    session.setDesigner(request.designer);
    for (const AnalysisCondition& condition : request.conditions.items())
        session.conditions().append(condition);
    // The whole result, as the screen has it once it has counted the rows.
    if (Status s = session.run(); !s || !(s = session.countAll())) {
        out.message(s.error());
        return AdminExit::refused;
    }
    // A Ctrl+C during the analysis exits with 130 before any file is written.
    if (AdminInterrupt::requested())
        return AdminExit::interrupted;
    const AnalysisResultModel& model = session.model();
    const Status written
        = GridExport::write(ExportSource(model, model.shownColumns()), target->fileName, target->kind);
    if (!written) {
        out.message(written.error());
        return AdminExit::refused;
    }
    if (context.arguments.isSet(jsonOption)) {
        // The kind's name is looked up by the enum's value, which holds only while kindNames
        // follows AnalysisKind's order.
        const QJsonObject summary{{"kind", kindNames.at(int(request.kind))},
                                  {"caption", AnalysisKinds::caption(request.kind)},
                                  {"file", target->fileName},
                                  {"format", ExportKinds::extension(target->kind)},
                                  {"rows", model.rowCount()},
                                  {"columns", int(model.shownColumns().size())}};
        // Compact JSON keeps the summary on one line of standard output.
        out.result(QString::fromUtf8(QJsonDocument(summary).toJson(QJsonDocument::Compact)));
    } else {
        out.result(target->fileName);
        // The row count goes to standard error, so standard output holds only the path.
        out.message(
            QStringLiteral("%1: %2행").arg(AnalysisKinds::caption(request.kind)).arg(model.rowCount()));
    }
    return AdminExit::done;
}

} // namespace

AdminCommand AdminCommands::exportAnalysis()
{
    return {QStringLiteral("export"),
            QStringLiteral("분석 --from 날짜 --to 날짜 [--designer 이름] [--condition 열=작은값..큰값]... "
                           "--format csv|xlsx|xls|htm|rtf|txt --out 파일 [--json]"),
            QStringLiteral("분석 결과를 파일로 저장합니다 (보고서 화면의 \"저장\")"),
            QStringLiteral(
                "보고서 화면의 아홉 가지 분석 가운데 하나를 돌려, 화면의 \"저장\"과 같은 파일로 씁니다.\n"
                "분석: customers(고객 등록 현황), visits(기간 시술 현황), sales(기간 판매 현황),\n"
                "  purchases(기간 매입 현황), designer-visits(기간 디자이너 시술 현황),\n"
                "  customer-totals(기간 고객별 시술 합계), daily(일별 매출 현황),\n"
                "  monthly(월별 매출 현황), treatments(시술별 매출 합계); 0~8 번호나 제목도 됩니다.\n"
                "customers 밖의 분석에는 --from 과 --to 가 필요합니다.\n"
                "결과: 표준 출력에 저장한 파일의 경로 (--json: 요약)."),
            {{QStringLiteral("분석"), QStringLiteral("분석의 이름이나 번호")}},
            {fromOption, toOption, designerOption, conditionOption, formatOption, outOption, jsonOption},
            runExport};
}
