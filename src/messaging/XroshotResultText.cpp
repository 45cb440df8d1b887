/*
 * Maps the gateway's two kinds of result codes to display texts: those returned by the library
 * calls, where 1 means success, and those the service reports, where 0 means success. Each table
 * is a static map built on first use. An unlisted code gets a fixed fallback text of its kind.
 */
#include "XroshotResultText.h"

#include <map>

QString XroshotCallResultText(int code)
{
    static const std::map<int, QString> texts = {
        {1, QStringLiteral("성공(F)")},
        {2, QStringLiteral("크로샷에 인증 실패(F)")},
        {3, QStringLiteral("크로샷 데이타 전송 에러(F)")},
        {4, QStringLiteral("아직 지원되지 않는 함수(F)")},
        {5, QStringLiteral("크로샷에 접속 에러(F)")},
        {6, QStringLiteral("크로샷 응답 없음(F)")},
        {7, QStringLiteral("FTP/HTTP 전송 에러(F)")},
        {8, QStringLiteral("착신자수 초과(F)")},
        {9, QStringLiteral("첨부파일 갯수 초과(F)")},
        {16, QStringLiteral("첨부파일 없음(F)")},
        {153, QStringLiteral("기타 에러(F)")},
    };
    const auto found = texts.find(code);
    // Unlike the SMS texts, this fallback does not include the code, so two unknown codes read the
    // same.
    return found != texts.end() ? found->second : QStringLiteral("알수 없는 에러(F)");
}

QString XroshotServiceResultText(int code)
{
    // XroshotSession looks up the bind's serviceCode here; codes 16 and 17 are the ones marked as
    // bind refusals.
    static const std::map<int, QString> texts = {
        {0, QStringLiteral("(XR)성공")},
        {1, QStringLiteral("(XR)잘못된 메시지 종류")},
        {2, QStringLiteral("(XR)크로샷 미가입자")},
        {3, QStringLiteral("(XR)데이타 길이 오류")},
        {4, QStringLiteral("(XR)첨부파일 없음, FTP 실패")},
        {5, QStringLiteral("(XR)메시지 큐 FULL")},
        {6, QStringLiteral("(XR)데이타 오류 혹은 일반적인 실패")},
        {7, QStringLiteral("(XR)크로샷 머니 부족")},
        {8, QStringLiteral("(XR)크로샷 프로 가입자가 아님")},
        {16, QStringLiteral("(XR)등록안된 ID(BIND)")},
        {17, QStringLiteral("(XR)잘못된 비밀번호(BIND)")},
        {18, QStringLiteral("(XR)TTS 변환 실패")},
        {19, QStringLiteral("(XR)TTF 변환 실패")},
        {20, QStringLiteral("(XR)이미 등록되어 있는 가입자")},
    };
    const auto found = texts.find(code);
    return found != texts.end() ? found->second : QStringLiteral("(XR)알수 없는 에러");
}
